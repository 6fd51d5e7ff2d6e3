// Search paths, mapped files, pictures shipped once per set, property lists and particle definitions.
#include <gtest/gtest.h>

#include <filesystem>

#include "LogCapture.h"
#include "TempDir.h"
#include "render/RecordingRenderDevice.h"
#include "resources/FileUtils.h"
#include "resources/FontResolver.h"
#include "resources/MappedFile.h"
#include "resources/ParticleDef.h"
#include "resources/PictureAliases.h"
#include "resources/PropertyList.h"
#include "resources/TextureCache.h"

namespace tolvane {
namespace {

using testing::LogCapture;
using testing::TempDir;

// Tests how names become files and how some of those files become data. The lookup tests write
// small files into a temporary folder, make it the root of a FileUtils of their own and compare
// the paths or contents that come back. Property lists are parsed from text or through that
// lookup, and particle definitions are built from a parsed list, so a fault can come from either
// stage. Broken input gives no result but an error text or a log line. plist() wraps a body in an
// XML header and the root element.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

TEST(FileUtils, SearchPathsAreTriedInTheOrderTheyWereAppended) {
    TempDir content;
    content.write("ui/both.png", "ui");
    content.write("res/both.png", "res");
    content.write("Own/only-own.png", "own");
    content.write("top.png", "root");
    FileUtils files;
    files.setRoot(content.path());
    // Order decides: both.png is in res and in ui, and res wins because it is added first,
    // whatever order the files were written in. A listed folder that does not exist, such as
    // animation here, is no error.
    for (const char* path : {"res", "ui", "Own", "animation"}) files.addSearchPath(path);

    EXPECT_EQ(*files.readText("both.png"), "res");
    EXPECT_EQ(*files.readText("only-own.png"), "own");
    EXPECT_EQ(*files.readText("top.png"), "root");
    EXPECT_EQ(files.resolve("Own/only-own.png"), content.path() + "/Own/only-own.png");
}

TEST(FileUtils, AFoundNameKeepsItsFileUntilTheSearchPathsChange) {
    TempDir content;
    content.write("ui/card.png", "ui");
    content.write("res/card.png", "res");
    FileUtils files;
    files.setRoot(content.path());
    files.addSearchPath("ui");
    EXPECT_EQ(files.resolve("card.png"), content.path() + "/ui/card.png");
    // Removing the file shows that the answer is remembered: the name still gives the old path
    // although nothing is there. Adding a search path drops what was remembered, and the fresh
    // lookup passes over ui, now without the file, and ends in res.
    std::filesystem::remove(content.path() + "/ui/card.png");
    EXPECT_EQ(files.find("card.png"), content.path() + "/ui/card.png") << "found once, not looked up again";
    files.addSearchPath("res");
    EXPECT_EQ(files.resolve("card.png"), content.path() + "/res/card.png") << "a new search path looks again";
}

TEST(FileUtils, AMissingFileIsLoggedOnceWithItsNameAndTheSearchPaths) {
    TempDir content;
    FileUtils files;
    files.setRoot(content.path());
    files.addSearchPath("res");
    files.addSearchPath("ui");
    LogCapture log;

    // nothere.png is asked for twice, through resolve and then readText, and other.png once, which
    // makes two lines and not three: a name is reported the first time it is missed, whichever of
    // the two calls misses it.
    EXPECT_EQ(files.resolve("nothere.png"), "");
    EXPECT_FALSE(files.readText("nothere.png"));
    EXPECT_EQ(files.resolve("other.png"), "");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("nothere.png"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("\"res\""), std::string::npos);
    EXPECT_NE(log.lines()[0].find("\"ui\""), std::string::npos);
    EXPECT_EQ(files.find("nothere.png"), "");  // the quiet lookup never logs
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(FileUtils, AnEmptyFileReadsAsEmptyText) {
    TempDir content;
    content.write("empty.txt", "");
    FileUtils files;
    files.setRoot(content.path());
    ASSERT_TRUE(files.readText("empty.txt"));
    EXPECT_EQ(*files.readText("empty.txt"), "");
}

// one.png and two.png differ at 1x and 2x but are the same picture at 3x, so the 3x set ships one and lists two;
// the 1x set lists three.png as a copy of one.png.
TEST(FileUtils, ANameASetListsAsACopyOpensItsOriginalInThatSetOnly) {
    TempDir content;
    for (const char* set : {"", "@2x/"}) {
        content.write(std::string(set) + "animation/a/one.png", set);
        content.write(std::string(set) + "animation/a/two.png", set);
    }
    content.write("@3x/animation/a/one.png", "3x");
    // A line holds the name, a tab and the original, both relative to their own set and so without
    // the @3x folder. A line that starts with # is skipped.
    content.write(std::string("@3x/") + kPictureAliasesFile, "# a comment\nanimation/a/two.png\tanimation/a/one.png\n");
    content.write(kPictureAliasesFile, "animation/a/three.png\tanimation/a/one.png\n");
    FileUtils files;
    files.setRoot(content.path());
    for (const char* path : {"res", "animation"}) files.addSearchPath(path);
    const std::string root = content.path() + "/";

    struct Case {
        int scale;
        const char* name;
        std::string path;
        int setScale;
    };
    const Case cases[] = {
        {3, "a/two.png", root + "@3x/animation/a/one.png", 3},
        {2, "a/two.png", root + "@2x/animation/a/two.png", 2},
        {1, "a/two.png", root + "animation/a/two.png", 1},
        {3, "a/three.png", root + "animation/a/one.png", 1},  // no 3x file and no 3x entry: the 1x set's list
    };
    // At 3x two.png has no file of its own but an entry in that set's list, so it opens
    // @3x/animation/a/one.png. At 2x and 1x its own files exist and the 3x list has no say.
    // setScale tells which set the picture came from, and it may be lower than the scale asked
    // for.
    for (const Case& c : cases) {
        files.setPictureScale(c.scale);
        const PictureFile file = files.resolvePicture(c.name);
        EXPECT_EQ(file.path, c.path) << c.name << " at " << c.scale << "x";
        EXPECT_EQ(file.setScale, c.setScale) << c.name << " at " << c.scale << "x";
    }
    EXPECT_EQ(files.resolve("animation/a/three.png"), root + "animation/a/one.png") << "any lookup, not only pictures";

    RecordingRenderDevice device;
    TextureCache textures(files);
    textures.setDevice(&device);
    files.setPictureScale(3);
    // Both names end at the same 3x file. The two results can be equal only if the cache goes by
    // the file it opened and not by the name it was asked for.
    EXPECT_EQ(textures.load("a/two.png"), textures.load("a/one.png")) << "one texture for a name and its original";
}

// A language's pictures that carry text sit in a variant folder of each set; the rest are shared.
TEST(FileUtils, AVariantsPictureComesFirstAtAnyScaleAndThePlainOneElsewhere) {
    TempDir content;
    for (const char* file : {"ui/title.png", "@2x/ui/title.png", "@3x/ui/title.png", "en/ui/title.png",
                             "@2x/en/ui/title.png", "ui/plain.png", "@3x/ui/plain.png"}) {
        content.write(file, file);
    }
    FileUtils files;
    files.setRoot(content.path());
    files.addSearchPath("ui");
    const std::string root = content.path() + "/";

    struct Case {
        const char* variant;
        int scale;
        const char* name;
        std::string path;
        int setScale;
    };
    const Case cases[] = {
        {"", 3, "title.png", root + "@3x/ui/title.png", 3},
        {"en", 3, "title.png", root + "@2x/en/ui/title.png", 2},  // the variant's softer picture before the plain
        {"en", 1, "title.png", root + "en/ui/title.png", 1},
        {"en", 3, "plain.png", root + "@3x/ui/plain.png", 3},  // no variant of it: the plain one
        {"", 1, "title.png", root + "ui/title.png", 1},
    };
    // The variant counts before the scale. At 3x with en there is no @3x/en/ui/title.png, so the
    // variant's 2x picture is taken although the plain title exists at 3x. The plain search
    // decides only when the variant has no picture of that name, as with plain.png.
    for (const Case& c : cases) {
        files.setPictureVariant(c.variant);
        files.setPictureScale(c.scale);
        const PictureFile file = files.resolvePicture(c.name);
        EXPECT_EQ(file.path, c.path) << c.name << " in \"" << c.variant << "\" at " << c.scale << "x";
        EXPECT_EQ(file.setScale, c.setScale) << c.name << " in \"" << c.variant << "\" at " << c.scale << "x";
    }
    LogCapture log;
    files.setPictureVariant("../elsewhere");
    EXPECT_EQ(files.pictureVariant(), "") << "a variant outside the tree is refused";
    EXPECT_EQ(log.lines().size(), 1u);
}

// The generator stores a picture as PNG or WebP, whichever is smaller; its name stays the ".png" one.
TEST(FileUtils, APictureNameFindsItsWebpTwinWhenItHasNoFileOfItsOwn) {
    LogCapture log;  // the name that is no picture is missed, and said so
    TempDir content;
    content.write("res/felt.webp", "1x webp");
    content.write("@2x/res/felt.png", "2x png");
    content.write("res/both.png", "png");
    content.write("res/both.webp", "webp");
    content.write("res/notes.webp", "not a picture name");
    // The original listed here has no file under that name in the 1x set, only felt.webp, so the
    // list has to be applied first and the twin looked for afterwards.
    content.write(kPictureAliasesFile, "res/copy.png\tres/felt.png\n");
    FileUtils files;
    files.setRoot(content.path());
    files.addSearchPath("res");
    const std::string root = content.path() + "/";
    struct Case {
        const char* what;
        int scale;
        const char* name;
        std::string path;
    } const cases[] = {
        {"a picture stored as WebP", 1, "felt.png", root + "res/felt.webp"},
        {"a denser set stores the same name as PNG", 2, "felt.png", root + "@2x/res/felt.png"},
        {"a set without it falls back to the next lower", 3, "felt.png", root + "@2x/res/felt.png"},
        {"a picture of its own name comes first", 1, "both.png", root + "res/both.png"},
        {"a listed copy opens its original's twin", 1, "copy.png", root + "res/felt.webp"},
        {"only picture names have twins", 1, "notes.txt", ""},
    };
    // both.png has both forms at 1x, and the .png wins. At 3x felt.png stops at the 2x PNG and
    // does not fall through to the 1x WebP. notes.txt gives an empty path although notes.webp is
    // there, because a twin is looked for only under a picture name.
    for (const Case& c : cases) {
        files.setPictureScale(c.scale);
        EXPECT_EQ(files.resolvePicture(c.name).path, c.path) << c.what;
    }
}

TEST(MappedFile, MapsAFileByteForByteAndNothingForWhatCannotBeMapped) {
    TempDir dir;
    // The length is given because the text contains a zero byte: 4 + 1 + 6 + 1 = 12. Without it
    // the string would end after "font", and a mapping that stopped at the zero would go
    // unnoticed.
    const std::string bytes("font\0tables\xff", 12);
    dir.write("face.ttf", bytes);
    dir.write("empty.ttf", "");
    MappedFile face(dir.path() + "/face.ttf");
    ASSERT_TRUE(face.isOpen());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(face.data()), face.size()), bytes);
    // On POSIX systems the contents of a mapped file stay readable after its name is removed,
    // until the mapping goes. Byte 11, read next, is the last of the twelve.
    std::filesystem::remove(dir.path() + "/face.ttf");
    EXPECT_EQ(face.data()[11], 0xff) << "the mapping outlives the file's name";

