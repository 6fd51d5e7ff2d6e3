// Any window shape, in the window itself (SDL's dummy video driver, the
// desktop frame loop, real time): a window resized to a shape lays the
// running screen out as a window opened at that shape does. The table is
// compared with a round in progress, a raised selection, the card counter and
// the settings panel open over it (which holds the table, so its clock
// and sway stand still while the window settles), the start screen as it
// opens and with the rules of play over it; node by node, what each shows
// and where, not pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ComputerDriver.h"
#include "RoundSave.h"
#include "TableScenario.h"
#include "app/ShowAll.h"
#include "audio/RecordedAudio.h"
#include "base/Clock.h"
#include "base/Random.h"
#include "sdl/SdlApp.h"
#include "start/GameWellcome1.h"
#include "widgets/LayoutLoader.h"
#include "widgets/Sprite.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

using namespace table_nodes;

// One node as it is drawn: where it sits in the tree, what it shows, its anchor point in the window and
// its size there (rotation left out: a sway turns a picture about its anchor, which stays put).
struct DrawnNode {
    std::string what;
    float x = 0, y = 0, width = 0, height = 0;
};

std::string shownBy(const Node& node) {
    if (const auto* label = dynamic_cast<const Label*>(&node)) return "text \"" + label->string() + "\"";
    if (const auto* digits = dynamic_cast<const TextAtlas*>(&node)) return "digits \"" + digits->string() + "\"";
    if (const auto* button = dynamic_cast<const Button*>(&node)) return button->isEnabled() ? "button" : "button off";
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        const SpriteFrame frame = sprite->spriteFrame();
        if (!frame.isValid()) return "picture none";
        char text[96];
        std::snprintf(text, sizeof text, "picture %dx%d at %g,%g %gx%g", frame.texture->width(),
                      frame.texture->height(), static_cast<double>(frame.rect.x), static_cast<double>(frame.rect.y),
                      static_cast<double>(frame.rect.width), static_cast<double>(frame.rect.height));
        return text;
    }
    return "node";
}

// Every visible node below root, depth first in drawing order.
void listDrawn(const Node& node, const std::string& path, float scaleX, float scaleY, std::vector<DrawnNode>& out) {
    if (!node.isVisible()) return;
    const float sx = scaleX * node.scaleX(), sy = scaleY * node.scaleY();
    const Size size = node.contentSize();
    const Vec2 anchor =
        node.convertToWorldSpace({node.anchorPoint().x * size.width, node.anchorPoint().y * size.height});
    out.push_back(
        {path + " " + shownBy(node), anchor.x, anchor.y, std::abs(size.width * sx), std::abs(size.height * sy)});
    int index = 0;
    for (const auto& child : node.children()) {
        const std::string name = !child->name().empty()         ? child->name()
                                 : child->tag() != Node::kNoTag ? "#" + std::to_string(child->tag())
                                                                : "[" + std::to_string(index) + "]";
        listDrawn(*child, path + "/" + name, sx, sy, out);
        ++index;
    }
}

std::vector<DrawnNode> drawnScene() {
    std::vector<DrawnNode> nodes;
    if (const Scene* scene = Director::shared().runningScene()) listDrawn(*scene, "", 1, 1, nodes);
    return nodes;
}

// Equal lists, each node within a hundredth of a design unit; the first difference otherwise.
::testing::AssertionResult sameLayout(const std::vector<DrawnNode>& resized, const std::vector<DrawnNode>& opened) {
    for (std::size_t i = 0; i < std::max(resized.size(), opened.size()); ++i) {
        if (i >= resized.size()) return ::testing::AssertionFailure() << "missing after the resize: " << opened[i].what;
        if (i >= opened.size()) return ::testing::AssertionFailure() << "only after the resize: " << resized[i].what;
        const DrawnNode& a = resized[i];
        const DrawnNode& b = opened[i];
        auto near = [](float l, float r) { return std::abs(l - r) <= 0.01f; };
        if (a.what != b.what || !near(a.x, b.x) || !near(a.y, b.y) || !near(a.width, b.width) ||
            !near(a.height, b.height)) {
            return ::testing::AssertionFailure()
                   << "node " << i << "\n  resized: " << a.what << " at " << a.x << ", " << a.y << " size " << a.width
                   << " x " << a.height << "\n  opened:  " << b.what << " at " << b.x << ", " << b.y << " size "
                   << b.width << " x " << b.height;
        }
    }
    return ::testing::AssertionSuccess();
}

