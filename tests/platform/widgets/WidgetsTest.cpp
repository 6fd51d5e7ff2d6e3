// Sprites, atlases, labels, buttons, sliders, panels and bars, drawn into the
// recording device and driven by injected touches.
#include <gtest/gtest.h>

#include <functional>

#include "WidgetFixture.h"
#include "actions/Actions.h"
#include "scene/Scene.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/LoadingBar.h"
#include "widgets/Panel.h"
#include "widgets/Slider.h"
#include "widgets/Sprite.h"
#include "widgets/TextAtlas.h"

namespace tolvane {
namespace {

using testing::LogCapture;
using testing::WidgetFixture;

// Exercises widgets without a display: a test registers picture sizes, places widgets in the
// running scene, injects touches or runs frames, then reads back the recorded quads, texture
// names, events and log lines. A picture is registered before the widget that uses it, because the
// widget takes its size from the stub texture. Drawing results come from the last rendered frame,
// so a frame has to run after each change before they are read. A placed node is handed to the
// scene and returned as a reference, which stays valid only while the scene or a local pointer
// still holds the node.
class Widgets : public WidgetFixture {
protected:
    // A button at (100, 100) that counts its clicks, under a full-window panel that takes touches.
    Panel& placeShadeOverButton(int& clicks) {
        // The button goes in before the panel, so the panel lies on top and is offered a touch at
        // (100, 100) first.
        auto& button = place(Button::create(picture("b.png", 40, 20)), {100, 100});
        // The counter is captured by reference, so the caller's variable has to outlive every tap
        // it sends.
        button.addClickEventListener([&clicks](Widget*) { ++clicks; });
        PanelDef def;
        def.size = {1138, 640};
        def.touchEnabled = true;
        return place(Panel::create(def), {0, 0});
    }
};

// Two 60 x 80 regions side by side fill a 120 x 80 texture exactly. Tests that load this atlas
// must register poker_card.png at that size, since a frame reaching outside its texture makes the
// whole atlas fail.
const char* kAtlas = R"(<plist><dict>
  <key>frames</key><dict>
    <key>poke0.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
      <key>width</key><integer>60</integer><key>height</key><integer>80</integer></dict>
    <key>poke1.png</key><dict><key>x</key><integer>60</integer><key>y</key><integer>0</integer>
      <key>width</key><integer>60</integer><key>height</key><integer>80</integer></dict>
  </dict>
  <key>metadata</key><dict><key>texture</key><string>poker_card.png</string></dict>
</dict></plist>)";

TEST_F(Widgets, AnAtlasNamesRegionsOfItsTextureAndSpritesShowThem) {
    content.write("ui/poker_card.plist", kAtlas);
    // The loader checks frames against the texture's size, so the size is set before the atlas is
    // loaded.
    picture("poker_card.png", 120, 80);
    ASSERT_TRUE(SpriteFrameCache::shared().addFramesFromFile("poker_card.plist"));
    EXPECT_EQ(SpriteFrameCache::shared().size(), 2u);

    // The second region is used because its x offset of 60 is not zero, so a sprite that ignored
    // the region's origin would be caught below.
    auto& card = place(Sprite::createWithFrameName("poke1.png"), {100, 100});
    EXPECT_EQ(card.contentSize(), (Size{60, 80}));
    frames(1);
    ASSERT_EQ(device.lastFrame().size(), 1u);
    const QuadDraw& quad = device.lastFrame()[0].quad;
    EXPECT_EQ(device.lastFrame()[0].textureName, content.path() + "/ui/poker_card.png");
    EXPECT_EQ((Rect{quad.srcX, quad.srcY, quad.srcW, quad.srcH}), (Rect{60, 0, 60, 80}));
    // The quad's local origin is its corner: 100 - 60 / 2 = 70 across and 100 - 80 / 2 = 60 up.
    EXPECT_EQ(quad.toWorld.apply({0, 0}), (Vec2{70, 60}));  // centred on its position
}

TEST_F(Widgets, ABadAtlasIsRejectedWholeWithOneLine) {
    picture("cards.png", 100, 100);
    // Each pair holds an atlas and a piece of the expected message. The third has an incomplete
    // frame "a" beside a complete frame "ok". In the fourth, x 50 plus width 60 reaches 110 in a
    // picture only 100 wide.
    const std::pair<const char*, const char*> cases[] = {
        {"<plist><dict><key>metadata</key><dict><key>texture</key><string>cards.png</string></dict></dict></plist>",
         "no \"frames\""},
        {"<plist><dict><key>frames</key><dict/></dict></plist>", "no metadata texture"},
        {"<plist><dict><key>frames</key><dict><key>a</key><dict><key>x</key><integer>0</integer></dict>"
         "<key>ok</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
         "<key>width</key><integer>1</integer><key>height</key><integer>1</integer></dict></dict>"
         "<key>metadata</key><dict><key>texture</key><string>cards.png</string></dict></dict></plist>",
         "frame \"a\" needs"},
        {"<plist><dict><key>frames</key><dict><key>big</key><dict><key>x</key><integer>50</integer>"
         "<key>y</key><integer>0</integer><key>width</key><integer>60</integer><key>height</key><integer>10</integer>"
         "</dict></dict><key>metadata</key><dict><key>texture</key><string>cards.png</string></dict></dict></plist>",
         "outside the texture"},
    };
    for (const auto& [xml, expected] : cases) {
        // Every case reuses the same file name, so the loader has to read the file again after a
        // failure instead of remembering the earlier result.
        content.write("ui/bad.plist", xml);
        // A new capture for each case keeps the count of one line from including messages of
        // earlier cases.
        LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::shared().addFramesFromFile("bad.plist")) << expected;
        ASSERT_EQ(log.lines().size(), 1u) << expected;
        EXPECT_NE(log.lines()[0].find("bad.plist"), std::string::npos);
        EXPECT_NE(log.lines()[0].find(expected), std::string::npos) << log.lines()[0];
    }
    EXPECT_EQ(SpriteFrameCache::shared().size(), 0u);  // the good frame of a bad atlas is not kept
}

