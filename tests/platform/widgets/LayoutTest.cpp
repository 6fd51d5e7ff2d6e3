// Layout files: every type and field, lookup by name, and rejected files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "WidgetFixture.h"
#include "resources/ShownText.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/LayoutLoader.h"
#include "widgets/LoadingBar.h"
#include "widgets/NineSliceSprite.h"
#include "widgets/Panel.h"
#include "widgets/Slider.h"
#include "widgets/Sprite.h"
#include "widgets/TextAtlas.h"

namespace tolvane {
namespace {

using testing::LogCapture;
using testing::WidgetFixture;

// Builds node trees from JSON layout text and compares them with what was written. Tests either
// write a file into the fixture's content folder and load it by bare name, which goes through file
// lookup and the kept parses, or hand the text straight to loadFromText. The trees are then
// searched by name and the log lines counted, since a rejected layout answers null and says why in
// the log. The kept parses and the text source outlive a single test, so the tests that depend on
// them reset them.
std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Layouts : public WidgetFixture {
protected:
    Layouts() {
        // The plain pictures are 40 x 20, and the numbers in the nine-part test follow from that
        // size: changing it here changes what bg.png leaves for its stretched middle.
        for (const char* name : {"bg.png", "btn.png", "btn1.png", "btn2.png", "bar.png", "fill.png", "ball.png"}) {
            picture(name, 40, 20);
        }
        picture("digits.png", 100, 20);
        // poke0.png is the name of a sprite frame, not of a file: it stands for the whole of
        // cards.png. A layout reaches it through "frame" instead of "image", and a node that uses
        // it without giving a size takes its 60 x 80.
        SpriteFrameCache::shared().add("poke0.png", TextureCache::shared().wholeFrame(picture("cards.png", 60, 80)));
    }
};

TEST_F(Layouts, EveryTypeAndCommonFieldIsBuilt) {
    content.write("ui/every-type.csb", readWhole(std::string(TOLVANE_WIDGET_FIXTURES) + "/every-type.csb"));
    const auto root = LayoutLoader::load("every-type.csb");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "Root");
    EXPECT_EQ(root->tag(), 9);
    EXPECT_EQ(root->contentSize(), (Size{400, 300}));
    EXPECT_EQ(root->anchorPoint(), (Vec2{0.5f, 0.5f}));

    // The pointers findByName hands back point into the tree that root owns, so root has to stay
    // in scope while they are used. Each is asserted first because an absent name or another type
    // gives null.
    auto* panel = findByName<Panel>(root.get(), "Panel_1");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->localZOrder(), -1);
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_EQ(panel->backgroundColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(panel->backgroundOpacity(), 100);

    auto* text = findByName<Text>(root.get(), "Text_1");  // found below its panel
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), "hello");
    EXPECT_EQ(text->fontSize(), 20);
    EXPECT_EQ(text->alignment(), TextAlign::Center);
    EXPECT_EQ(text->maxLineWidth(), 300);
    EXPECT_EQ(text->color(), (Color3B{121, 76, 26}));

    auto* sprite = findByName<Sprite>(root.get(), "Sprite_1");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->position(), (Vec2{200, 150}));
    EXPECT_EQ(sprite->anchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->scaleX(), 2);
    EXPECT_EQ(sprite->scaleY(), 0.5f);
    EXPECT_EQ(sprite->rotation(), 30);
    EXPECT_EQ(sprite->opacity(), 128);
    EXPECT_EQ(sprite->color(), (Color3B{255, 0, 0}));
    EXPECT_TRUE(sprite->isFlippedX());
    auto* region = findByName<Sprite>(root.get(), "Sprite_2");
    ASSERT_TRUE(region);
    EXPECT_EQ(region->spriteFrame().rect, (Rect{10, 0, 20, 16}));
    EXPECT_FALSE(region->isVisible());

    auto* image = findByName<ImageView>(root.get(), "Image_1");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->contentSize(), (Size{60, 80}));
    EXPECT_EQ(image->localZOrder(), 3);
    EXPECT_EQ(root->getChildByTag(77), image);

    auto* button = findByName<Button>(root.get(), "Button_1");
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->zoomScale(), 0);
    EXPECT_EQ(button->contentSize(), (Size{120, 50}));
    EXPECT_EQ(button->titleText(), "OK");
    EXPECT_EQ(button->titleLabel()->fontSize(), 26);
    EXPECT_EQ(button->titleLabel()->color(), (Color3B{255, 255, 0}));

    auto* atlas = findByName<TextAtlas>(root.get(), "AtlasLabel_1");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->string(), "1000");
    EXPECT_EQ(atlas->anchorPoint(), (Vec2{0, 0.5f}));
    auto* slider = findByName<Slider>(root.get(), "Slider_1");
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->percent(), 37);
    auto* bar = findByName<LoadingBar>(root.get(), "LoadingBar_1");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->percent(), 80);
    EXPECT_EQ(bar->direction(), BarDirection::Right);

    EXPECT_EQ(findByName(root.get(), "Root"), root.get());
    EXPECT_EQ(findByName(root.get(), "Nothing"), nullptr);
    EXPECT_EQ(findByName<Slider>(root.get(), "Button_1"), nullptr);  // named, but another type
}