// A round in play saved in the profile, so the table opens on it: the right seat bid 3 and led, the left
// seat passed, the human to act; the card counter was on.
std::string savedRoundInPlay() {
    FixedClock clock(kSomeMorning);
    ScopedClock useClock(clock);
    Lrand48Random draws(7);
    ScopedRandom useDraws(draws);
    Round round;
    SavedRound saved;
    saved.extraJson = "{\"counter\":true}";
    saved.record.record(round, round.deal({"me", "right", "left"}));
    saved.record.record(round, round.openBidding(1));
    saved.record.record(round, round.bid(1, 3));
    saved.record.record(round, applyComputerMove(round, 1, standardMove(round, 1)));
    saved.record.record(round, round.pass(2, PassSource::Computer));
    return saveRound(saved);
}

// The game in a window of the dummy driver, as the host runs it: a profile in memory, sounds recorded,
// the local services, the clock standing still on a day whose login reward is already taken.
class WindowGame {
public:
    explicit WindowGame(TolvaneAppDef::FirstScene first) : clock_(kSomeMorning, 0, kChinaOffsetSec), useClock_(clock_) {
        store.setDouble(keys::loginStamp, static_cast<double>(kSomeMorning));
        if (first == TolvaneAppDef::FirstScene::Table) store.setString(keys::roundInProgress, savedRoundInPlay());
        installSharedStore(&store);
        installSharedAudio(&audio_);
        LocalServicesDef services;
        services.clipSec = 0;
        services.interstitialCloseSec = 0;
        installLocalServices(services);
        UserData1::reset();
        app_.contentRoot = TOLVANE_BUILT_ASSETS;
        app_.seed = 7;
        app_.firstScene = TolvaneAppDef::FirstScene::Start;
    }
    ~WindowGame() {
        Director::shared().reset();
        removeLocalServices();
        UserData1::reset();
        installSharedAudio(nullptr);
        installSharedStore(nullptr);
    }
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Opens the window at `opened`, runs the game and calls step after every frame until it answers false.
    void run(Size opened, const std::function<bool(SdlApp& window)>& step) {
        SdlAppDef def;
        def.window.width = static_cast<int>(opened.width);
        def.window.height = static_cast<int>(opened.height);
        SdlApp window(def);
        ASSERT_TRUE(window.isReady());
        TolvaneApp app(app_);
        window.setAfterFrame([&](uint64_t) {
            if (!step(window)) window.quit();
        });
        EXPECT_EQ(window.run(app), 0);
    }

    MemoryStore store;

private:
    FixedClock clock_;
    ScopedClock useClock_;
    RecordedAudio audio_;
    TolvaneAppDef app_;
};

const Size kShapes[] = {{3440, 1440}, {1024, 768}, {1920, 1080}, {2560, 1080}};
// The settings panel pops in over a second; the table is compared once it stands still.
constexpr double kPanelOpenSec = 1.1, kComparedFromSec = 2.6;

bool isLaidOutFor(Size frame) {
    return Director::shared().designResolution() == designResolutionFor(frame.width, frame.height);
}

