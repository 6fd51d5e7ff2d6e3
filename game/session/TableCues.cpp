#include "TableCues.h"

#include "Card.h"

namespace tolvane::game {

namespace {

// The combinations whose animation has the computer seats look surprised when the human plays them.
bool isSurprising(int type) {
    return type == TYPE_PLANE || type == TYPE_PLANE_2 || type == TYPE_BOMB || type == TYPE_ROCKET;
}

bool isMove(RoundEvent::Kind kind) {
    return kind == RoundEvent::Kind::Bid || kind == RoundEvent::Kind::Played || kind == RoundEvent::Kind::Passed;
}

}  // namespace

std::vector<TableEvent> TableCues::annotate(const RoundEvents& events) {
    // A computer seat acting makes the human's play no longer the latest thing that happened.
    if (!events.empty() && events.front().seat != kHumanSeat && isMove(events.front().kind)) humanPlayed_ = false;
    std::vector<TableEvent> out;
    out.reserve(events.size());
    for (const RoundEvent& event : events) {
        TableEvent& shown = out.emplace_back();
        shown.event = event;
        switch (event.kind) {
            case RoundEvent::Kind::Dealt: rapidMusic_ = false; break;
            case RoundEvent::Kind::Played:
                if (event.seat == kHumanSeat && event.playSource == PlaySource::Button) humanPlayed_ = true;
                // The surprise uses the human's play up; a straight leaves it for a bomb later in the trick.
                if (humanPlayed_ && isSurprising(event.type)) {
                    shown.surprise = true;
                    humanPlayed_ = false;
                }
                if ((event.cardsLeft == 1 || event.cardsLeft == 2) && !rapidMusic_) {
                    rapidMusic_ = true;
                    shown.startsRapidMusic = true;
                }
                break;
            case RoundEvent::Kind::Passed:
                // A computer seat that found nothing shows it; a pass its rules made out of a play does not.
                if (event.seat != kHumanSeat && event.passSource == PassSource::Computer)
                    shown.passGestures[event.seat] = true;
                break;
            default: break;
        }
    }
    return out;
}

journal::ShownFlags TableCues::shown() const {
    journal::ShownFlags flags;
    flags.humanPlayed = humanPlayed_;
    flags.rapidMusic = rapidMusic_;
    return flags;
}

}  // namespace tolvane::game