TEST_F(Layouts, ASpriteWithCapInsetsIsStretchedToItsSizeInNineParts) {
    const auto root = LayoutLoader::loadFromText(R"({"format": "tolvane-layout/1", "root": {"type": "Node",
        "children": [{"type": "Sprite", "name": "panel", "image": "bg.png", "capInsets": [8, 6, 8, 6],
                      "anchor": [0, 0], "size": [300, 120]},
                     {"type": "ImageView", "name": "card", "frame": "poke0.png", "capInsets": [10, 10, 10, 10]}]}})",
                                                 "stretched.csb");
    ASSERT_TRUE(root);
    auto* panel = findByName<NineSliceSprite>(root.get(), "panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->capInsets(), (CapInsets{8, 6, 8, 6}));
    EXPECT_EQ(panel->contentSize(), (Size{300, 120}));
    EXPECT_EQ(panel->anchorPoint(), (Vec2{0, 0}));
    auto* card = findByName<NineSliceSprite>(root.get(), "card");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->contentSize(), (Size{60, 80})) << "without a size, the frame's";
    // Quads reach the device only when a frame is drawn, so the root is placed and one frame run
    // before the recording is read.
    place(root, {0, 0});
    frames(1);
    // Two nodes of nine parts each give 18 quads. With equal z-orders children draw in file order,
    // so 0 to 8 belong to the panel and 9 to 17 to the card.
    ASSERT_EQ(device.lastFrame().size(), 18u);
    // Index 4 is the middle of a three by three grid. Insets of 8 at the sides and 6 at top and
    // bottom leave 40 - 16 = 24 by 20 - 12 = 8 texels, drawn over 300 - 16 = 284 by 120 - 12 =
    // 108.
    const auto& middle = device.lastFrame()[4].quad;  // the panel's centre, stretched from its 24 x 8 texels
    EXPECT_EQ(middle.width, 284);
    EXPECT_EQ(middle.height, 108);
    EXPECT_EQ(middle.srcW, 24);
}

TEST_F(Layouts, ChildrenDrawByZOrderThenFileOrder) {
    const auto root = LayoutLoader::loadFromText(R"({"format": "tolvane-layout/1", "root": {"type": "Node",
        "children": [{"type": "Node", "name": "a", "zOrder": 2}, {"type": "Node", "name": "b"},
                     {"type": "Node", "name": "c", "zOrder": 2}, {"type": "Node", "name": "d", "zOrder": -1}]}})",
                                                 "order.csb");
    ASSERT_TRUE(root);
    // a and c share z-order 2 and must keep their file order, so the sort has to be stable. b
    // gives no z-order and comes out between d at -1 and the pair at 2, which makes d, b, a, c.
    root->sortChildren();
    std::string order;
    for (const auto& child : root->children()) order += child->name();
    EXPECT_EQ(order, "dbac");
}

