// The desktop window's geometry in the profile: stored as it comes to rest,
// read back at the next start, anything unusable read as a fresh profile's
// window (1138 x 640, centred); a headless game never touches these keys.
#include <gtest/gtest.h>

#include <functional>

#include "GameHarness.h"
#include "profile/ProfileKeys.h"
#include "profile/RememberedWindow.h"

using namespace tolvane::game;

namespace tolvane {

// GoogleTest looks for PrintTo in the namespace of the printed type, so a failed comparison reads
// like "1138 x 640 at -1600, 0 fullscreen" rather than as raw bytes.
void PrintTo(const WindowGeometry& g, std::ostream* out) {
    *out << g.width << " x " << g.height;
    if (g.position) *out << " at " << g.position->x << ", " << g.position->y;
    *out << (g.maximised ? " maximised" : "") << (g.fullscreen ? " fullscreen" : "");
}

namespace testing {
namespace {

// No position stands for a centred window; the two flags are maximised, then fullscreen.
const WindowGeometry kFresh{1138, 640, std::nullopt, false, false};

TEST(RememberedWindow, ReadsBackWhatWasStoredAndAFreshProfilesWindowForAnythingUnusable) {
    const struct {
        const char* what;
        std::function<void(KeyValueStore&)> store;
        WindowGeometry read;
    } cases[] = {
        {"a fresh profile: 1138 x 640, centred", [](KeyValueStore&) {}, kFresh},
        {"a window left maximised",
         [](KeyValueStore& s) {
             rememberWindow(s, {1500, 900, ScreenPoint{40, 30}, true, false});
         },
         {1500, 900, ScreenPoint{40, 30}, true, false}},
        {"a window left fullscreen on a display left of the first",
         [](KeyValueStore& s) {
             // A negative x is a real place, so it has to come back unchanged and can't double as
             // a mark for "no place".
             rememberWindow(s, {1138, 640, ScreenPoint{-1600, 0}, false, true});
         },
         {1138, 640, ScreenPoint{-1600, 0}, false, true}},
        {"a window shrunk below the smallest side is remembered at it",
         [](KeyValueStore& s) {
             // Each number is limited by itself: 120 and 90 both come back as 200, x -40000 as
             // -32767, while y 10 is in range and stays.
             rememberWindow(s, {120, 90, ScreenPoint{-40000, 10}, false, false});
         },
         {200, 200, ScreenPoint{-32767, 10}, false, false}},
        {"a width out of its range reads as the default", [](KeyValueStore& s) { s.setInt(keys::windowWidth, 50); },
         kFresh},
        {"a place with no y is no place",
         [](KeyValueStore& s) {
             // The fields are judged apart: the height 700 is kept, the unset width falls back to
             // 1138, and the x without its y is dropped.
             s.setInt(keys::windowHeight, 700);
             s.setInt(keys::windowX, 300);
         },
         {1138, 700, std::nullopt, false, false}},
        {"a place stored as text is no place",
         [](KeyValueStore& s) {
             // The y is usable, but a place needs both halves, so the unreadable x discards it
             // too.
             s.setString(keys::windowX, "left");
             s.setInt(keys::windowY, 10);
         },
         kFresh},
    };
    for (const auto& c : cases) {
        // A new store for each case, so no key set by one case is read by the next.
        MemoryStore store;
        c.store(store);
        EXPECT_EQ(rememberedWindow(store), c.read) << c.what;
    }
}

TEST(RememberedWindow, AHeadlessGameNeverWritesTheWindowsKeys) {
    GameDef def;
    def.firstScene = TolvaneAppDef::FirstScene::Table;
    def.frameWidth = 3440;
    def.frameHeight = 1440;
    GameHarness game(def);
    ASSERT_TRUE(game.launch());
    game.runner.advance(5);
    for (const char* key : {keys::windowWidth, keys::windowHeight, keys::windowX, keys::windowY, keys::windowMaximised,
                            keys::windowFullscreen}) {
        // Asks for the entry's state because a getter's fallback would look the same as a stored
        // default.
        EXPECT_EQ(game.store.inspect(key, StoredType::Int).state, StoredEntry::State::Absent) << key;
    }
}

}  // namespace
}  // namespace testing
}  // namespace tolvane
