// The table's reaction to the round's events: each event is drawn, voiced,
// animated and written to the journal exactly once, whoever caused it (the
// human's buttons, the clock, a computer seat), and the round in progress is
// saved after every verb so a closed window or a crash resumes it.
#include <nlohmann/json.hpp>

#include "AIUtil.h"
#include "RoundSave.h"
#include "audio/AudioUtil.h"
#include "base/Log.h"
#include "journal/RoundJournal.h"
#include "profile/ProfileKeys.h"
#include "store/SharedStore.h"
#include "table/GameMain.h"
#include "ui/TableNodes.h"
#include "widgets/Sprite.h"

using namespace tolvane;

namespace tolvane::game {

using namespace table_nodes;

namespace {

constexpr const char* kBidPictures[4] = {"score_fold.png", "score_one.png", "score_two.png", "score_three.png"};

const char* journalName(PlaySource source) {
    switch (source) {
        case PlaySource::Button: return "button";
        case PlaySource::Computer: return "computer";
        case PlaySource::Timeout: return "timeout";
    }
    return "button";
}

const char* journalName(PassSource source) {
    if (isOverride(source)) return "override";
    switch (source) {
        case PassSource::Hint: return "hint";
        case PassSource::Timeout: return "timeout";
        case PassSource::Computer: return "computer";
        default: return "button";
    }
}

void showLabel(Sprite* label, const char* picture) {
    if (!label) return;
    label->setTexture(picture);
    label->setVisible(true);
}

}  // namespace

void GameMain::react(const RoundEvents& events) {
    if (events.empty()) return;
    history_.record(round_, events);
    bool playBegins = false;
    const RoundEvent* lastPlay = nullptr;
    for (const RoundEvent& event : events) {
        switch (event.kind) {
            case RoundEvent::Kind::Dealt: fenpai(); break;
            case RoundEvent::Kind::Bid:
                if (event.bid > 0) updateScore(event.score);
                RoundJournal::bid(event.seat, event.bid, event.score);
                AudioUtil::soundQDZ(event.bid, round_.person(event.seat).sex);
                showLabel(nodes_.passLabels[event.seat], kBidPictures[event.bid]);
                break;
            case RoundEvent::Kind::LandlordSet:
                setDZ(event.seat);
                playBegins = true;
                break;
            case RoundEvent::Kind::Played:
                played(event);
                lastPlay = &event;
                break;
            case RoundEvent::Kind::Passed: passed(event); break;
            case RoundEvent::Kind::TrickReset: scheduleOnceOn("hideTag", &GameMain::hideTag, 1.0f); break;
            case RoundEvent::Kind::TimedOut:
                if (Node* clock = nodes_.clock) clock->setScale(1);
                break;
            case RoundEvent::Kind::Over: gameOver(*round_.settlement()); break;
        }
    }
    const RoundEvent::Kind last = events.back().kind;
    if (last != RoundEvent::Kind::Dealt && !round_.isOver()) {
        if (playBegins) displayPersonPoker();
        toPerson(round_.seatToAct(), playBegins);
    }
    // The passer's cards are drawn once the turn has moved on, as they always were.
    for (const RoundEvent& event : events) {
        if (event.kind == RoundEvent::Kind::Passed) displayPersonPoker(event.seat);
    }
    if (lastPlay) afterPlay(*lastPlay);
    saveRound();
}

void GameMain::played(const RoundEvent& event) {
    const int seat = event.seat;
    const Card& card = round_.person(seat).playedCard;
    if (event.playSource == PlaySource::Computer) playAvatar(seat, "chupai");
    AudioUtil::soundCard(event.type, event.value, round_.person(seat).sex, event.cardsLeft);
    cardAnim(event.type);
    updateMultiple(event.type);
    RoundJournal::play(seat, card.pokes, event.type, event.value, event.multiple, journalName(event.playSource));
    if (event.playSource == PlaySource::Button) {
        // The hand's indices no longer match its sprites until the redraw.
        handTouchable = false;
        scheduleOnceOn("updatePoker", &GameMain::updatePoker, 0.3f);
    } else {
        displayPersonPoker(seat);
    }
}

void GameMain::passed(const RoundEvent& event) {
    const int seat = event.seat;
    // A computer seat's overruled play had already shown its playing gesture.
    if (isOverride(event.passSource)) playAvatar(seat, "chupai");
    for (const int gesturing : {kLeftSeat, kRightSeat}) {
        if (event.passGestures[gesturing]) playAvatar(gesturing, "buchu");
    }
    AudioUtil::soundBuYao(round_.person(seat).sex);
    showLabel(nodes_.passLabels[seat], "text_buchu.png");
    RoundJournal::pass(seat, journalName(event.passSource));
}

void GameMain::afterPlay(const RoundEvent& event) {
    soundLast(event.cardsLeft, round_.person(event.seat).sex);
    updateJPQ(jpqOn);
    if (event.startsRapidMusic) AudioUtil::playMusic("game_bg_rapid", false);
}

void GameMain::saveRound() {
    // Kept only for a restart: a profile in memory (a headless run without --profile) has none.
    if (round_.isOver() || round_.phase() == Phase::Dealing || !sharedStore().isDurable()) return;
    const std::string table = std::string("{\"counter\":") + (jpqOn ? "true" : "false") + "}";
    sharedStore().setString(keys::roundInProgress, game::saveRound(round_, table));
    showSavingState();
}

void GameMain::seatRound(const Round& round) {
    round_ = round;
    // What was played before the round was saved is not known again: the expert deals it as unseen.
    history_.clear();
    beginComputerRound();
    selected.fill(false);
    dragIndices.clear();
    touchIndex = -1;
    updateScore(round_.score());
    showMultiple();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (Node* label = nodes_.passLabels[seat]) label->setVisible(false);
    }
    removeChildByName(kCrown);
    if (round_.isLandlordDecided()) placeCrown(round_.landlord());
    showAvatarsAtRest();
    redrawTable(false);
    placeBottomCards();
    updateJPQ(jpqOn);
    if (round_.isOver() || round_.phase() == Phase::Dealing) return;
    if (!isScheduled("updateClock")) {
        schedule(
            "updateClock", [this](float dt) { updateClock(dt); }, 1.0f);
    }
    toPerson(round_.seatToAct());
}

bool GameMain::resumeSavedRound() {
    if (!resumed_) return false;
    const SavedRound saved = std::move(*resumed_);
    resumed_.reset();
    const nlohmann::json extra = nlohmann::json::parse(saved.extraJson, nullptr, false);
    if (extra.is_object() && extra.value("counter", false)) showCounter();
    RoundJournal::resume(saved.round);
    log("table: the round left in progress resumes where it stood");
    if (saved.round.flags().rapidMusic) AudioUtil::playMusic("game_bg_rapid", false);
    handTouchable = true;
    seatRound(saved.round);
    saveRound();
    return true;
}

}  // namespace tolvane::game
