// Hostile content files, one table per loader: deep nesting, paths that leave
// the content tree, numbers out of range or not finite, empty and truncated
// files, wrong types. Each is refused with one log line that names the file
// and where the fault is, and nothing outside the tree is opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "WidgetFixture.h"
#include "resources/FileUtils.h"
#include "resources/ParticleDef.h"
#include "resources/PropertyList.h"
#include "widgets/LayoutLoader.h"

namespace tolvane {
namespace {

using testing::LogCapture;
using testing::TempDir;
using testing::WidgetFixture;

// The size is reserved up front, so 30,000 pieces do not cause repeated copying. The count must
// not be negative, as the cast would turn it into a huge size.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    text.reserve(piece.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// The body goes in as it is, without escaping, so a case can put broken or misplaced elements into
// an otherwise proper file.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// One bad input and what the log must say about it. How much of the file the text makes up differs
// by test: some take it whole, others wrap it first.
struct HostileCase {
    const char* behaviour;
    std::string text;
    std::string where;  // the element path, key or JSON path the line names
    const char* what;   // the fault
};

// Expects exactly one log line naming file, where and what.
void expectOneLine(const LogCapture& log, const std::string& file, const HostileCase& c) {
    // Stops here when the number of lines is wrong, because the next line indexes the first. A
    // failed ASSERT leaves this helper only, so the caller's loop goes on with the next case.
    ASSERT_EQ(log.lines().size(), 1u) << c.behaviour << "\n" << log.text();
    const std::string& line = log.lines()[0];
    EXPECT_NE(line.find(file), std::string::npos) << c.behaviour << "\n  " << line;
    // An empty place is found in any line, so such a case checks the file and the fault alone.
    EXPECT_NE(line.find(c.where), std::string::npos) << c.behaviour << "\n  " << line;
    EXPECT_NE(line.find(c.what), std::string::npos) << c.behaviour << "\n  " << line;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Hostile : public WidgetFixture {};

TEST_F(Hostile, PropertyListsAreRefusedWithTheFileAndTheElementPath) {
    // The truncated case keeps 60 characters. The header and the opening tag take 43, which leaves
    // 17 of the body and cuts inside the closing tag of the key. The number cases exceed their
    // types: a double ends near 1.8e308 and an int64 at 9223372036854775807.
    const HostileCase cases[] = {
        {"arrays 30 000 deep", plist(repeated("<array>", 30000) + repeated("</array>", 30000)), "/plist[0][0]",
         "nested deeper than 256 levels"},
        {"dicts 30 000 deep", plist(repeated("<dict><key>k</key>", 30000) + "<true/>" + repeated("</dict>", 30000)),
         "/plist/k/k", "nested deeper than 256 levels"},
        {"empty file", "", "", "malformed XML at byte 0: No document element"},
        {"truncated file", plist("<dict><key>a</key><string>b</string>").substr(0, 60), "", "malformed XML"},
        {"not a property list", "<html><body/></html>", "", "no <plist> root"},
        {"NaN real", plist("<dict><key>rate</key><real>nan</real></dict>"), "/plist/rate", "not a finite number"},
        {"infinite real", plist("<array><real>-inf</real></array>"), "/plist[0]", "not a finite number"},
        {"real beyond double", plist("<array><real>1e400</real></array>"), "/plist[0]", "not a finite number"},
        {"integer beyond int64", plist("<array><integer>99999999999999999999</integer></array>"), "/plist[0]",
         "bad integer"},
        {"string where a key belongs", plist("<dict><string>k</string></dict>"), "/plist", "expected <key>"},
    };
    for (const HostileCase& c : cases) {
        // The file is written below ui but asked for by its bare name, so the full path expected
        // in the log also shows that the search path was used. The same name is reused for all
        // cases, so each load has to read the file anew.
        content.write("ui/hostile.plist", c.text);
        LogCapture log;
        // The call must return with nothing. Input nested 30,000 deep would otherwise risk
        // exhausting the stack in a reader that recurses once per level.
        EXPECT_FALSE(loadPropertyList(FileUtils::shared(), "hostile.plist")) << c.behaviour;
        expectOneLine(log, content.path() + "/ui/hostile.plist", c);
    }
}

TEST_F(Hostile, ParticleFilesNameTheKeyAndTheAllowedRange) {
    // Two stages refuse numbers here. Values that are not finite, including 1e999, are caught as
    // elements and named by their path. 1e308 is finite and the largest int64 parses, so they get
    // as far as the range check, which names the quoted key.
    const HostileCase cases[] = {
        {"emission rate 1e308", "<key>emissionRate</key><real>1e308</real>", "\"emissionRate\"",
         "the allowed range is 0..10000"},
        {"emission rate inf", "<key>emissionRate</key><real>inf</real>", "/plist/emissionRate", "not a finite number"},
        {"duration NaN", "<key>duration</key><real>NaN</real>", "/plist/duration", "not a finite number"},
        {"angle 1e308", "<key>angle</key><real>1e308</real>", "\"angle\"", "the allowed range is -360..360"},
        {"negative speed variance", "<key>speedVariance</key><integer>-5</integer>", "\"speedVariance\"",
         "the allowed range is 0..100000"},
        {"huge particle", "<key>startSize</key><real>1e9</real>", "\"startSize\"", "0..4096"},
        {"too many particles", "<key>maxParticles</key><integer>9223372036854775807</integer>", "\"maxParticles\"",
         "1..10000"},
        {"colour channel NaN",
         "<key>endColor</key><array><real>1</real><real>1</real><real>1</real>"
         "<real>1e999</real></array>",
         "/plist/endColor[3]", "not a finite number"},
        {"colour of the wrong shape", "<key>startColor</key><string>red</string>", "\"startColor\"",
         "4 numbers in the range 0..1"},
        {"texture climbing out", "<key>texture</key><string>../../../../../../etc/passwd</string>", "\"texture\"",
         "climbs out of the content tree"},
        {"absolute texture", "<key>texture</key><string>/etc/passwd</string>", "\"texture\"", "absolute path"},
        {"number where a string belongs", "<key>texture</key><real>1</real>", "\"texture\"", "expected a string"},
        {"root not a dict", "!<array/>", "", "the root is not a dict"},
    };
    for (const HostileCase& c : cases) {
        // Entries of the root dict, or after '!' the whole root element.
        const std::string body = c.text[0] == '!' ? c.text.substr(1) : "<dict>" + c.text + "</dict>";
        // Ordinary cases become entries of a dict. With the mark, "!<array/>" gives a plist whose
        // root is an array, which could not be written as dict entries.
        content.write("ui/hostile-particles.plist", plist(body));
        LogCapture log;
        EXPECT_FALSE(loadParticleDef(FileUtils::shared(), "hostile-particles.plist")) << c.behaviour;
        expectOneLine(log, content.path() + "/ui/hostile-particles.plist", c);
    }
    // Covers all cases together: neither the refused texture paths nor the other faults led to a
    // picture being loaded.
    EXPECT_EQ(TextureCache::shared().size(), 0u);
}

TEST_F(Hostile, AtlasesNeverOpenATextureOutsideTheTree) {
    // A real picture, so that the case with the bad frame fails because of the frame and not
    // because of a missing texture.
    picture("cards.png", 100, 100);
    // One valid frame of 10 by 10 that fits the picture, so that in the path cases the texture is
    // the one thing wrong.
    const std::string frame =
        "<key>frames</key><dict><key>a</key><dict><key>x</key><integer>0</integer>"
        "<key>y</key><integer>0</integer><key>width</key><integer>10</integer>"
        "<key>height</key><integer>10</integer></dict></dict>";
    // Builds a whole atlas from a texture name and its frames, so a case can spoil one of the two
    // and keep the other valid.
    auto atlas = [&](const std::string& texture, const std::string& frames) {
        return plist("<dict>" + frames + "<key>metadata</key><dict><key>texture</key><string>" + texture +
                     "</string></dict></dict>");
    };
    // The frame at x 1e30 is a finite number and passes the reader, but lies far above the limit
    // of 16384. The deep case is stopped while the file is being parsed, so its path starts at the
    // root element.
    const HostileCase cases[] = {
        {"texture climbing out", atlas("../../../../../../etc/passwd", frame), "metadata/texture",
         "climbs out of the content tree"},
        {"absolute texture", atlas("/etc/passwd", frame), "metadata/texture", "absolute path"},
        {"frame far beyond any texture",
         atlas("cards.png",
               "<key>frames</key><dict><key>a</key><dict><key>x</key><real>1e30</real><key>y</key>"
               "<integer>0</integer><key>width</key><integer>1</integer><key>height</key>"
               "<integer>1</integer></dict></dict>"),
         "frame \"a\"", "in the range 0..16384"},
        {"frames nested 30 000 deep",
         atlas("cards.png",
               "<key>frames</key>" + repeated("<dict><key>a</key>", 30000) + "<true/>" + repeated("</dict>", 30000)),
         "/plist/frames/a", "nested deeper than 256 levels"},
        {"empty file", "", "", "No document element"},
    };
    for (const HostileCase& c : cases) {
        content.write("ui/hostile-atlas.plist", c.text);
        LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::shared().addFramesFromFile("hostile-atlas.plist")) << c.behaviour;
        expectOneLine(log, content.path() + "/ui/hostile-atlas.plist", c);
    }
    EXPECT_EQ(TextureCache::shared().size(), 1u);  // only cards.png, of the atlas whose frame was refused
    // An atlas that is refused must leave no frames behind, not even those that were valid.
    EXPECT_EQ(SpriteFrameCache::shared().size(), 0u);
}

TEST_F(Hostile, LayoutsNameTheJsonPathAndTheAllowedRange) {
    // A node inside another adds two JSON levels, its object and its children array, so 20,000 of
    // them make about 40,000 levels.
    const std::string deepNodes =
        repeated(R"({"type": "Node", "children": [)", 20000) + R"({"type": "Node"})" + repeated("]}", 20000);
    // Two limits apply to nesting. In the case of 101 nodes, 100 wrappers give 200 levels, and the
    // outer object and the innermost node make 202. That is within the 208 the parser allows, so
    // the limit of 100 nodes is what refuses it, with a path of 100 children steps. The case of
    // 20,000 is stopped by the parser before any node has a path.
    const HostileCase cases[] = {
        {"nodes 20 000 deep", deepNodes, "$", "nested deeper than 208 levels at byte"},
        {"nodes 101 deep",
         repeated(R"({"type": "Node", "children": [)", 100) + R"({"type": "Node"})" + repeated("]}", 100),
         "$.root" + repeated(".children[0]", 100) + ": ", "nodes nested deeper than 100 levels"},
        {"arrays 100 000 deep in a field",
         R"({"type": "Node", "size": )" + repeated("[", 100000) + repeated("]", 100000) + "}", "$",
         "nested deeper than"},
        {"image climbing out", R"({"type": "Sprite", "image": "../../../../../../etc/passwd"})", "$.root.image",
         "climbs out of the content tree"},
        {"absolute image", R"({"type": "ImageView", "image": "/etc/passwd"})", "$.root.image", "absolute path"},
        {"button picture climbing out", R"({"type": "Button", "normal": "ok.png", "pressed": "ui/../../x.png"})",
         "$.root.pressed", "climbs out"},
        {"absolute font", R"({"type": "Text", "font": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})",
         "$.root.font", "absolute path"},
        {"slider ball climbing out", R"({"type": "Slider", "bar": "bar.png", "ball": "../ball.png"})", "$.root.ball",
         "climbs out"},
        {"atlas digits absolute", R"({"type": "TextAtlas", "charMap": "/etc/passwd", "itemWidth": 1,
                                      "itemHeight": 1})",
         "$.root.charMap", "absolute path"},
        {"negative size", R"({"type": "Node", "size": [-100000, -1]})", "$.root.size",
         "the allowed range is 0..100000"},
        {"size 1e308", R"({"type": "Node", "size": [1e308, 10]})", "$.root.size", "0..100000"},
        {"position 1e308", R"({"type": "Node", "position": [0, 1e308]})", "$.root.position", "-100000..100000"},
        {"scale 0", R"({"type": "Node", "scale": 0})", "$.root.scale", "the allowed range is 0.01..100"},
        {"scale -1", R"({"type": "Node", "scale": -1})", "$.root.scale", "0.01..100"},
        {"scale 1e30", R"({"type": "Node", "scale": 1e30})", "$.root.scale", "0.01..100"},
        {"scaleY 1e308", R"({"type": "Node", "scaleY": 1e308})", "$.root.scaleY", "0.01..100"},
        {"anchor 1e30", R"({"type": "Node", "anchor": [1e30, 0.5]})", "$.root.anchor", "-10..10"},
        {"maxWidth -1", R"({"type": "Text", "maxWidth": -1})", "$.root.maxWidth", "0..100000"},
        {"font size 0", R"({"type": "Text", "fontSize": 0})", "$.root.fontSize", "1..1000"},
        {"rotation of a million degrees", R"({"type": "Node", "rotation": 1e6})", "$.root.rotation", "-360..360"},
        {"tag beyond int64", R"({"type": "Node", "tag": 18446744073709551615})", "$.root.tag", "-1..2147483647"},
        {"zOrder of a billion", R"({"type": "Node", "children": [{"type": "Node", "zOrder": 1000000000}]})",
         "$.root.children[0].zOrder", "-100000..100000"},
        {"rect beyond any texture", R"({"type": "Sprite", "image": "bg.png", "rect": [0, 0, 1e9, 1]})", "$.root.rect",
         "0..16384"},
        {"cell of a million pixels", R"({"type": "TextAtlas", "charMap": "d.png", "itemWidth": 1000000,
                                         "itemHeight": 1})",
         "$.root.itemWidth", "1..16384"},
        {"number overflowing a double", R"({"type": "Node", "scale": 1e400})", "$", "number overflow"},
        {"string where a number belongs", R"({"type": "Node", "scale": "2"})", "$.root.scale", "expected a number"},
        {"empty file", "!", "$", "invalid JSON"},
        {"a valid layout of 16 MB and a byte",
         R"(!{"format": "tolvane-layout/1", "root": {"type": "Node"}})" + std::string(16 * 1024 * 1024 - 55, ' '), "$",
         "the file is 16777217 bytes, more than the 16777216 a layout may have"},
        {"truncated file", R"(!{"format": "tolvane-layout/1", "root": {"type": "No)", "$", "invalid JSON"},
    };
    for (const HostileCase& c : cases) {
        // The mark means the text is the complete file; otherwise it becomes the root node of a
        // valid layout. In the size case the JSON without the mark is 56 bytes, and 16,777,216 -
        // 55 spaces bring it to 16,777,217, one byte over the limit.
        const std::string text =
            c.text[0] == '!' ? c.text.substr(1) : R"({"format": "tolvane-layout/1", "root": )" + c.text + "}";
        content.write("ui/hostile.csb", text);
        LogCapture log;
        // A fault in any node refuses the whole layout, so no half-built tree is returned.
        EXPECT_EQ(LayoutLoader::load("hostile.csb"), nullptr) << c.behaviour;
        // The file is expected between "layout " and a colon, which fixes the start of the message
        // as well as the path in it.
        expectOneLine(log, "layout " + content.path() + "/ui/hostile.csb: ", c);
    }
    // The button case names a harmless picture beside the refused one, and even that must not have
    // been loaded.
    EXPECT_EQ(TextureCache::shared().size(), 0u);
}