TEST_F(Widgets, AMissingPictureGivesABlankSpriteAndOneLogLine) {
    // Capturing starts before the first create call, because the load failure is reported while
    // the sprite is being made.
    LogCapture log;
    auto& first = place(Sprite::create("nothere.png"), {10, 10});
    // The second sprite asks for the same missing file, so the single line expected below shows
    // that a failed load is not reported again.
    place(Sprite::create("nothere.png"), {20, 20});
    frames(1);
    EXPECT_EQ(first.contentSize(), (Size{0, 0}));
    EXPECT_TRUE(device.lastFrame().empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(Widgets, ARegionOutsideItsPictureFallsBackToTheWholePicture) {
    picture("strip.png", 100, 20);
    // This region ends at 20 + 30 = 50, inside the 100-wide strip, so it is kept as asked.
    EXPECT_EQ(Sprite::create("strip.png", {20, 0, 30, 20})->contentSize(), (Size{30, 20}));
    LogCapture log;
    // Here 90 + 30 = 120 passes the right edge. The region is dropped rather than trimmed to 10
    // wide, and the sprite becomes 100 x 20.
    EXPECT_EQ(Sprite::create("strip.png", {90, 0, 30, 20})->contentSize(), (Size{100, 20}));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(Widgets, TexturesAreLoadedOncePerFile) {
    picture("same.png");
    auto a = Sprite::create("same.png");
    auto b = Sprite::create("same.png");
    // Both sprites must share one texture object, not just equal contents. The cache was cleared
    // by the fixture, so the size of 1 below counts this file alone.
    EXPECT_EQ(a->spriteFrame().texture, b->spriteFrame().texture);
    EXPECT_EQ(TextureCache::shared().size(), 1u);
}

TEST_F(Widgets, AFrameAnimationOnASpriteEndsOnItsLastFrame) {
    auto animation = std::make_shared<Animation>();
    for (const char* name : {"boom1.png", "boom2.png"}) {
        animation->frames.push_back(TextureCache::shared().wholeFrame(picture(name, 20, 20)));
    }
    // The last frame differs in size from the other two, so the size check at the end can tell
    // which frame the sprite stopped on.
    animation->frames.push_back(TextureCache::shared().wholeFrame(picture("boom3.png", 50, 40)));
    animation->delayPerFrameSec = 0.1;
    // The sprite starts with no picture, so its final frame and size can come only from the
    // animation.
    auto& sprite = place(Sprite::create(), {0, 0});
    sprite.runAction(Animate::create(animation));
    // Three frames of 0.1 s last 0.3 s; 60 rendered frames run well past that, so the result is
    // the resting state and not a passing one.
    frames(60);
    EXPECT_EQ(sprite.spriteFrame(), animation->frames.back());
    EXPECT_EQ(sprite.contentSize(), (Size{50, 40}));  // a frame brings its own size
}

TEST_F(Widgets, StretchedButtonsKeepTheirCornersAndStretchTheMiddle) {
    ButtonDef def;
    def.normal = picture("btn.png", 30, 30);
    // Insets of 10 on each side cut the 30 x 30 picture into nine 10 x 10 pieces, each drawn as
    // its own quad.
    def.capInsets = CapInsets{10, 10, 10, 10};
    def.size = Size{100, 40};
    place(Button::create(def), {0, 0});
    frames(1);
    ASSERT_EQ(device.lastFrame().size(), 9u);
    std::vector<std::pair<float, float>> sizes;
    for (const auto& drawn : device.lastFrame()) sizes.emplace_back(drawn.quad.width, drawn.quad.height);
    // Sizes run row by row. The corners stay 10 x 10, while the middle column gets 100 - 20 = 80
    // and the middle row 40 - 20 = 20.
    const std::vector<std::pair<float, float>> expected{{10, 10}, {80, 10}, {10, 10}, {10, 20}, {80, 20},
                                                        {10, 20}, {10, 10}, {80, 10}, {10, 10}};
    EXPECT_EQ(sizes, expected);
    EXPECT_EQ(device.lastFrame()[4].quad.srcW, 10);  // the centre stretches a 10-texel middle
}

// Records what a button reports. The listeners hold a pointer to this object, so it must stay in
// place, neither moved nor destroyed, while touches can still reach the button.
struct ButtonEvents {
    std::vector<TouchEventType> touches;
    int clicks = 0;
    void watch(Button& button) {
        button.addTouchEventListener([this](Widget*, TouchEventType type) { touches.push_back(type); });
        button.addClickEventListener([this](Widget*) { ++clicks; });
    }
};

TEST_F(Widgets, AButtonClicksWhenATouchEndsOnIt) {
    auto& button = place(Button::create(picture("b.png", 40, 20), picture("b1.png", 40, 20)), {100, 100});
    ButtonEvents events;
    events.watch(button);

    press({100, 100});
    EXPECT_TRUE(button.isHighlighted());
    // The button spans x 80 to 120 and y 90 to 110, so this small movement stays on it and the
    // release still counts as a click.
    drag({105, 102});
    release({105, 102});
    EXPECT_EQ(events.clicks, 1);
    EXPECT_EQ(events.touches, (std::vector{TouchEventType::Began, TouchEventType::Moved, TouchEventType::Ended}));

    events.touches.clear();
    press({100, 100});
    // No move is sent before this release, so the events go straight from Began to Canceled and
    // the click count stays at 1.
    release({300, 300});  // dragged off before letting go
    EXPECT_EQ(events.clicks, 1);
    EXPECT_EQ(events.touches, (std::vector{TouchEventType::Began, TouchEventType::Canceled}));

    tap({200, 200});  // never on the button
    EXPECT_EQ(events.clicks, 1);
}

TEST_F(Widgets, ADisabledButtonShowsItsDisabledPictureAndLetsTouchesThrough) {
    int below = 0;
    // The larger button is added first and lies underneath, ready to receive whatever the top
    // button does not take.
    auto& under = place(Button::create(picture("under.png", 200, 200)), {100, 100});
    under.addClickEventListener([&](Widget*) { ++below; });
    ButtonDef def;
    def.normal = picture("n.png", 40, 20);
    def.disabled = picture("d.png", 40, 20);
    auto& button = place(Button::create(def), {100, 100});
    ButtonEvents events;
    events.watch(button);

    tap({100, 100});
    EXPECT_EQ(events.clicks, 1);
    EXPECT_EQ(below, 0);  // the enabled button on top swallowed it

    button.setEnabled(false);
    tap({100, 100});
    EXPECT_EQ(events.clicks, 1);
    EXPECT_EQ(events.touches.size(), 2u);  // the first tap's Began and Ended; the disabled button heard nothing
    EXPECT_EQ(below, 1);
    frames(1);
    // The disabled button was added last and is drawn last, so its picture is the final name in
    // the frame.
    EXPECT_EQ(device.lastFrameNames().back(), content.path() + "/ui/d.png");
}

TEST_F(Widgets, ThePressZoomGrowsTheFaceOnlyWhileHeld) {
    struct Case {
        const char* behaviour;
        bool pressedAction;
        float zoomScale;
        float heldWidth;
    };
    // The held width is 40 x (1 + zoom scale) when the press action is on: 40 x 1.1 = 44. In the
    // last case a scale of 0.5 would give 60, so a width of 40 shows that the switch wins over the
    // scale.
    const Case cases[] = {
        {"default zoom", true, 0.1f, 44},
        {"zoom scale 0 switches it off", true, 0, 40},
        {"press action disabled", false, 0.5f, 40},
    };
    for (const Case& c : cases) {
        auto button = Button::create(picture("z.png", 40, 20));
        button->setPressedActionEnabled(c.pressedAction);
        button->setZoomScale(c.zoomScale);
        place(button, {100, 100});
        press({100, 100});
        frames(4);  // the zoom takes 0.05 s
        // Measures between two corners mapped to world space, because the zoom lies in the
        // transform and not in the quad's own width. It reads the last rendered frame, so frames
        // have to run before each call.
        const auto drawnWidth = [&] {
            const QuadDraw& quad = device.lastFrame().back().quad;
            return quad.toWorld.apply({quad.width, 0}).x - quad.toWorld.apply({0, 0}).x;
        };
        EXPECT_FLOAT_EQ(drawnWidth(), c.heldWidth) << c.behaviour;
        EXPECT_EQ(button->scale(), 1) << c.behaviour;  // the node's own scale is the game's
        release({100, 100});
        frames(4);
        EXPECT_FLOAT_EQ(drawnWidth(), 40) << c.behaviour;
        // Removal keeps the next case's button alone at this spot, so both the touch and the last
        // drawn quad belong to it.
        button->removeFromParent();
    }
}

TEST_F(Widgets, AButtonMayRemoveItselfFromItsClickListener) {
    auto& button = place(Button::create(picture("x.png", 40, 20)), {100, 100});
    // Only a weak pointer is kept, which leaves the scene as owner. Once the listener has removed
    // the button, nothing may keep it alive after the tap returns.
    std::weak_ptr<Node> alive = button.weak();
    button.addClickEventListener([](Widget* sender) { sender->removeFromParent(); });
    tap({100, 100});
    EXPECT_TRUE(alive.expired());
    tap({100, 100});  // nothing left to receive it
}

TEST_F(Widgets, ActivatingAButtonDoesWhatATapDoesOnlyWhileItIsShownAndEnabled) {
    auto& button = place(Button::create(picture("x.png", 40, 20)), {100, 100});
    std::vector<std::string> heard;
    // One list takes both touch and click events, so their relative order is checked: the click
    // comes after Ended.
    button.addTouchEventListener([&](Widget*, TouchEventType type) {
        heard.push_back(type == TouchEventType::Began ? "began" : type == TouchEventType::Ended ? "ended" : "other");
    });
    button.addClickEventListener([&](Widget*) { heard.push_back("click"); });
    EXPECT_TRUE(button.activate());
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "ended", "click"}));

    heard.clear();
    button.setEnabled(false);
    EXPECT_FALSE(button.activate()) << "a disabled button";
    button.setEnabled(true);
    // The button itself stays visible and enabled here; activation must therefore look at its
    // ancestors too.
    button.parent()->setVisible(false);
    EXPECT_FALSE(button.activate()) << "a button whose parent is hidden";
    button.parent()->setVisible(true);
    std::weak_ptr<Node> alive = button.weak();
    // This takes the place of the earlier click listener, which is why "click" is missing from the
    // list checked at the end.
    button.addClickEventListener([](Widget* sender) { sender->removeFromParent(); });
    EXPECT_TRUE(button.activate()) << "a button that removes itself";
    EXPECT_TRUE(alive.expired());
    // The list was last cleared before the two refused activations, so having just one began and
    // ended also shows that those reported nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(Widgets, DraggingASliderReportsEachNewPercent) {
    SliderDef def;
    def.bar = picture("bar.png", 200, 20);
    def.progressBar = picture("fill.png", 200, 20);
    def.ball = picture("ball.png", 24, 24);
    def.percent = 100;
    auto& slider = place(Slider::create(def), {300, 100});  // spans x 200..400
    std::vector<int> reported;
    slider.addEventListener([&](Slider* sender, SliderEvent) { reported.push_back(sender->percent()); });

    slider.setPercent(50);
    EXPECT_TRUE(reported.empty());  // code sets the value silently
    // (274 - 200) / 200 is 37 percent, a change from 50, so the press alone already reports before
    // any drag.
    press({274, 100});
    // 274.4 gives 37.2, which is still 37 as a whole percent.
    drag({274.4f, 105});  // same percent: no report
    drag({500, 100});     // past the end: clamped
    // The slider keeps following the touch after it has left the bar; x 100 lies before the start
    // at 200 and gives 0.
    drag({100, 100});
    release({100, 100});
    EXPECT_EQ(reported, (std::vector{37, 100, 0}));
    EXPECT_EQ(slider.percent(), 0);

    slider.setPercent(150);
    EXPECT_EQ(slider.percent(), 100);
}

