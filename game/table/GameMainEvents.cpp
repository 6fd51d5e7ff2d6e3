// The table's reaction to what its session reports: each event of the round
// is drawn, voiced and animated exactly once, whoever caused it (the human's
// buttons, the clock, a computer seat, hosting). The session has already
// journalled and stored it.
#include <nlohmann/json.hpp>

#include "AIUtil.h"
#include "audio/AudioUtil.h"
#include "base/Log.h"
#include "profile/ProfileKeys.h"
#include "store/SharedStore.h"
#include "table/GameMain.h"
#include "ui/TableNodes.h"
#include "widgets/Sprite.h"

using namespace tolvane;

namespace tolvane::game {

using namespace table_nodes;

namespace {

// Indexed by the bid itself, 0 for no bid up to 3, so the order must stay and a bid outside 0 to 3
// must not get here.
constexpr const char* kBidPictures[4] = {"score_fold.png", "score_one.png", "score_two.png", "score_three.png"};

void showLabel(Sprite* label, const char* picture) {
    if (!label) return;
    label->setTexture(picture);
    label->setVisible(true);
}

}  // namespace

// Draws the events in the order they are listed, then moves the turn on, and only then does the
// work that depends on the new turn. A replay comes through here too, but leaves the stored hint
// state alone.
void GameMain::sessionUpdated(const SessionUpdate& update) {
    if (update.byComputer && !isReplay()) {
        // A computer turn ends the human's hint sequence.
        sharedStore().setBool(keys::hintStarted, false);
        sharedStore().setInt(keys::hintTarget, 0);
    }
    // Points into update.events, so it is good for this call only. If an update holds several
    // plays, just the last one gets afterPlay.
    const TableEvent* lastPlay = nullptr;
    for (const TableEvent& shown : update.events) {
        const RoundEvent& event = shown.event;
        switch (event.kind) {
            case RoundEvent::Kind::Dealt: fenpai(); break;
            case RoundEvent::Kind::BiddingOpened: displayPersonPoker(); break;
            case RoundEvent::Kind::Bid:
                // A bid of 0 leaves the shown score as it is but is still voiced and labelled. A
                // bid of 2 from seat 1 updates the score and puts score_two.png on that seat's
                // label.
                if (event.bid > 0) updateScore(event.score);
                AudioUtil::soundQDZ(event.bid, round().person(event.seat).sex);
                showLabel(nodes_.passLabels[event.seat], kBidPictures[event.bid]);
                break;
            case RoundEvent::Kind::LandlordSet:
                // Calling and robbing bid no score: the base shows once a landlord is known.
                updateScore(round().score());
                setDZ(event.seat);
                break;
            case RoundEvent::Kind::Played:
                played(shown);
                lastPlay = &shown;
                break;
            case RoundEvent::Kind::Passed: passed(shown); break;
            // The delay leaves the finished trick's tags readable for one more second.
            case RoundEvent::Kind::TrickReset: scheduleOnceOn("hideTag", &GameMain::hideTag, 1.0f); break;
            case RoundEvent::Kind::TimedOut:
                if (Node* clock = nodes_.clock) clock->setScale(1);
                break;
            // The settlement is dereferenced without a test, so the round must have one by the
            // time it reports Over.
            case RoundEvent::Kind::Over: gameOver(*round().settlement()); break;
            case RoundEvent::Kind::Called:
            case RoundEvent::Kind::Robbed:
            case RoundEvent::Kind::ThrownIn:
            case RoundEvent::Kind::Doubled:
            case RoundEvent::Kind::Shown: showDecision(event); break;
        }
    }
    // A negative seat means there is no turn to hand over. When play begins, the hands are redrawn
    // before the turn is shown.
    if (update.turnSeat >= 0) {
        if (update.playBegins) displayPersonPoker();
        toPerson(update.turnSeat, update.playBegins);
    }
    // The passer's cards are drawn once the turn has moved on, as they always were.
    for (const TableEvent& shown : update.events) {
        if (shown.event.kind == RoundEvent::Kind::Passed) displayPersonPoker(shown.event.seat);
    }
    if (lastPlay) afterPlay(*lastPlay);
    if (isReplay()) refreshReplayControls();
}

void GameMain::played(const TableEvent& shown) {
    const RoundEvent& event = shown.event;
    const int seat = event.seat;
    if (event.playSource == PlaySource::Computer) playAvatar(seat, "chupai");
    AudioUtil::soundCard(event.type, event.value, round().person(seat).sex, event.cardsLeft);
    cardAnim(event.type, shown.surprise);
    updateMultiple(event.type);
    // A play from the button waits 0.3 seconds for its redraw; plays from other sources are
    // redrawn at once.
    if (event.playSource == PlaySource::Button) {
        // The hand's indices no longer match its sprites until the redraw.
        handTouchable = false;
        // updatePoker also makes the hand touchable again, so without this call the human could
        // not pick cards any more.
        scheduleOnceOn("updatePoker", &GameMain::updatePoker, 0.3f);
    } else {
        displayPersonPoker(seat);
    }
}

void GameMain::passed(const TableEvent& shown) {
    const RoundEvent& event = shown.event;
    const int seat = event.seat;
    // A computer seat's overruled play had already shown its playing gesture.
    if (isOverride(event.passSource)) playAvatar(seat, "chupai");
    // One pass can make both computer seats gesture, not just the seat that passed.
    for (const int gesturing : {kLeftSeat, kRightSeat}) {
        if (shown.passGestures[gesturing]) playAvatar(gesturing, "buchu");
    }
    AudioUtil::soundBuYao(round().person(seat).sex);
    showLabel(nodes_.passLabels[seat], "text_buchu.png");
}

void GameMain::afterPlay(const TableEvent& shown) {
    soundLast(shown.event.cardsLeft, round().person(shown.event.seat).sex);
    updateJPQ(jpqOn);
    if (shown.startsRapidMusic && !isReplay()) AudioUtil::playMusic("game_bg_rapid", false);
}

void GameMain::seatRound(const Round& round) {
    // The session must take the round first, since showSeatedRound draws from the round it then
    // finds there.
    session_->seatRound(round, computerLevel());
    showSeatedRound();
}

// Rebuilds the table from the round's present state without replaying its events, both for a newly
// seated round and for a resumed one. Selection, drag and touch are cleared first, as they are
// indices into the hand shown before.
void GameMain::showSeatedRound() {
    selected.fill(false);
    dragIndices.clear();
    touchIndex = -1;
    updateScore(round().score());
    showMultiple();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (Node* label = nodes_.passLabels[seat]) label->setVisible(false);
    }
    // Removed in any case, so that no crown stays with an earlier landlord and none is added
    // twice.
    removeChildByName(kCrown);
    if (round().isLandlordDecided()) placeCrown(round().landlord());
    showAvatarsAtRest();
    redrawTable(false);
    placeBottomCards();
    updateJPQ(jpqOn);
    // In a finished round or during the deal no seat has to act, so no turn is shown.
    if (round().isOver() || round().phase() == Phase::Dealing) return;
    toPerson(round().seatToAct());
}

bool GameMain::resumeSavedRound() {
    if (!resumed_) return false;
    // The saved round is moved out and cleared before it is tried, so it gets one attempt: after a
    // failure, the next call returns false straight away.
    const SavedRound saved = std::move(*resumed_);
    resumed_.reset();
    if (!session_->resume(saved, computerLevel(), turnSeconds())) return false;
    // With exceptions turned off, unreadable text gives a value that is not an object, and the
    // round resumes without the counter.
    const nlohmann::json extra = nlohmann::json::parse(session_->tableExtras(), nullptr, false);
    if (extra.is_object() && extra.value("counter", false)) showCounter();
    log("table: the round left in progress resumes where it stood");
    // afterPlay starts this music only at the play that brings it on, so a round saved after that
    // point has to start it again here.
    if (session_->cues().shown().rapidMusic) AudioUtil::playMusic("game_bg_rapid", false);
    handTouchable = true;
    showSeatedRound();
    return true;
}

}  // namespace tolvane::game
