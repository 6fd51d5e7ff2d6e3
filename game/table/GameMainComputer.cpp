// The computer seats' turns: 3 seconds into its turn a seat makes its move (a bid, a play, or a pass
// it chose or a rule made out of a play) and hands it to the round; the table then reacts to what
// happened. A standard seat asks the computer driver at that moment; an expert seat's search starts
// on a worker when its turn starts and its move is taken when the 3 seconds are up (looked for again
// on each frame in the rare case it is still thinking, so no frame waits for it).
#include "ComputerDriver.h"
#include "base/Log.h"
#include "journal/RoundJournal.h"
#include "profile/ProfileKeys.h"
#include "store/SharedStore.h"
#include "table/ExpertTurn.h"
#include "table/GameMain.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

GameMain::ComputerSeatsDef gComputerSeats;

}  // namespace

void GameMain::setComputerSeats(ComputerSeatsDef def) { gComputerSeats = def; }

int GameMain::computerLevel() {
    return gComputerSeats.level.value_or(sharedStore().getInt(keys::aiLevel, keys::aiLevelStandard));
}

void GameMain::beginComputerRound() {
    expertTurn_.reset();
    roundLevel_ = computerLevel();
}

void GameMain::startExpertTurn(int seat) {
    if (roundLevel_ != keys::aiLevelExpert || round_.phase() != Phase::Playing || round_.seatToAct() != seat) return;
    // Keyed by what every seat knows (the run's seed, the round's number); the search adds the seat and
    // the decision's index. Never by the deal, which would let hidden cards steer the sampling.
    expert::ExpertDef def;
    def.seed = gComputerSeats.runSeed;
    def.round = static_cast<uint64_t>(RoundJournal::round());
    expertTurn_ = std::make_unique<ExpertTurn>(expert::seatView(round_, seat, history_), def);
}

void GameMain::PersonAI1(float) { personAI(kRightSeat); }
void GameMain::PersonAI2(float) { personAI(kLeftSeat); }

void GameMain::personAI(int seat) {
    unschedule(seat == kRightSeat ? "PersonAI1" : "PersonAI2");
    const bool expertSeat = expertTurn_ && expertTurn_->seat() == seat;
    if (expertSeat && !expertTurn_->isReady() && !gComputerSeats.waitForExpert) {
        schedulePersonAI(seat, 0.0f);  // looked for again on the next frame
        return;
    }
    log(seat == kRightSeat ? "人1" : "人2");
    // A computer turn ends the human's hint sequence.
    sharedStore().setBool(keys::hintStarted, false);
    sharedStore().setInt(keys::hintTarget, 0);
    if (round_.seatToAct() != seat || round_.isOver() || round_.phase() == Phase::Dealing) return;
    if (expertSeat) {
        const ComputerMove move = expertTurn_->take();
        expertTurn_.reset();
        react(applyComputerMove(round_, seat, move));
        return;
    }
    react(applyComputerMove(round_, seat, standardMove(round_, seat)));
}

}  // namespace tolvane::game