TEST_F(Widgets, ATouchEnabledPanelSwallowsTouchesMeantForWhatIsBelow) {
    int clicks = 0;
    Panel& shade = placeShadeOverButton(clicks);

    tap({100, 100});
    EXPECT_EQ(clicks, 0);
    // A hidden panel must stop taking touches even though its touch flag is still on.
    shade.setVisible(false);
    tap({100, 100});
    EXPECT_EQ(clicks, 1);
    shade.setVisible(true);
    // The panel is visible again but no longer touch-enabled, so being drawn on top is not enough
    // to block the button.
    shade.setTouchEnabled(false);
    tap({100, 100});
    EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, APanelFillsWithItsColourAndOpacityOnlyWhenAsked) {
    PanelDef def;
    def.size = {50, 30};
    // This panel is made before the definition gets a colour and opacity, so it draws nothing and
    // only the second panel adds a quad.
    place(Panel::create(def), {0, 0});
    def.backgroundColor = {200, 100, 0};
    def.backgroundOpacity = 128;
    place(Panel::create(def), {0, 0});
    frames(1);
    ASSERT_EQ(device.lastFrame().size(), 1u);
    const QuadDraw& fill = device.lastFrame()[0].quad;
    // A plain fill carries no texture; its colour comes from the quad, with the background opacity
    // of 128 as alpha.
    EXPECT_EQ(fill.texture, nullptr);
    EXPECT_EQ(fill.color, (Color4B{200, 100, 0, 128}));
    EXPECT_EQ((Size{fill.width, fill.height}), (Size{50, 30}));
}