TEST_F(Layouts, AFaultyFileIsRejectedWithItsPathAndTheJsonPathOfTheFault) {
    struct Case {
        const char* behaviour;
        std::string root;  // the text after "root": , or a whole file when it starts with '!'
        // A JSON path with $ as the whole file. An unknown, missing or conflicting field is
        // reported at the object that holds it, such as $.root, while a value of the wrong type or
        // range is reported at the field itself, such as $.root.opacity.
        const char* where;
        const char* what;
    };
    const Case cases[] = {
        {"bad JSON", "!{\"format\": \"tolvane-layout/1\", \"root\": {", "$", "invalid JSON"},
        {"wrong format", "!{\"format\": \"other-layout/2\", \"root\": {\"type\": \"Node\"}}", "$.format",
         "expected \"tolvane-layout/1\""},
        {"unknown top-level key", "!{\"format\": \"tolvane-layout/1\", \"root\": {\"type\": \"Node\"}, \"x\": 1}", "$",
         "unknown field \"x\""},
        {"no type", R"({"name": "a"})", "$.root", "missing field \"type\""},
        {"unknown type", R"({"type": "Node", "children": [{"type": "Node"}, {"type": "Sprit"}]})",
         "$.root.children[1].type", "unknown type \"Sprit\""},
        {"unknown field",
         R"({"type": "Node", "children": [{"type": "Sprite", "image": "bg.png", "colour": [1, 2, 3]}]})",
         "$.root.children[0]", "unknown field \"colour\""},
        {"field of another type", R"({"type": "Text", "normal": "btn.png"})", "$.root", "unknown field \"normal\""},
        {"string where an integer belongs",
         R"({"type": "Node", "children": [{"type": "Node", "children": [{"type": "Node", "zOrder": "1"}]}]})",
         "$.root.children[0].children[0].zOrder", "expected an integer, got \"1\""},
        {"wrong position shape", R"({"type": "Node", "position": [1]})", "$.root.position",
         "expected [number, number]"},
        {"colour out of range", R"({"type": "Node", "color": [0, 0, 256]})", "$.root.color", "0..255"},
        {"opacity out of range", R"({"type": "Node", "opacity": 300})", "$.root.opacity", "out of range"},
        {"missing required picture", R"({"type": "Button"})", "$.root", "missing field \"normal\""},
        {"image and frame at once", R"({"type": "Sprite", "image": "bg.png", "frame": "poke0.png"})", "$.root",
         "exactly one of"},
        {"unknown alignment", R"({"type": "Text", "align": "middle"})", "$.root.align", "expected one of"},
        {"children not an array", R"({"type": "Node", "children": {}})", "$.root.children", "expected an array"},
        {"cap insets on a region of a picture",
         R"({"type": "Sprite", "image": "bg.png", "rect": [0, 0, 10, 10], "capInsets": [2, 2, 2, 2]})", "$.root",
         "\"rect\" is not allowed with \"capInsets\""},
        {"percent out of range", R"({"type": "Slider", "bar": "bar.png", "ball": "ball.png", "percent": 101})",
         "$.root.percent", "out of range"},
        {"a text and its key at once", R"({"type": "Text", "text": "a", "textKey": "b"})", "$.root",
         "both \"text\" and \"textKey\""},
        {"an empty title key", R"({"type": "Button", "normal": "btn.png", "titleKey": ""})", "$.root",
         "\"titleKey\" is empty"},
    };
    for (const Case& c : cases) {
        // A fault inside the root needs only the root's own text, which is wrapped in a valid file
        // here, the last brace closing the outer object. A leading '!' marks a whole file and is
        // cut off.
        const std::string text =
            c.root[0] == '!' ? c.root.substr(1) : R"({"format": "tolvane-layout/1", "root": )" + c.root + "}";
        content.write("ui/broken.csb", text);
        LogCapture log;
        EXPECT_EQ(LayoutLoader::load("broken.csb"), nullptr) << c.behaviour;
        ASSERT_EQ(log.lines().size(), 1u) << c.behaviour;
        // rfind with start 0 can match only at the beginning, so the check below is a prefix test:
        // the line must open with the resolved path and then the JSON path, for the Sprit row
        // $.root.children[1].type.
        const std::string expected = "layout " + content.path() + "/ui/broken.csb: " + c.where + ": ";
        EXPECT_EQ(log.lines()[0].rfind(expected, 0), 0u) << c.behaviour << "\n  " << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.what), std::string::npos) << c.behaviour << "\n  " << log.lines()[0];
    }
}

TEST_F(Layouts, AKeyedTextIsTakenFromTheTextSourceAtEveryBuild) {
    content.write("ui/keyed.csb", R"({"format": "tolvane-layout/1", "root": {"type": "Node", "children": [
        {"type": "Text", "name": "Label", "textKey": "greeting"},
        {"type": "Button", "name": "Go", "normal": "btn.png", "titleKey": "go"}]}})");
    const auto titles = [] {
        const auto root = LayoutLoader::load("keyed.csb");
        return std::pair{findByName<Text>(root.get(), "Label")->string(),
                         findByName<Button>(root.get(), "Go")->titleText()};
    };
    EXPECT_EQ(titles(), (std::pair<std::string, std::string>{"greeting", "go"})) << "without a source, the key";
    std::string language = "zh";
    // The source captures language by reference, so assigning to the variable changes the answers
    // without setting a new source. The parse keeps only the key, and the text is looked up while
    // nodes are built.
    setTextSource([&language](const std::string& key) { return language + ":" + key; });
    EXPECT_EQ(titles(), (std::pair<std::string, std::string>{"zh:greeting", "zh:go"}));
    language = "en";
    EXPECT_EQ(titles(), (std::pair<std::string, std::string>{"en:greeting", "en:go"})) << "the kept parse, built anew";
    // The source is shared state and refers to a local variable, so it must be cleared before the
    // test ends, or a later keyed layout would use a dead reference. An ASSERT above would return
    // before this line; the EXPECT checks do not.
    setTextSource(nullptr);
}