    // Moving hands the mapping over, and the source must come out empty: if both held it, both
    // destructors would unmap the same memory.
    MappedFile moved(std::move(face));
    EXPECT_TRUE(moved.isOpen());
    // NOLINTNEXTLINE(bugprone-use-after-move): what a moved-from mapping holds is the point
    EXPECT_FALSE(face.isOpen()) << "a moved-from mapping holds nothing and unmaps nothing";
    for (const std::string name : {"missing.ttf", "empty.ttf", ""}) {
        const MappedFile nothing(dir.path() + "/" + name);
        EXPECT_FALSE(nothing.isOpen()) << "'" << name << "'";
        EXPECT_EQ(nothing.size(), 0u);
    }
}

TEST(PictureAliases, EachMalformedLineIsSkippedAndNamed) {
    struct Case {
        const char* line;
        const char* fault;
    };
    const Case cases[] = {
        {"a/x.png a/y.png", "line 2 has no tab"},
        {"a/x.png\t", "line 2 has an empty name or original"},
        {"../x.png\ta/y.png", "line 2 names a path outside the set"},
        {"a/x.png\t/etc/passwd", "line 2 names a path outside the set"},
        {"a/x.png\ta/x.png", "line 2 names a picture as its own original"},
        {"a/ok.png\ta/y.png", "line 2 lists a name a second time"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> faults;
        const PictureAliases aliases = parsePictureAliases("a/ok.png\ta/z.png\n" + std::string(c.line) + "\n", &faults);
        ASSERT_EQ(faults.size(), 1u) << c.line;
        EXPECT_TRUE(faults[0].starts_with(c.fault)) << c.line << ": " << faults[0];
        EXPECT_EQ(aliases, (PictureAliases{{"a/ok.png", "a/z.png"}})) << c.line << ": the good line stays";
    }
    // Two names may share one original. Writing a list and parsing it again must give the same
    // entries, so a change to the line format has to be made on both sides. The fault list may be
    // null.
    const PictureAliases listed{{"a/b.png", "a/a.png"}, {"c/d.png", "a/a.png"}};
    EXPECT_EQ(parsePictureAliases(formatPictureAliases(listed, 3), nullptr), listed) << "the format reads back";
}

TEST(PropertyList, ReadsEveryElementKind) {
    const std::string xml = plist(R"(<dict>
        <key>name</key><string>牌 &amp; card</string>
        <key>count</key><integer>-42</integer>
        <key>ratio</key><real>0.25</real>
        <key>on</key><true/>
        <key>off</key><false/>
        <key>list</key><array><integer>1</integer><dict><key>x</key><real>2.5</real></dict><array/></array>
        <key>empty</key><dict/>
    </dict>)");
    std::string error;
    const auto value = parsePropertyList(xml, "test.plist", &error);
    ASSERT_TRUE(value) << error;
    EXPECT_EQ(value->find("name")->asString(), "牌 & card");
    EXPECT_EQ(value->find("count")->asInteger(), -42);
    EXPECT_DOUBLE_EQ(value->find("ratio")->asReal(), 0.25);
    // An integer can be read as a real as well. The kinds do not mix freely, though: the last
    // check asks the same count for a string and gets the fallback.
    EXPECT_DOUBLE_EQ(value->find("count")->asReal(), -42.0);
    EXPECT_TRUE(value->find("on")->asBoolean(false));
    EXPECT_FALSE(value->find("off")->asBoolean(true));
    const auto& list = value->find("list")->items();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInteger(), 1);
    EXPECT_DOUBLE_EQ(list[1].find("x")->asReal(), 2.5);
    EXPECT_TRUE(list[2].isArray());
    EXPECT_TRUE(value->find("empty")->isDict());
    EXPECT_EQ(value->find("absent"), nullptr);
    EXPECT_EQ(value->find("count")->asString("fallback"), "fallback");  // wrong kind answers the fallback
}

TEST(PropertyList, MalformedFilesNameTheSourceAndTheFault) {
    struct Case {
        const char* behaviour;
        std::string xml;
        // Text that may stand anywhere in the message. Nested faults carry a path: /plist/n is the
        // value under key n, and /plist[0] is the first item of an array. The integer 12x is
        // refused as a whole, not read as 12.
        const char* expected;
    };
    const Case cases[] = {
        {"broken XML", "<plist><dict><key>a</key>", "malformed XML"},
        {"no plist root", "<dict/>", "no <plist> root"},
        {"empty plist", plist(""), "empty <plist>"},
        {"key without value", plist("<dict><key>a</key></dict>"), "/plist: key \"a\" has no value"},
        {"value without key", plist("<dict><string>x</string></dict>"), "expected <key>"},
        {"bad integer", plist("<dict><key>n</key><integer>12x</integer></dict>"), "/plist/n: bad integer \"12x\""},
        {"bad real", plist("<array><real>abc</real></array>"), "/plist[0]: bad real"},
        {"unsupported element", plist("<array><data>AA==</data></array>"), "unsupported element <data>"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parsePropertyList(c.xml, "bad.plist", &error)) << c.behaviour;
        EXPECT_EQ(error.rfind("bad.plist: ", 0), 0u) << c.behaviour << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.behaviour << ": " << error;
    }
}

TEST(PropertyList, LoadingAMalformedFileLogsOneLineWithItsPath) {
    TempDir content;
    content.write("res/broken.plist", "<plist><dict>");
    FileUtils files;
    files.setRoot(content.path());
    files.addSearchPath("res");
    LogCapture log;
    EXPECT_FALSE(loadPropertyList(files, "broken.plist"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(content.path() + "/res/broken.plist"), std::string::npos);
}

TEST(PropertyList, ASharedListIsParsedOnceUntilItsFileIsRewritten) {
    TempDir content;
    const auto strings = [](const char* text) {
        return std::string("<plist><dict><key>no_name</key><string>") + text + "</string></dict></plist>";
    };
    content.write("res/strings.xml", strings("guest"));
    FileUtils files;
    files.setRoot(content.path());
    files.addSearchPath("res");
    const auto first = sharedPropertyList(files, "strings.xml");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->find("no_name")->asString(), "guest");
    EXPECT_EQ(sharedPropertyList(files, "strings.xml"), first) << "asked again, the same parse";
    // Another size, so the rewrite shows whatever the file system's time resolution.
    content.write("res/strings.xml", strings("a longer guest"));
    const auto second = sharedPropertyList(files, "strings.xml");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->find("no_name")->asString(), "a longer guest");
    // A rewrite makes a new list instead of changing the old one in place, so code that still
    // holds the first pointer keeps reading guest.
    EXPECT_EQ(first->find("no_name")->asString(), "guest") << "a list handed out stays as it was";
    content.write("res/strings.xml", "<plist><dict>");
    LogCapture log;
    EXPECT_EQ(sharedPropertyList(files, "strings.xml"), nullptr) << "a broken rewrite is not hidden by the old parse";
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(ParticleDef, ReadsOurKeysAndKeepsDefaultsForTheRest) {
    const std::string xml = plist(R"(<dict>
        <key>texture</key><string>smoke.png</string>
        <key>maxParticles</key><integer>50</integer>
        <key>duration</key><real>-1</real>
        <key>emissionRate</key><integer>20</integer>
        <key>gravityY</key><real>-30</real>
        <key>startColor</key><array><real>1</real><real>0.5</real><real>0</real><real>1</real></array>
        <key>additive</key><true/>
    </dict>)");
    std::string error;
    const auto def = particleDefFromPlist(*parsePropertyList(xml, "p.plist", &error), &error);
    ASSERT_TRUE(def) << error;
    EXPECT_EQ(def->texture, "smoke.png");
    EXPECT_EQ(def->maxParticles, 50);
    EXPECT_EQ(def->durationSec, -1);
    EXPECT_EQ(def->emissionRate, 20);
    EXPECT_EQ(def->gravityY, -30);
    EXPECT_EQ(def->startColor.g, 0.5f);
    EXPECT_TRUE(def->additive);
    EXPECT_EQ(def->lifespanSec, ParticleDef{}.lifespanSec);
}

TEST(ParticleDef, RejectsUnknownKeysAndBadValues) {
    // endColor fails for two different reasons: one item where four are needed, and four items of
    // which one is 2. Zero is refused for maxParticles and for lifespan, while the range of
    // duration takes in -1 but not -2.
    const std::pair<const char*, const char*> cases[] = {
        {"<key>speeed</key><real>1</real>", "unknown key \"speeed\""},
        {"<key>speed</key><string>fast</string>", "bad value for \"speed\""},
        {"<key>maxParticles</key><integer>0</integer>", "bad value for \"maxParticles\""},
        {"<key>endColor</key><array><real>1</real></array>", "bad value for \"endColor\""},
        {"<key>endColor</key><array><real>2</real><real>0</real><real>0</real><real>0</real></array>",
         "bad value for \"endColor\""},
        {"<key>lifespan</key><real>0</real>", "lifespan must be positive"},
        {"<key>duration</key><real>-2</real>", "\"duration\": -2 is out of range; the allowed range is -1..3600"},
    };
    for (const auto& [entry, expected] : cases) {
        std::string error;
        const auto parsed = parsePropertyList(plist("<dict>" + std::string(entry) + "</dict>"), "p", &error);
        ASSERT_TRUE(parsed) << error;
        EXPECT_FALSE(particleDefFromPlist(*parsed, &error)) << entry;
        EXPECT_NE(error.find(expected), std::string::npos) << entry << ": " << error;
    }
}

TEST(FontResolver, FileFontsComeFromTheSearchPathsAndSystemNamesFromTheTable) {
    TempDir content;
    const std::string shipped = content.write("res/fonts/DFPYuanW9-GB.TTF", "font");
    const std::string bold = content.write("res/fonts/DejaVuSans-Bold.ttf", "font");
    FileUtils files;
    files.setRoot(content.path());
    files.addSearchPath("res");

    EXPECT_TRUE(isFontFileName("fonts/DFPYuanW9-GB.TTF"));
    EXPECT_FALSE(isFontFileName("MarkerFelt"));
    EXPECT_EQ(resolveFontFile(files, "fonts/DFPYuanW9-GB.TTF"), shipped);
    // A name that is not a font file goes through a table to a file, looked for first among the
    // search paths. MarkerFelt finds the bold font written above; Arial, whose file is not in this
    // folder, gets a system path.
    EXPECT_EQ(resolveFontFile(files, "MarkerFelt"), bold);
    // Not shipped in this tree: the Debian package's copy stands in.
    EXPECT_EQ(resolveFontFile(files, "Arial"), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    LogCapture log;
    // A missing font file does not give an empty path: the CJK font is answered in its place and
    // one line is logged.
    EXPECT_EQ(resolveFontFile(files, "fonts/missing.ttf"), "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(FontResolver, AnAliasOpensItsFileAndOnlyJoinsTwoFileNames) {
    TempDir content;
    const std::string cjk = content.write("res/fonts/wqy-microhei.ttc", "font");
    const std::string round = content.write("res/fonts/round.ttf", "font");
    FileUtils files;
    files.setRoot(content.path());
    files.addSearchPath("res");
    // Aliases are kept outside FileUtils and are not tied to this object, so they have to be
    // cleared before the test ends, or later lookups of the same name would follow them.
    setFontAlias("fonts/DFPYuanW9-GB.TTF", "fonts/round.ttf");
    EXPECT_EQ(resolveFontFile(files, "fonts/DFPYuanW9-GB.TTF"), round);
    {
        // The inner scope ends this capture before the next one starts. Both calls are refused
        // with a line each, and a refused alias changes nothing: round.ttf still opens its own
        // file.
        LogCapture log;
        setFontAlias("MarkerFelt", "fonts/round.ttf");       // a system name is not a file alias
        setFontAlias("fonts/round.ttf", "fonts/round.ttf");  // nor is a name of itself
        EXPECT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(resolveFontFile(files, "fonts/round.ttf"), round);
    }
    // Without the alias the name is a missing file, and the CJK font stands in.
    clearFontAliases();
    LogCapture log;
    EXPECT_EQ(resolveFontFile(files, "fonts/DFPYuanW9-GB.TTF"), cjk);
}

}  // namespace
}  // namespace tolvane