TEST(HostilePaths, TheResolverOpensNothingOutsideItsFolders) {
    // Two separate folders: one is the content tree, the other holds real files that must stay out
    // of reach. Because those files exist, an empty result means a refusal and not a plain miss.
    TempDir content("tree");
    TempDir outside("outside");
    const std::string secret = outside.write("secret.txt", "secret");
    content.write("ui/inside.png", "picture");
    // Both links sit inside the tree and differ in where they lead, one out of it and one to a
    // file within. A check of the path's text alone could not tell them apart.
    std::filesystem::create_symlink(secret, content / "ui/leak.png");
    std::filesystem::create_symlink(content / "ui/inside.png", content / "ui/alias.png");
    outside.write("pictures/elsewhere.png", "not ours");
    // Here the search folder itself is the link, so every name found through it lies outside
    // although no part of the name looks suspicious.
    std::filesystem::create_symlink(outside / "pictures", content / "animation");
    FileUtils files;
    files.setRoot(content.path());
    files.addSearchPath("ui");
    files.addSearchPath("animation");

    // The second name goes up from ui to the root, then to the folder above it, and down into the
    // other folder, so it spells a route to an existing file if the two share a parent.
    const std::pair<std::string, const char*> refused[] = {
        {"../../../../../../etc/passwd", "climbs out of the content tree"},
        {"ui/../../" + std::filesystem::path(outside.path()).filename().string() + "/secret.txt", "climbs out"},
        {"/etc/passwd", "lies outside the content tree"},
        {secret, "lies outside the content tree"},
        {"leak.png", "link that leads out of the content tree"},
        {"elsewhere.png", "link that leads out of the content tree"},  // its search folder is the link
    };
    for (const auto& [name, why] : refused) {
        LogCapture log;
        // Both calls ask for the same name, and the single line expected below shows that the
        // second refusal adds nothing to the log.
        EXPECT_EQ(files.resolve(name), "") << name;
        EXPECT_FALSE(files.readText(name)) << name;
        ASSERT_EQ(log.lines().size(), 1u) << name << "\n" << log.text();  // once per name, like a miss
        EXPECT_NE(log.lines()[0].find("refused file \"" + name + "\""), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(why), std::string::npos) << log.lines()[0];
    }
    // Inside the tree: ".." that stays in, a link within, and a path resolved earlier.
    EXPECT_EQ(*files.readText("ui/../ui/inside.png"), "picture");
    // The link is followed to its target before judging, and the target lies in the tree, so links
    // as such are not forbidden.
    EXPECT_EQ(*files.readText("alias.png"), "picture");
    // A path that came from resolving must be accepted when it is passed in again, since loaders
    // resolve first and read afterwards. It is accepted because of where it lies, unlike the
    // absolute paths refused above.
    EXPECT_EQ(*files.readText(files.resolve("inside.png")), "picture");
    // With no root and no search path, a program's own absolute paths are plain paths.
    FileUtils plain;
    EXPECT_EQ(*plain.readText(secret), "secret");
    // That freedom covers absolute paths. A relative name that climbs still comes back empty.
    EXPECT_EQ(plain.resolve("../secret.txt"), "");
}

TEST(HostilePaths, ARelativeRootStillFindsWhatItResolved) {
    TempDir content("relative-root");
    content.write("res/a.plist", plist("<dict/>"));
    // The working folder belongs to the whole process, so it is remembered here and put back at
    // the end.
    const auto previous = std::filesystem::current_path();
    // Moving to the folder above the tree makes the tree's bare name a valid relative root.
    std::filesystem::current_path(std::filesystem::path(content.path()).parent_path());
    FileUtils files;
    files.setRoot(std::filesystem::path(content.path()).filename().string());
    files.addSearchPath("res");
    LogCapture log;
    // A resolved path that already starts with the root must not have the root put in front again.
    // The check is an EXPECT, so the working folder is restored even when it fails.
    EXPECT_TRUE(loadPropertyList(files, "a.plist")) << log.text();  // resolves, then reads the resolved path
    std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace tolvane