TEST_F(Layouts, AMissingLayoutFileIsNamedOnceAndAnswersNull) {
    LogCapture log;
    EXPECT_EQ(LayoutLoader::load("Nowhere.csb"), nullptr);
    EXPECT_EQ(LayoutLoader::load("Nowhere.csb"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Nowhere.csb"), std::string::npos);
}

TEST_F(Layouts, AFileIsParsedOnceAndEachLoadBuildsFreshNodesUntilTheFileIsRewritten) {
    const std::string first = R"({"format": "tolvane-layout/1", "root": {"type": "Node", "name": "first"}})";
    const std::string path = content.write("ui/Cached.csb", first);
    // Earlier tests in the same process may have left parses behind, and the count of one below
    // holds only when it starts from zero.
    LayoutLoader::forgetParsedFiles();
    const auto a = LayoutLoader::load("Cached.csb");
    ASSERT_TRUE(a);
    const std::size_t kept = LayoutLoader::parsedFileCount();
    EXPECT_EQ(kept, 1u);

    // Same size and time, other bytes: a second load builds from the kept parse, not from the file.
    const auto written = std::filesystem::last_write_time(path);
    // As long as the original but not JSON, so a load that read the file again would fail and
    // could not pass by accident.
    std::string garbled(first.size(), '#');
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file. The time must be put back after that, since the write itself moves it.
    std::ofstream(path, std::ios::binary) << garbled;
    std::filesystem::last_write_time(path, written);
    const auto b = LayoutLoader::load("Cached.csb");
    ASSERT_TRUE(b);
    EXPECT_NE(a.get(), b.get()) << "every load builds its own nodes";
    EXPECT_EQ(b->name(), "first");
    a->setName("changed");
    EXPECT_EQ(LayoutLoader::load("Cached.csb")->name(), "first") << "a built tree never changes the kept parse";

    // A rewritten file is parsed again: here it is faulty, named, and answered with null.
    std::ofstream(path, std::ios::binary) << garbled << ' ';
    std::filesystem::last_write_time(path, written + std::chrono::seconds(5));
    LogCapture log;
    EXPECT_EQ(LayoutLoader::load("Cached.csb"), nullptr);
    EXPECT_EQ(log.count("Cached.csb"), 1) << log.text();
    LayoutLoader::forgetParsedFiles();
    EXPECT_EQ(LayoutLoader::parsedFileCount(), 0u);
}

TEST_F(Layouts, AMissingPictureDoesNotRejectTheLayout) {
    LogCapture log;
    const auto root = LayoutLoader::loadFromText(
        R"({"format": "tolvane-layout/1", "root": {"type": "Sprite", "name": "s", "image": "absent.png"}})", "ok.csb");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "s");
    EXPECT_EQ(log.lines().size(), 1u);
}

// The game's own layouts must all load; a content change that breaks one fails here, not at run time.
TEST_F(Layouts, EveryShippedLayoutLoads) {
    const std::filesystem::path shipped = std::filesystem::path(TOLVANE_SOURCE_DIR) / "assets" / "ui";
    // A tree without the shipped layouts is skipped, not failed; GTEST_SKIP returns from the test
    // here.
    if (!std::filesystem::exists(shipped)) GTEST_SKIP() << "no assets/ui in this tree";
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        if (entry.path().extension() != ".csb") continue;
        const std::string text = readWhole(entry.path());
        LogCapture log;
        // The pictures these layouts name need not be in the test content. A missing picture is
        // only logged, so the check is for a tree that is not null, and not for an empty log.
        EXPECT_TRUE(LayoutLoader::loadFromText(text, entry.path().string()))
            << entry.path() << "\n"
            << (log.lines().empty() ? "" : log.lines()[0]);
        ++loaded;
    }
    // Without this an empty folder, or one whose files have another extension, would pass with
    // nothing checked.
    EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace tolvane
