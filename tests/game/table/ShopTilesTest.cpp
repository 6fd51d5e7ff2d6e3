// The coin shop's tiles on the table: each opens what it names (the daily
// wheel unless today's is taken, the free-coin video when one may be
// watched, the login calendar always), in place of the shop; a tile that
// cannot says why in a toast on the shop, which stays open.
#include <gtest/gtest.h>

#include <functional>

#include "TableScenario.h"
#include "dialogs/GameLogin.h"
#include "dialogs/GameShop.h"
#include "ui/ShownScreens.h"
#include "ui/Toast.h"
#include "widgets/LayoutLoader.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

using namespace table_nodes;

enum class Opens { Login, Video, Toast };

struct TileCase {
    const char* what;
    const char* tile;
    std::function<void(KeyValueStore&)> arrange;  // the profile before the table is entered
    AdReadiness ads;
    Opens opens;
    const char* toastStart;  // Toast: the toast's text starts so
};

void wheelState(KeyValueStore& store, bool spun, bool collected) {
    store.setBool(keys::loginReceived, spun);
    store.setBool(keys::loginCollected, collected);
}

// The day's free-coin videos: the next one's ordinal, counted today; cooling with a deadline 10 min ahead.
void freeVideos(KeyValueStore& store, int nextOrdinal, bool cooling) {
    store.setDouble(keys::fiveVideoStamp, static_cast<double>(kSomeMorning));
    store.setInt(keys::fiveVideo, nextOrdinal);
    store.setBool(keys::cooldownRunning, cooling);
    store.setInt(keys::cooldownDeadline, static_cast<int>(static_cast<uint32_t>(kSomeMorning * 1000 + 600000)));
}

const TileCase kTiles[] = {
    {"the wheel opens while today's is not spun", "Tile_1", [](auto& s) { wheelState(s, false, false); },
     AdReadiness::Ready, Opens::Login, nullptr},
    {"the wheel opens while its coins wait to be collected", "Tile_1", [](auto& s) { wheelState(s, true, false); },
     AdReadiness::Ready, Opens::Login, nullptr},
    {"today's wheel taken: a toast", "Tile_1", [](auto& s) { wheelState(s, true, true); }, AdReadiness::Ready,
     Opens::Toast, "今天的转盘已经转过了"},
    {"the free-coin video plays when one may be watched", "Tile_2", [](auto& s) { freeVideos(s, 2, false); },
     AdReadiness::Ready, Opens::Video, nullptr},
    {"no video ready: a toast", "Tile_2", [](auto& s) { freeVideos(s, 2, false); }, AdReadiness::None, Opens::Toast,
     "没有视频可以观看"},
    {"the free-coin cooldown running: a toast with the time left", "Tile_2", [](auto& s) { freeVideos(s, 2, true); },
     AdReadiness::Ready, Opens::Toast, "免费金币还在冷却，10 分钟后再来"},
    {"the day's five videos watched: a toast", "Tile_2", [](auto& s) { freeVideos(s, 6, false); }, AdReadiness::Ready,
     Opens::Toast, "已经达到观看上限"},
    {"the login calendar opens even with today's wheel taken", "Tile_3", [](auto& s) { wheelState(s, true, true); },
     AdReadiness::Ready, Opens::Login, nullptr},
};

TEST(ShopTiles, EachOpensWhatItNamesOrSaysWhyNotAndTheShopStays) {
    for (const TileCase& c : kTiles) {
        SCOPED_TRACE(c.what);
        GameDef def = tableGame();
        def.services.readiness = c.ads;
        GameHarness game(def);
        c.arrange(game.store);
        GameMain* table = enterTable(game);
        ASSERT_NE(table, nullptr);
        holdComputers(*table);
        ASSERT_TRUE(game.tap(findByName<Button>(table->getChildByName(kBottomBarLayout), kShopButton)));
        game.runner.advance(1.1);  // the pop-in has ended
        GameShop* shop = shownScreen<GameShop>();
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(game.tap(findByName<Button>(shop, c.tile)));

        GameShop* after = shownScreen<GameShop>();
        if (c.opens == Opens::Toast) {
            ASSERT_EQ(after, shop) << "the shop stays open";
            const Toast* toast = Toast::shownOn(*shop);
            ASSERT_NE(toast, nullptr);
            EXPECT_EQ(toast->text().rfind(c.toastStart, 0), 0u) << toast->text();
            EXPECT_GT(toast->localZOrder(), shop->getChildByName("GameShop")->localZOrder()) << "drawn over the panel";
            EXPECT_EQ(GameLogin::shown(), nullptr);
            EXPECT_EQ(currentPresentation().kind, Presentation::Kind::None);
            continue;
        }
        EXPECT_EQ(after, nullptr) << "what the tile opens takes the shop's place";
        if (c.opens == Opens::Login) {
            ASSERT_NE(GameLogin::shown(), nullptr);
            EXPECT_EQ(GameLogin::shown()->parent(), table);
            EXPECT_EQ(GameLogin::shown()->state(), GameLogin::storedState());
            EXPECT_TRUE(table->isPaused()) << "held as the daily button holds it";
        } else {
            EXPECT_EQ(currentPresentation().kind, Presentation::Kind::RewardedClip);
            EXPECT_EQ(game.store.getInt(keys::fiveVideo), 3) << "counted as the free-coin button counts";
        }
    }
}

}  // namespace
}  // namespace tolvane::testing
