// The autoplay in a window, where a rewarded clip plays in real time: low on
// coins, it watches the clip to its end and is paid, instead of closing it at
// once (which forfeits the reward) and asking for another forever.
#include <gtest/gtest.h>

#include "AutoplayRun.h"

namespace tolvane::testing {
namespace {

TEST(AutoplayClips, AClipThatTakesTimeIsWatchedToItsEndAndPaysBeforeTheRoundsPlayOn) {
    AutoplayRunDef def;
    def.seed = 4;
    def.rounds = 1;
    def.human = AutoplayDef::Human::Buttons;
    def.coins = 150;  // below a round's minimum, with no wheel to fill it: the low-balance notice and its video first
    def.wheelTakenToday = true;
    def.clipSec = 15;
    const AutoplayRecord run = playAutoplayRun(def);
    ASSERT_TRUE(run.launched);
    EXPECT_TRUE(run.finished) << run.journal;
    const auto reward = run.journal.find("\"source\":\"reward\"");
    ASSERT_NE(reward, std::string::npos) << run.journal;
    EXPECT_LT(reward, run.journal.find("\"event\":\"deal\"")) << "paid before the first deal";
}

}  // namespace
}  // namespace tolvane::testing
