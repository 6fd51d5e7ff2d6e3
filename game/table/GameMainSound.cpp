// The last-cards warning: 0.8 s after a play leaves one or two cards, so it
// follows the play's own voice line. Scheduled on the table, it pauses with it.
#include "audio/AudioUtil.h"
#include "table/GameMain.h"

namespace tolvane::game {

void GameMain::soundLast(int count, int sex) {
    if (count == 1) {
        scheduleOnceOn(sex == 0 ? "pokerLast1M" : "pokerLast1W",
                       sex == 0 ? &GameMain::pokerLast1M : &GameMain::pokerLast1W, 0.8f);
    } else if (count == 2) {
        scheduleOnceOn(sex == 0 ? "pokerLast2M" : "pokerLast2W",
                       sex == 0 ? &GameMain::pokerLast2M : &GameMain::pokerLast2W, 0.8f);
    }
}

void GameMain::pokerLast1M(float) {
    unschedule("pokerLast1M");
    AudioUtil::soundLast(1, 0);
}

void GameMain::pokerLast1W(float) {
    unschedule("pokerLast1W");
    AudioUtil::soundLast(1, 1);
}

void GameMain::pokerLast2M(float) {
    unschedule("pokerLast2M");
    AudioUtil::soundLast(2, 0);
}

void GameMain::pokerLast2W(float) {
    unschedule("pokerLast2W");
    AudioUtil::soundLast(2, 1);
}

}  // namespace tolvane::game
