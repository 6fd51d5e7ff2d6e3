// The computer seats' turns: 3 seconds into its turn a seat asks the computer
// driver for its move (a bid, a play, or a pass it chose or a rule made out of
// a play) and hands it to the round; the table then reacts to what happened.
#include "ComputerDriver.h"
#include "base/Log.h"
#include "profile/ProfileKeys.h"
#include "store/SharedStore.h"
#include "table/GameMain.h"

using namespace tolvane;
using namespace tolvane::game;

void GameMain::PersonAI1(float) { personAI(kRightSeat); }
void GameMain::PersonAI2(float) { personAI(kLeftSeat); }

void GameMain::personAI(int seat) {
    log(seat == kRightSeat ? "人1" : "人2");
    unschedule(seat == kRightSeat ? "PersonAI1" : "PersonAI2");
    // A computer turn ends the human's hint sequence.
    sharedStore().setBool(keys::hintStarted, false);
    sharedStore().setInt(keys::hintTarget, 0);
    if (round_.seatToAct() != seat || round_.isOver() || round_.phase() == Phase::Dealing) return;
    react(applyComputerMove(round_, seat, standardMove(round_, seat)));
}
