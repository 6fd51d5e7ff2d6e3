// Clipping and the scroll view: a quad cut to a rectangle keeps showing the
// texels it showed whole (flips and whole-texture quads included), turned
// quads show only wholly inside, a clipping node cuts its own drawing and its
// descendants' through nested clips; a scroll view follows a drag, takes the
// wheel over itself only, stays inside its range and reports every change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "render/ClippingDevice.h"
#include "widgets/ScrollView.h"
#include "widgets/Sprite.h"

namespace tolvane {
namespace {

using testing::WidgetFixture;

// Cutting is checked from two sides: cutToRectangle is called directly with quads of one 100 by 50
// picture, while clipping nodes and scroll views run in a scene whose recording device keeps the
// quads it is given. World y grows upwards but texel rows count from the top, and the expected
// numbers follow from that. The scroll tests send touches and wheel turns through the shared event
// dispatcher and read the offsets back, so later steps in a test build on the offsets left by
// earlier ones.
StubTexture kPicture("p.png", 100, 50);

QuadDraw quadAt(float x, float y, float w, float h, bool flipX = false, bool flipY = false) {
    QuadDraw quad;
    quad.texture = &kPicture;
    quad.srcX = 0, quad.srcY = 0, quad.srcW = 100, quad.srcH = 50;
    quad.width = w, quad.height = h;
    quad.toWorld = AffineTransform{1, 0, 0, 1, x, y};
    quad.flipX = flipX, quad.flipY = flipY;
    return quad;
}

struct Cut {
    float x, y, width, height;
    float srcX, srcY, srcW, srcH;
};

// A cut keeps the scale between units and texels. At x 130 a quad 40 wide has 20 units left before
// the edge at 150, so it keeps half of its 100 texels; flipped, that visible half shows texels 50
// to 100 instead of 0 to 50.
TEST(Clipping, AnUprightQuadIsCutWithItsTexelsAndATurnedOneShowsOnlyWhollyInside) {
    // The rectangle: (0,0)-(100,100) of a space placed at (50, 50) in the world.
    const AffineTransform clip{1, 0, 0, 1, 50, 50};
    struct Case {
        const char* what;
        QuadDraw quad;
        bool shown;
        Cut cut;
    };
    QuadDraw wholeTexture = quadAt(130, 60, 40, 20);
    // A source size of 0 stands for the whole texture, so the cut has to work from 100 by 50 to
    // arrive at 50 texels here, not from 0.
    wholeTexture.srcW = wholeTexture.srcH = 0;
    QuadDraw turned = quadAt(80, 80, 20, 20);
    // 0.8 and 0.6 make a pure turn, as their squares add up to 1. No corner of a 20 by 20 quad is
    // more than about 28.3 from its origin, so from (80, 80) it stays within 50 to 150.
    turned.toWorld = turned.toWorld.concat(AffineTransform{0.8f, -0.6f, 0.6f, 0.8f, 0, 0});
    QuadDraw turnedAcross = turned;
    // The corner 20 along the quad's own x axis lands 16 further right, at 156, which is past the
    // edge at 150.
    turnedAcross.toWorld.tx = 140;
    QuadDraw doubled = quadAt(20, 60, 40, 20);  // drawn at twice its local size
    // It now spans x 20 to 100 in the world, and the 30 left of the edge at 50 are 15 of its own
    // units. At 2.5 texels a unit the cut drops 37.5 texels and leaves 25 units showing 62.5.
    doubled.toWorld.a = doubled.toWorld.d = 2;
    const Case cases[] = {
        {"inside: as it was", quadAt(60, 60, 40, 20), true, {60, 60, 40, 20, 0, 0, 100, 50}},
        {"across the right edge: its left half and the left half of its texels",
         quadAt(130, 60, 40, 20),
         true,
         {130, 60, 20, 20, 0, 0, 50, 50}},
        {"flipped, across the right edge: the right half of its texels",
         quadAt(130, 60, 40, 20, true),
         true,
         {130, 60, 20, 20, 50, 0, 50, 50}},
        {"across the top edge: the texels' top rows are cut (they count from the top)",
         quadAt(60, 140, 40, 20),
         true,
         {60, 140, 40, 10, 0, 25, 100, 25}},
        {"flipped upside down, across the top edge: the texels' bottom rows are cut",
         quadAt(60, 140, 40, 20, false, true),
         true,
         {60, 140, 40, 10, 0, 0, 100, 25}},
        {"a whole-texture quad is cut as its whole rectangle", wholeTexture, true, {130, 60, 20, 20, 0, 0, 50, 50}},
        {"scaled across the left edge: the cut is in its own units",
         doubled,
         true,
         {50, 60, 25, 20, 37.5f, 0, 62.5f, 50}},
        {"wholly outside", quadAt(200, 60, 40, 20), false, {}},
        {"touching the edge from outside", quadAt(150, 60, 40, 20), false, {}},
        {"turned, wholly inside: as it was", turned, true, {80, 80, 20, 20, 0, 0, 100, 50}},
        {"turned, across the edge: left out", turnedAcross, false, {}},
    };
    for (const Case& c : cases) {
        const std::optional<QuadDraw> cut = cutToRectangle(c.quad, clip, {100, 100});
        ASSERT_EQ(cut.has_value(), c.shown) << c.what;
        if (!cut) continue;
        // The place is read as where the local origin lands, because a cut at the left edge has to
        // move the transform as well as shrink the size.
        const Vec2 at = cut->toWorld.apply({0, 0});
        EXPECT_FLOAT_EQ(at.x, c.cut.x) << c.what;
        EXPECT_FLOAT_EQ(at.y, c.cut.y) << c.what;
        EXPECT_FLOAT_EQ(cut->width, c.cut.width) << c.what;
        EXPECT_FLOAT_EQ(cut->height, c.cut.height) << c.what;
        EXPECT_FLOAT_EQ(cut->srcX, c.cut.srcX) << c.what;
        EXPECT_FLOAT_EQ(cut->srcY, c.cut.srcY) << c.what;
        EXPECT_FLOAT_EQ(cut->srcW, c.cut.srcW) << c.what;
        EXPECT_FLOAT_EQ(cut->srcH, c.cut.srcH) << c.what;
    }
    // Scale 0 squeezes the clip's rectangle into a point, and such a transform has no inverse to
    // take the quad into the clip's space.
    EXPECT_FALSE(cutToRectangle(quadAt(60, 60, 40, 20), AffineTransform{0, 0, 0, 0, 50, 50}, {100, 100}))
        << "a clip at scale 0 shows nothing";
    EXPECT_FALSE(cutToRectangle(quadAt(60, 60, 40, 20), clip, {0, 100})) << "nor does an empty one";
}

class ScrollViews : public WidgetFixture {
protected:
    // A 200 x 100 view at (100, 100)-(300, 200) onto a page 400 high.
    ScrollView& placeView() {
        auto& view = place(ScrollView::create({200, 100}), {100, 100});
        // Leaves a range of 300: the page's 400 less the 100 in sight.
        view.setScrolledHeight(400);
        return view;
    }
};

TEST_F(ScrollViews, AClippingNodeCutsItsOwnDrawingAndItsDescendantsThroughNestedClips) {
    const std::string name = picture("card.png", 100, 100);
    auto& outer = place(Sprite::create(name), {150, 150});  // spans 100..200 both ways
    outer.setClipsChildren(true);
    outer.setContentSize({50, 100});  // its own picture now spans x 100..150, so the cut changes nothing
    auto child = Sprite::create(name);
    child->setPosition(50, 50);  // spans 0..100 in outer, half of it outside
    auto inner = Node::create();
    // Narrower than outer's 50, so the grandchild's expected 30 comes from the inner clip while
    // the outer one still applies.
    inner->setContentSize({30, 100});
    inner->setClipsChildren(true);
    auto grandchild = Sprite::create(name);
    grandchild->setPosition(50, 50);
    inner->addChild(grandchild);
    outer.addChild(child);
    outer.addChild(inner);
    frames(1);
    std::vector<float> widths;
    // The quads come in drawing order, a parent ahead of its children, so the list of widths pins
    // that order too.
    for (const auto& drawn : device.lastFrame()) widths.push_back(drawn.quad.width);
    EXPECT_EQ(widths, (std::vector<float>{50, 50, 30})) << "the node, its child in its width, the grandchild in both";
}

TEST_F(ScrollViews, ADragMovesThePageWithTheFingerAndTheViewStaysInsideItsRange) {
    ScrollView& view = placeView();
    std::vector<float> reported;
    view.setScrollListener([&](float offset) { reported.push_back(offset); });
    EXPECT_FLOAT_EQ(view.content().position().y, -300) << "the page's top at the view's top";
    EXPECT_FLOAT_EQ(view.maxOffset(), 300);

    // The offset follows the finger's rise since the press: 150 to 230 gives 80, back at 200 it is
    // 50, and 900 would give 750 but is held at the range's end, 300.
    press({150, 150});
    drag({150, 230});  // upwards, and off the view: the claimed touch still scrolls
    drag({150, 200});
    drag({150, 900});
    release({150, 900});
    EXPECT_EQ(reported, (std::vector<float>{80, 50, 300}));
    EXPECT_TRUE(view.isAtEnd());
    EXPECT_FLOAT_EQ(view.content().position().y, 0) << "the page's bottom at the view's bottom";

    view.scrollTo(-5);
    EXPECT_FLOAT_EQ(view.offset(), 0);
    view.scrollByPages(1);
    EXPECT_FLOAT_EQ(view.offset(), 100 - ScrollView::kLineStep) << "a page keeps one line in sight";
    // The range is now 120 less 100, so an offset beyond 20 is pulled back by the change of height
    // itself, with no scroll call.
    view.setScrolledHeight(120);
    EXPECT_FLOAT_EQ(view.offset(), 20) << "a shorter page holds the offset inside its range";
    // 60 less 100 is negative; the range has to stop at 0, or the page would be pushed out of
    // place.
    view.setScrolledHeight(60);
    EXPECT_FLOAT_EQ(view.offset(), 0);
    view.scrollBy(30);
    EXPECT_FLOAT_EQ(view.offset(), 0) << "a page shorter than the view does not move";
}

TEST_F(ScrollViews, TheWheelScrollsTheTopmostViewUnderThePointerOnly) {
    ScrollView& below = placeView();
    auto& above = place(ScrollView::create({100, 100}), {100, 100});  // over the left half of the other
    above.setScrolledHeight(400);
    EventDispatcher& events = Director::shared().eventDispatcher();

    // The point lies in both views and the one placed later is on top. A negative turn raises the
    // offset by one line step per unit, fractions included.
    events.wheelTurned({150, 150}, -2);  // towards the player: further down the page
    EXPECT_FLOAT_EQ(above.offset(), 2 * ScrollView::kLineStep);
    EXPECT_FLOAT_EQ(below.offset(), 0) << "the view on top took the turn";
    // x 250 is past the upper view's right edge at 200 but still inside the lower view, which
    // reaches 300.
    events.wheelTurned({250, 150}, -1.5f);
    EXPECT_FLOAT_EQ(below.offset(), 1.5f * ScrollView::kLineStep);
    events.wheelTurned({250, 150}, 1);
    EXPECT_FLOAT_EQ(below.offset(), 0.5f * ScrollView::kLineStep);
    events.wheelTurned({500, 500}, -1);
    EXPECT_FLOAT_EQ(below.offset(), 0.5f * ScrollView::kLineStep) << "a turn beside both views moves neither";
    EXPECT_FLOAT_EQ(above.offset(), 2 * ScrollView::kLineStep);
    // place() handed out a plain reference and the scene kept the node, so above must not be used
    // from here on. The same point now reaches the lower view, whose 0.5 steps become 1.5.
    above.removeFromParent();
    events.wheelTurned({150, 150}, -1);
    EXPECT_FLOAT_EQ(below.offset(), 1.5f * ScrollView::kLineStep) << "a view gone hears nothing";
}

}  // namespace
}  // namespace tolvane