TEST_F(Widgets, ALabelTakesTheSizeOfItsTextAndItsColourIsTheTint) {
    LabelDef def;
    def.text = "20";
    def.font = "MarkerFelt";
    def.fontSize = 24;
    def.color = {192, 40, 0};
    auto& label = place(Label::create(def), {50, 50});
    // Two characters at 0.5 x 24 = 12 each give a width of 24; the four characters set below give
    // 48.
    EXPECT_EQ(label.contentSize(), (Size{24, 24}));  // the stub is 0.5 x size per byte
    label.setString("1000");
    EXPECT_EQ(label.contentSize(), (Size{48, 24}));
    label.setOpacity(128);
    frames(1);
    ASSERT_EQ(device.lastFrame().size(), 1u);
    EXPECT_EQ(device.lastFrame()[0].textureName, "text:1000");
    EXPECT_EQ(device.lastFrame()[0].quad.color, (Color4B{192, 40, 0, 128}));
    // The count is taken after the new text has been drawn, so the comparison covers the colour
    // change alone.
    const int layouts = device.textLayouts();
    label.setColor({0, 0, 0});
    frames(1);
    EXPECT_EQ(device.textLayouts(), layouts);  // a colour change draws no new text
}

TEST_F(Widgets, ATextAtlasDrawsOneCellPerKnownCharacter) {
    TextAtlasDef def;
    def.charMap = picture("digits.png", 100, 20);  // ten cells of 10 x 20
    def.itemWidth = 10;
    def.itemHeight = 20;
    def.startChar = '0';
    def.text = "1200";
    auto& atlas = place(TextAtlas::create(def), {0, 0});
    EXPECT_EQ(atlas.contentSize(), (Size{40, 20}));
    // '9' is nine cells after '0', so its source x is 90, and '3' starts at 30. The two are drawn
    // 10 apart, with no gap where the 'x' stood.
    atlas.setString("9x3");  // 'x' has no cell and takes no space
    EXPECT_EQ(atlas.contentSize(), (Size{20, 20}));
    frames(1);
    ASSERT_EQ(device.lastFrame().size(), 2u);
    EXPECT_EQ(device.lastFrame()[0].quad.srcX, 90);
    EXPECT_EQ(device.lastFrame()[1].quad.srcX, 30);
    EXPECT_EQ(device.lastFrame()[1].quad.toWorld.apply({0, 0}).x - device.lastFrame()[0].quad.toWorld.apply({0, 0}).x,
              10);
    // A cell without width is refused: create answers null and logs one line, so callers have to
    // check the result.
    def.itemWidth = 0;
    LogCapture log;
    EXPECT_EQ(TextAtlas::create(def), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(Widgets, ALoadingBarShowsItsPercentFromItsStartEdge) {
    struct Case {
        BarDirection direction;
        float percent;
        float srcX, srcW, localX;
    };
    // A quarter of the 80-wide bar is 20. From the left it starts at 0; from the right at 80 - 20
    // = 60, in the picture and on screen alike, so the fill uncovers the picture without squeezing
    // or shifting it.
    const Case cases[] = {
        {BarDirection::Left, 25, 0, 20, 0},
        {BarDirection::Right, 25, 60, 20, 60},
        {BarDirection::Left, 140, 0, 80, 0},  // clamped to 100
    };
    picture("bar.png", 80, 10);
    for (const Case& c : cases) {
        auto bar = LoadingBar::create("bar.png", c.percent, c.direction);
        // With the anchor in the corner and the position at zero, the quad's world x equals its
        // offset inside the bar.
        bar->setAnchorPoint({0, 0});
        place(bar, {0, 0});
        frames(1);
        ASSERT_EQ(device.lastFrame().size(), 1u);
        const QuadDraw& quad = device.lastFrame()[0].quad;
        EXPECT_EQ(quad.srcX, c.srcX);
        EXPECT_EQ(quad.srcW, c.srcW);
        EXPECT_EQ(quad.width, c.srcW);
        EXPECT_EQ(quad.toWorld.apply({0, 0}).x, c.localX);
        bar->removeFromParent();
    }
}

TEST_F(Widgets, ALabelWrapsAtItsMaxLineWidthAndUnwrapsWithoutOne) {
    auto& label = place(Label::create("abcdefghij", "DejaVuSans", 20), {0, 0});  // one line of 100
    EXPECT_EQ(label.contentSize(), (Size{100, 20}));
    // At 10 per character a line of 40 holds four, so ten characters split into 4, 4 and 2: three
    // lines of 20 make a height of 60.
    label.setMaxLineWidth(40);
    EXPECT_EQ(label.contentSize(), (Size{40, 60}));
    // Made while the first label is still wrapped, so an image looked up by text, font and size
    // alone would give this label the wrapped size.
    auto& wide = place(Label::create("abcdefghij", "DejaVuSans", 20), {0, 0});
    EXPECT_EQ(wide.contentSize(), (Size{100, 20})) << "the same text without a width is a different picture";
    // Zero means no limit, so the text returns to a single line.
    label.setMaxLineWidth(0);
    EXPECT_EQ(label.contentSize(), (Size{100, 20}));
}

TEST_F(Widgets, ASpriteDrawsWithItsFlipsAndTint) {
    auto& avatar = place(Sprite::create(picture("avatar.png", 40, 50)), {100, 100});
    avatar.setFlippedX(true);
    avatar.setColor({100, 100, 100});
    // The vertical flip comes from an action, so one frame must both run the action and draw its
    // result.
    avatar.runAction(FlipY::create(true));
    frames(1);
    ASSERT_EQ(device.lastFrame().size(), 1u);
    const QuadDraw& quad = device.lastFrame()[0].quad;
    EXPECT_TRUE(quad.flipX);
    EXPECT_TRUE(quad.flipY);
    EXPECT_EQ(quad.color, (Color4B{100, 100, 100, 255}));
}

TEST_F(Widgets, ASpriteShownAnotherPictureTakesItsSize) {
    content.write("ui/poker_card.plist", kAtlas);
    picture("poker_card.png", 120, 80);
    picture("backbig.png", 200, 100);
    picture("text_buchu.png", 90, 40);
    ASSERT_TRUE(SpriteFrameCache::shared().addFramesFromFile("poker_card.plist"));
    struct Case {
        const char* shown;
        std::function<void(Sprite&)> show;
        Size size;
        std::string texture;
    };
    const Case cases[] = {
        {"a frame of the card atlas", [](Sprite& s) { s.setSpriteFrame("poke1.png"); }, {60, 80}, "poker_card.png"},
        {"a region of a picture",
         [](Sprite& s) {
             s.setSpriteFrame(subFrame(TextureCache::shared().wholeFrame("backbig.png"), {0, 0, 52, 65}));
         },
         {52, 65},
         "backbig.png"},
        {"a whole picture", [](Sprite& s) { s.setTexture("text_buchu.png"); }, {90, 40}, "text_buchu.png"},
    };
    // Each case starts with a new sprite showing a 52 x 65 region, so a picture set later must not
    // keep the old region's size.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        auto sprite = Sprite::create("backbig.png", {0, 0, 52, 65});
        place(sprite, {0, 0});
        c.show(*sprite);
        EXPECT_EQ(sprite->contentSize(), c.size);
        frames(1);
        EXPECT_EQ(device.lastFrameNames().back(), content.path() + "/ui/" + c.texture);
        sprite->removeFromParent();
    }
    auto card = Sprite::createWithFrameName("poke0.png");
    LogCapture log;
    card->setSpriteFrame("poke99.png");
    // The sprite must keep the frame it had, and the failed lookup is logged once.
    EXPECT_EQ(card->spriteFrame(), *SpriteFrameCache::shared().find("poke0.png")) << "an unknown name changes nothing";
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(Widgets, AHeldButtonShowsItsPressedPicture) {
    place(Button::create(picture("chupai.png", 40, 20), picture("chupai1.png", 40, 20)), {100, 100});
    // Renders a frame before reading the name, since a press or release shows only in the next
    // drawing.
    const auto shown = [&] {
        frames(1);
        return device.lastFrameNames().back();
    };
    EXPECT_EQ(shown(), content.path() + "/ui/chupai.png");
    press({100, 100});
    EXPECT_EQ(shown(), content.path() + "/ui/chupai1.png");
    release({100, 100});
    EXPECT_EQ(shown(), content.path() + "/ui/chupai.png");
}

TEST_F(Widgets, AFullyTransparentShadeStillSwallowsTouches) {
    int clicks = 0;
    Panel& shade = placeShadeOverButton(clicks);
    // Opacity 0 differs from hiding: a panel hidden with setVisible(false) lets touches through,
    // while this one keeps blocking them.
    shade.setOpacity(0);  // the coin shower's shield is invisible but blocks the table
    tap({100, 100});
    EXPECT_EQ(clicks, 0);
}

TEST_F(Widgets, AButtonDisabledByItsFirstClickIgnoresASecondQuickTap) {
    auto& start = place(Button::create(picture("start.png", 80, 40)), {500, 300});
    ButtonEvents events;
    events.watch(start);
    // This replaces the click listener set by watch, so it has to count the click itself.
    start.addClickEventListener([&](Widget* sender) {
        ++events.clicks;
        sender->setEnabled(false);
    });
    tap({500, 300});
    tap({500, 300});
    EXPECT_EQ(events.clicks, 1);
    // Disabling from inside the click listener adds no Canceled, because the touch had already
    // ended; the second tap reports nothing.
    EXPECT_EQ(events.touches, (std::vector{TouchEventType::Began, TouchEventType::Ended}));
}

TEST_F(Widgets, AButtonDisabledWhileHeldHearsTheTouchCancelledAndDoesNotClick) {
    auto& play = place(Button::create(picture("chupai.png", 40, 20)), {100, 100});
    ButtonEvents events;
    events.watch(play);
    press({100, 100});
    // Canceled is sent because of the disabling, and the later release adds neither Ended nor a
    // click.
    play.setEnabled(false);  // a press effect that heard Began must hear the end too
    release({100, 100});
    EXPECT_EQ(events.clicks, 0);
    EXPECT_EQ(events.touches, (std::vector{TouchEventType::Began, TouchEventType::Canceled}));
    EXPECT_FALSE(play.isHighlighted());
}

TEST_F(Widgets, TheHandsDragStaysWithTheTableWhileAButtonAboveKeepsItsOwnTaps) {
    // The table claims every touch without swallowing; its button panel lies above it.
    auto table = Layer::create();
    scene->addChild(table);
    auto hand = Node::create();
    table->addChild(hand, 1, 100);
    for (int i = 0; i < 4; ++i) {
        // Cards stand 30 apart at x 100, 130, 160 and 190 and are 60 wide, so neighbours overlap.
        // Their tags run from 103 to 106.
        auto card = Sprite::create(picture("card.png", 60, 80));
        card->setPosition(100.0f + 30.0f * static_cast<float>(i), 150);
        hand->addChild(card, 0, 103 + i);
    }
    auto panel = Layer::create();
    table->addChild(panel, 0, 1000);
    auto play = Button::create(picture("chupai.png", 80, 40));
    play->setPosition(300, 300);
    panel->addChild(play, 0, 1001);
    int clicks = 0;
    play->addClickEventListener([&](Widget*) { ++clicks; });

    std::vector<std::string> heard;
    TouchListener listener;
    listener.onBegan = [&](const Touch& t) {
        heard.push_back("began");
        // Each card answers to a 30-wide band around its centre: x 100 gives 15 / 30, cut to 0,
        // and x 160 gives 75 / 30, cut to 2. The cast cuts toward zero, so x just below 85 also
        // gives 0.
        const int index = static_cast<int>((t.location.x - 85) / 30);
        // A touch far from the hand gives a tag that no card has, so the lookup result is checked
        // before use.
        if (auto* card = hand->getChildByTag(103 + index)) card->setColor({100, 100, 100});
        // Returning true claims the touch; this is what brings the later moved and ended calls to
        // the table.
        return true;
    };
    listener.onMoved = [&](const Touch&) { heard.push_back("moved"); };
    listener.onEnded = [&](const Touch&) {
        heard.push_back("ended");
        // All cards are reset, not just the one under the finger, because the release may come far
        // from the card that was darkened.
        for (const auto& card : hand->children()) card->setColor({255, 255, 255});
    };
    // The callbacks refer to local variables of this test, so no touch may be sent once it has
    // returned.
    Director::shared().eventDispatcher().addTouchListener(listener, *table);

    press({100, 150});
    EXPECT_EQ(hand->getChildByTag(103)->color(), (Color3B{100, 100, 100}));
    // The button was not under the press, so passing over it must neither claim the touch nor
    // interrupt the table's moves.
    drag({300, 300});  // across the play button
    drag({160, 150});
    release({160, 150});
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "moved", "moved", "ended"}));
    EXPECT_EQ(clicks, 0) << "the button never claimed the drag";
    EXPECT_EQ(hand->getChildByTag(103)->color(), (Color3B{255, 255, 255}));

    heard.clear();
    // This touch begins on the button, which is asked before the table and swallows it, so the
    // table's listener hears nothing.
    tap({300, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(heard.empty()) << "the button swallowed its own tap";
}

}  // namespace
}  // namespace tolvane
