// The desktop window's model: a size taken only once it has held still, and
// a remembered window put back onto a display that exists.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/Settle.h"
#include "app/WindowGeometry.h"
#include "math/Geometry.h"

namespace tolvane {
namespace {

// The steps are one continuous run on a single shape, so their order matters: each update works on
// the size and time left by the steps before it.
TEST(Settle, ASizeIsTakenOnceWhenItHasHeldStillForTheWholeWait) {
    Settle<Size> shape(0.3);
    // Seeds the settled size, so the first step, which reports the same 1138 by 640, yields
    // nothing.
    shape.settleAt({1138, 640});
    const struct {
        double atSec;
        Size size;
        std::optional<Size> taken;
        const char* what;
    } steps[] = {
        {0.0, {1138, 640}, std::nullopt, "the size the window opened at is not news"},
        {1.0, {1500, 700}, std::nullopt, "a corner dragged"},
        {1.1, {2000, 900}, std::nullopt, "and dragged on: the wait starts again"},
        {1.35, {2000, 900}, std::nullopt, "not yet 0.3 s since it last moved"},
        {1.4, {2000, 900}, Size{2000, 900}, "held still for 0.3 s: taken"},
        {1.5, {2000, 900}, std::nullopt, "taken once"},
        {2.0, {1138, 640}, std::nullopt, "maximised and back"},
        {2.1, {2000, 900}, std::nullopt, "before the wait was up: nothing changed"},
        {3.0, {2000, 900}, std::nullopt, "even later"},
    };
    // The drag last changes the size at 1.1 s: at 1.35 s 0.25 s have passed and nothing comes
    // back, at 1.4 s the wait is up. The change at 2.0 s is undone 0.1 s later, so it is never
    // taken.
    for (const auto& step : steps) EXPECT_EQ(shape.update(step.size, step.atSec), step.taken) << step.what;
    EXPECT_EQ(shape.settled(), (Size{2000, 900}));
}

// A window is moved no further than it must be, not centred: 1500 + 1138 passes the right edge at
// 1920, so x becomes 1920 - 1138 = 782. The unplugged case gives 1920 - 1600 = 320 and 1040 - 900
// = 140 in the same way.
TEST(WindowGeometry, ARememberedWindowIsPutBackOntoADisplayThatExists) {
    const std::vector<ScreenRect> laptop = {{0, 0, 1920, 1040}};  // the panel takes the bottom 40 pixels
    const std::vector<ScreenRect> twoScreens = {{0, 0, 1920, 1040}, {1920, 0, 2560, 1440}};
    auto at = [](int w, int h, int x, int y) { return WindowGeometry{w, h, ScreenPoint{x, y}, false, false}; };
    const struct {
        const char* what;
        WindowGeometry remembered;
        std::vector<ScreenRect> displays;
        WindowGeometry expected;
    } cases[] = {
        {"on the display: as it was", at(1138, 640, 200, 100), laptop, at(1138, 640, 200, 100)},
        {"partly past the right edge: moved in", at(1138, 640, 1500, 100), laptop, at(1138, 640, 782, 100)},
        {"above the top: moved down", at(1138, 640, 200, -300), laptop, at(1138, 640, 200, 0)},
        {"on a second display since unplugged: onto the first", at(1600, 900, 2500, 300), laptop,
         at(1600, 900, 320, 140)},
        {"on the second display while it is there: left there", at(1600, 900, 2500, 300), twoScreens,
         at(1600, 900, 2500, 300)},
        {"mostly on the second display: kept on it", at(1000, 600, 1700, 200), twoScreens, at(1000, 600, 1920, 200)},
        {"larger than the display: shrunk to it", at(3440, 1440, 50, 50), laptop, at(1920, 1040, 0, 0)},
        {"no place: still none, the size fitted to the first display", WindowGeometry{2560, 1440, {}, false, false},
         laptop, WindowGeometry{1920, 1040, {}, false, false}},
        {"maximised and fullscreen are kept", WindowGeometry{1138, 640, ScreenPoint{5000, 5000}, true, true}, laptop,
         WindowGeometry{1138, 640, ScreenPoint{782, 400}, true, true}},
        {"no display known: as it was", at(1138, 640, 5000, 5000), {}, at(1138, 640, 5000, 5000)},
    };
    // A window across two displays goes to the one holding more of it: x from 1700 to 2700 has 220
    // on the first and 780 on the second, hence 1920. Width and height are capped separately, so
    // proportions may change.
    for (const auto& c : cases) EXPECT_EQ(clampOntoDisplays(c.remembered, c.displays), c.expected) << c.what;
}

}  // namespace
}  // namespace tolvane