// The table of the saved round as a player leaves it: two cards raised, then (after the clock's first
// second) the settings panel opened; the list of what it shows at each of shapes, the window resized to
// each in turn, or at the shape it opened at when there are none.
std::vector<std::vector<DrawnNode>> tableAt(Size opened, std::vector<Size> shapes) {
    WindowGame game(TolvaneAppDef::FirstScene::Table);
    std::vector<std::vector<DrawnNode>> seen;
    bool raised = false, panelOpen = false;
    std::size_t next = 0;
    game.run(opened, [&](SdlApp& window) {
        GameMain* table = shownScreen<GameMain>();
        const double elapsed = Director::shared().elapsedSec();
        if (!table) return elapsed < 5;
        if (!raised) {
            raised = true;
            const int n = static_cast<int>(table->round().hand(0).size());
            for (const int i : {3, 4}) {
                const Vec2 at = handPoint(i, n);
                Director::shared().eventDispatcher().touchBegan(0, at);
                Director::shared().eventDispatcher().touchEnded(0, at);
            }
        }
        if (!panelOpen && elapsed >= kPanelOpenSec) {
            panelOpen = true;
            Node* bar = table->getChildByName(kBottomBarLayout);
            auto* settings = bar ? findByName<Button>(bar, kSettingsButton) : nullptr;
            EXPECT_TRUE(settings && settings->activate());
        }
        if (!panelOpen) return true;
        const Size target = shapes.empty() ? opened : shapes[next];
        if (!shapes.empty() && !isLaidOutFor(target)) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window.window(), &w, &h);
            if (w != target.width || h != target.height)
                SDL_SetWindowSize(window.window(), static_cast<int>(target.width), static_cast<int>(target.height));
            return elapsed < 30;
        }
        if (elapsed < kComparedFromSec) return true;
        seen.push_back(drawnScene());
        return ++next < shapes.size();
    });
    return seen;
}

TEST(WindowShapes, ATableResizedToEachShapeShowsWhatATableOpenedAtItShows) {
    std::vector<Size> shapes(std::begin(kShapes), std::end(kShapes));
    const auto resized = tableAt({1138, 640}, shapes);
    ASSERT_EQ(resized.size(), shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(std::to_string(static_cast<int>(shapes[i].width)) + " x " +
                     std::to_string(static_cast<int>(shapes[i].height)));
        const auto opened = tableAt(shapes[i], {});
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_GT(opened[0].size(), 100u) << "the table with its hand, counter and panel";
        EXPECT_TRUE(sameLayout(resized[i], opened[0]));
    }
}

// The start screen as it opens (with the rules of play open over it once popped in, when asked), then
// resized to each shape in turn (or at the shape it opened at).
std::vector<std::vector<DrawnNode>> startScreenAt(Size opened, std::vector<Size> shapes, bool withRules = false) {
    WindowGame game(TolvaneAppDef::FirstScene::Start);
    std::vector<std::vector<DrawnNode>> seen;
    std::size_t next = 0;
    bool rulesOpen = false;
    game.run(opened, [&](SdlApp& window) {
        const double elapsed = Director::shared().elapsedSec();
        if (withRules && !rulesOpen) {
            auto* start = runningScreen<GameWellcome1>();
            rulesOpen = start && start->rulesButton()->activate();
            return elapsed < 5;
        }
        if (withRules && elapsed < kPanelOpenSec + 1.1) return true;
        const Size target = shapes.empty() ? opened : shapes[next];
        if (!isLaidOutFor(target)) {
            SDL_SetWindowSize(window.window(), static_cast<int>(target.width), static_cast<int>(target.height));
            return elapsed < 30;
        }
        seen.push_back(drawnScene());
        return ++next < shapes.size();
    });
    return seen;
}

TEST(WindowShapes, AStartScreenResizedShowsWhatAStartScreenOpenedAtTheShapeShows) {
    const std::vector<Size> shapes = {kShapes[0], kShapes[1]};
    for (const bool withRules : {false, true}) {
        SCOPED_TRACE(withRules ? "with the rules of play open" : "as it opens");
        const auto resized = startScreenAt({1138, 640}, shapes, withRules);
        ASSERT_EQ(resized.size(), shapes.size());
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const auto opened = startScreenAt(shapes[i], {}, withRules);
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_TRUE(sameLayout(resized[i], opened[0])) << shapes[i].width << " x " << shapes[i].height;
        }
    }
}

}  // namespace
}  // namespace tolvane::testing
