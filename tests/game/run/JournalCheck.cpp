/*
 * Replays a journal of JSON lines against its own model of the round and records where the two
 * disagree. read parses a line, checks its round number and hands its fields to the handler for
 * that event; the handlers compare them with round_ and then move round_ on. Most handlers carry
 * on after a fault, so one bad line does not hide later ones, and return early only when no round
 * is in the right phase. Points travel from onOver through owedPoints_ to the coins line that pays
 * them. Lines must arrive in journal order, with finish called last, because it reports an open
 * round or a missing payment.
 */
#include "JournalCheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "AIUtil.h"

using namespace tolvane::game;

namespace {

using nlohmann::json;

// Limits the stored messages only; faultCount goes on counting past it, so a badly broken journal
// cannot fill the report.
constexpr std::size_t kFaultsKept = 20;
constexpr int kCoinsPerPoint = 5;
// Three hands of 17 and 3 bottom cards make the 54 codes.
constexpr int kDealtCards = 17;

std::string listText(const std::vector<int>& codes) {
    std::string text = "[";
    for (std::size_t i = 0; i < codes.size(); ++i) text += (i ? "," : "") + std::to_string(codes[i]);
    return text + "]";
}

// Strict descent also rules out a repeated code, so [9,9] fails. An empty list passes, which is
// why onPlay tests for one separately.
bool isDescendingCodes(const std::vector<int>& codes) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] < 0 || codes[i] > 53) return false;
        if (i > 0 && codes[i - 1] <= codes[i]) return false;
    }
    return true;
}

// The settlement's points: the landlord +-2t, each farmer -+t.
std::array<int, 3> settledPoints(int landlord, bool landlordWon, int t) {
    std::array<int, 3> points{};
    for (int seat = 0; seat < 3; ++seat) {
        // With t = 6 and landlord 0 losing, the result is {-12, 6, 6}; a win turns every sign
        // round.
        const int size = seat == landlord ? 2 * t : t;
        // A farmer wins exactly when the landlord does not, so comparing the two booleans serves
        // both sides.
        const bool won = (seat == landlord) == landlordWon;
        points[seat] = won ? size : -size;
    }
    return points;
}

// Takes 64 bits so that balance plus payment cannot overflow before it is clamped. A balance of 10
// with 6 points lost gives 10 - 30 = -20, which becomes 0.
int64_t clampedBalance(int64_t value) { return std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()); }

}  // namespace

std::string JournalReport::faultText() const {
    std::string text;
    for (const std::string& line : faults) text += line + "\n";
    // With 25 faults the first 20 are printed, followed by "... and 5 more".
    if (faultCount > static_cast<int>(faults.size())) {
        text += "... and " + std::to_string(faultCount - static_cast<int>(faults.size())) + " more\n";
    }
    return text;
}

void JournalCheck::fault(const std::string& what) {
    ++report_.faultCount;
    if (report_.faults.size() < kFaultsKept)
        report_.faults.push_back("line " + std::to_string(lineNumber_) + ": " + what);
}

// A parse error, a missing key or a value of the wrong type throws and becomes one fault for the
// line. State changed before the throw stays changed, and the next line is read as usual.
void JournalCheck::read(std::string_view line) {
    ++lineNumber_;
    ++report_.lines;
    json event;
    try {
        event = json::parse(line);
        const std::string name = event.at("event").get<std::string>();
        const int round = event.at("round").get<int>();
        if (lineNumber_ == 1 && (name != "coins" || event.value("source", "") != "start")) {
            fault("the journal does not open with the start balance");
        }
        // lastRound_ starts at 0, so the opening coins line carries round 0. After round 2, a deal
        // must carry 3, or 2 again if a redeal line came before it; any other event must carry 2.
        if (round != lastRound_ + (name == "deal" && !redealing_ ? 1 : 0)) {
            fault(name + " carries round " + std::to_string(round) + " after " + std::to_string(lastRound_) + " deals");
        }
        // The handlers index three-element arrays with this number unchecked, so a bad seat has to
        // throw here, before any of them runs. The catch below turns it into a fault.
        auto seat = [&event] {
            const int s = event.at("seat").get<int>();
            if (s < 0 || s > 2) throw std::out_of_range("seat " + std::to_string(s));
            return s;
        };
        if (name == "coins") {
            onCoins(event.at("balance").get<int>(), event.at("source").get<std::string>());
        } else if (name == "table") {
            // Hosting belongs to a table: a new one starts without it.
            hosting_ = false;
            ++report_.tables;
            if (round_ && !round_->over)
                fault("a new table while round " + std::to_string(round_->number) + " is open");
        } else if (name == "deal") {
            // Set before onDeal, which copies it into the new round. The journal's number is taken
            // even when it was wrong, so the lines after it are measured against the same number.
            lastRound_ = round;
            onDeal(event.at("hands").get<std::vector<std::vector<int>>>(), event.at("bottom").get<std::vector<int>>());
            // Has to follow onDeal, which replaces round_ with a fresh one and would wipe these
            // settings. A deal without rules keeps the defaults: plain bidding, no doubling and no
            // shown hand.
            if (event.contains("rules")) {
                const json& rules = event.at("rules");
                round_->rob = rules.at("bidding").get<std::string>() == "rob";
                round_->doubling = rules.at("doubling").get<bool>();
                round_->showCards = rules.at("showCards").get<bool>();
            }
            // A deal that names no clock keeps the default of 20, while one that does must say 0
            // or 40. Later checks only ask whether the value is 0.
            if (event.contains("clock")) {
                round_->clock = event.at("clock").get<int>();
                if (round_->clock != 0 && round_->clock != 40)
                    fault("a deal with a clock of " + event.at("clock").dump());
            }
        } else if (name == "call") {
            // A missing source reads as empty here and counts as the seat's own move; play and
            // pass lines use at() instead, so for them a missing source is a fault.
            checkSource(seat(), event.value("source", ""));
            onCall(seat(), event.at("call").get<bool>());
        } else if (name == "rob") {
            checkSource(seat(), event.value("source", ""));
            onRob(seat(), event.at("rob").get<bool>(), event.at("multiple").get<int>());
        } else if (name == "redeal") {
            onRedeal();
        } else if (name == "double") {
            checkSource(seat(), event.value("source", ""));
            onDouble(seat(), event.at("double").get<bool>());
        } else if (name == "show") {
            checkSource(seat(), event.value("source", ""));
            onShow(seat(), event.at("cards").get<std::vector<int>>(), event.at("multiple").get<int>());
        } else if (name == "hosting") {
            const std::string cause = event.at("cause").get<std::string>();
            if (cause != "button" && cause != "timeouts") fault("hosting for an unknown cause " + cause);
            hosting_ = event.at("on").get<bool>();
        } else if (name == "seat") {
            onSeat(seat(), event.at("player").get<std::string>(),
                   event.contains("name") && event.at("name").is_string(), event.value("cause", ""));
        } else if (name == "bid") {
            checkSource(seat(), event.value("source", ""));
            onBid(seat(), event.at("bid").get<int>(), event.at("score").get<int>());
        } else if (name == "landlord") {
            onLandlord(seat(), event.at("score").get<int>(), event.at("hand").get<std::vector<int>>());
        } else if (name == "play") {
            checkSource(seat(), event.at("source").get<std::string>());
            onPlay(seat(), event.at("cards").get<std::vector<int>>(), event.at("type").get<int>(),
                   event.at("value").get<int>(), event.at("multiple").get<int>());
        } else if (name == "pass") {
            checkSource(seat(), event.at("source").get<std::string>());
            onPass(seat());
        } else if (name == "over") {
            // Kept optional so that onOver can tell absent factors from factors that are all 1.
            std::optional<std::array<int, 3>> factors;
            if (event.contains("factors")) factors = event.at("factors").get<std::array<int, 3>>();
            onOver(event.at("winner").get<int>(), event.at("landlord").get<int>(), event.at("score").get<int>(),
                   event.at("multiple").get<int>(), event.at("spring").get<bool>(), event.at("antispring").get<bool>(),
                   event.at("points").get<std::array<int, 3>>(), factors);
        } else {
            fault("unknown event " + name);
        }
    } catch (const std::exception& error) {
        fault(std::string("not a journal line (") + error.what() + "): " + std::string(line.substr(0, 80)));
    }
}

// Seat 0 is the human's. Comparing hosted with hosting_ catches both mistakes: the human's own
// move while hosting is on, and a hosting move while it is off.
void JournalCheck::checkSource(int seat, const std::string& source) {
    const bool hosted = source == "hosting";
    if (seat != 0 && hosted) fault("a computer seat's move from hosting");
    if (seat == 0 && hosted != hosting_)
        fault(hosting_ ? "the human's own move while hosting plays" : "a move of hosting's while it is off");
    if (source == "timeout" && round_ && round_->clock == 0) fault("a timeout in a round with no clock");
}

// Only checks the line and changes no state. A standard seat without a cause is a fault too, since
// the empty default is not in the list.
void JournalCheck::onSeat(int seat, const std::string& player, bool named, const std::string& cause) {
    static const char* const kCauses[] = {"timeout", "malformed", "illegal", "exited"};
    if (seat != 1 && seat != 2) fault("a seat line for seat " + std::to_string(seat));
    if (player == "program") {
        if (!named) fault("a program seat without its name");
    } else if (player == "standard") {
        if (std::find(std::begin(kCauses), std::end(kCauses), cause) == std::end(kCauses))
            fault("a program's fault of an unknown cause " + cause);
    } else {
        fault("a seat played by " + player);
    }
}

void JournalCheck::onCoins(int balance, const std::string& source) {
    static const char* const kSources[] = {"start", "round", "reward", "purchase", "wheel"};
    if (std::find(std::begin(kSources), std::end(kSources), source) == std::end(kSources)) {
        fault("coins from an unknown source " + source);
    }
    if (balance < 0) fault("the balance is negative: " + std::to_string(balance));
    if (source == "round") {
        if (!owedPoints_) {
            fault("a round payment with no round to pay");
        } else {
            // With 100 coins and -6 points owed, the line must say 70. A balance not yet known
            // counts as 0.
            const int64_t expected = clampedBalance(balance_.value_or(0) + int64_t{kCoinsPerPoint} * *owedPoints_);
            if (balance != expected) {
                fault("the round paid to " + std::to_string(balance) + " instead of " + std::to_string(expected));
            }
            // Clearing the debt makes a second round payment for the same round a fault.
            owedPoints_.reset();
        }
    }
    // The journal's balance is adopted even after a fault, so a wrong payment is reported once and
    // the next one is worked out from the figure the journal gave.
    balance_ = balance;
    // lowestBalance starts at 0, and a minimum taken with that would never rise above it, so the
    // first line's balance replaces it outright.
    report_.lowestBalance = report_.lines == 1 ? balance : std::min(report_.lowestBalance, balance);
}

// A payment that would leave the balance as it is may be absent without a fault: 0 points, or a
// loss when the balance is already 0. The debt is dropped either way, so it is reported at most
// once.
void JournalCheck::settlePendingPayment() {
    if (!owedPoints_) return;
    const int64_t now = balance_.value_or(0);
    if (clampedBalance(now + int64_t{kCoinsPerPoint} * *owedPoints_) != now) {
        fault("round " + std::to_string(lastRound_) + " was never paid (" + std::to_string(*owedPoints_) + " points)");
    }
    owedPoints_.reset();
}

void JournalCheck::onDeal(const std::vector<std::vector<int>>& hands, const std::vector<int>& bottom) {
    // Reads the flag and clears it in one step, so a redeal excuses only the one deal that follows
    // it.
    const bool redeal = std::exchange(redealing_, false);
    if (round_ && !round_->over && !redeal)
        fault("round " + std::to_string(round_->number) + " was dealt again before it ended");
    // Must come before the new round is played, because onOver would overwrite the debt.
    settlePendingPayment();
    if (!redeal) ++report_.rounds;
    // Builds a new Round, so hands, bids, factors and the table all return to their defaults.
    round_.emplace();
    Round& r = *round_;
    r.number = lastRound_;
    r.bottom = bottom;
    std::array<int, 54> seen{};
    if (hands.size() != 3 || bottom.size() != 3) {
        fault("the deal has " + std::to_string(hands.size()) + " hands and " + std::to_string(bottom.size()) +
              " bottom cards");
    }
    for (std::size_t seat = 0; seat < hands.size() && seat < 3; ++seat) {
        if (hands[seat].size() != kDealtCards || !isDescendingCodes(hands[seat])) {
            fault("seat " + std::to_string(seat) + " was dealt " + listText(hands[seat]));
        }
        for (const int code : hands[seat]) {
            // An out-of-range code would index past both arrays; the hand it came in has already
            // been reported by the descending check.
            if (code < 0 || code > 53) continue;
            ++seen[code];
            r.hands[seat][code] = true;
        }
        r.handSizes[seat] = static_cast<int>(hands[seat].size());
    }
    for (const int code : bottom) {
        if (code >= 0 && code <= 53) ++seen[code];
    }
    // Catches lost cards (0 times) as well as repeated ones (2 or more) across the hands and the
    // bottom together.
    for (int code = 0; code < 54; ++code) {
        if (seen[code] != 1)
            fault("card " + std::to_string(code) + " was dealt " + std::to_string(seen[code]) + " times");
    }
}

void JournalCheck::onBid(int seat, int bid, int score) {
    if (!round_ || round_->landlord >= 0 || round_->rob) {
        fault("a bid outside the bidding");
        return;
    }
    Round& r = *round_;
    if (bid < 0 || bid > 3) fault("a bid of " + std::to_string(bid));
    // A bid of 0 leaves the score alone. Bids of 1, 0, 3 give scores of 1, 1, 3, while a 2 over a
    // score of 2 is a fault.
    if (bid > 0 && bid <= r.score)
        fault("a bid of " + std::to_string(bid) + " recorded over a score of " + std::to_string(r.score));
    r.score = std::max(r.score, bid);
    if (score != r.score)
        fault("seat " + std::to_string(seat) + "'s bid leaves the score " + std::to_string(score) + " instead of " +
              std::to_string(r.score));
}

void JournalCheck::onLandlord(int seat, int score, const std::vector<int>& hand) {
    if (!round_ || round_->landlord >= 0) {
        fault("a landlord outside the bidding");
        return;
    }
    Round& r = *round_;
    if (r.rob) {
        // toSpeak is also -1 before anybody has spoken, but holder is then -1 as well, so the seat
        // test still rejects a landlord at that point.
        if (seat != r.holder || r.toSpeak >= 0 || r.robbingBack) fault("a landlord before calling and robbing ended");
        if (score != 3) fault("a called landlord plays for 3, not " + std::to_string(score));
        r.score = 3;
    }
    if (score != r.score)
        fault("the landlord takes a score of " + std::to_string(score) + " after bids up to " +
              std::to_string(r.score));
    // The expected hand is built before the bottom cards are added to the seat's own; in the other
    // order they would appear twice. Sorting matches the descending order the journal uses.
    std::vector<int> expected = r.bottom;
    for (int code = 0; code < 54; ++code) {
        if (r.hands[seat][code]) expected.push_back(code);
    }
    std::sort(expected.begin(), expected.end(), std::greater<>());
    if (hand != expected) fault("the landlord holds " + listText(hand) + ", not its hand and the bottom cards");
    for (const int code : r.bottom) {
        if (code >= 0 && code <= 53) r.hands[seat][code] = true;
    }
    r.handSizes[seat] += static_cast<int>(r.bottom.size());
    r.landlord = seat;
    r.toAct = seat;
    // With landlord 1 the order is 2, 0, 1. onDouble takes seats off the front, and play may start
    // only when the list is empty.
    if (r.doubling) r.doublers = {(seat + 1) % 3, (seat + 2) % 3, seat};
    r.showPending = r.showCards;
}

// The first seat to say yes ends the calling, so a caller already set makes a further call a
// fault. While toSpeak is -1 any seat may open; after a no the turn goes to the next seat.
void JournalCheck::onCall(int seat, bool call) {
    if (!round_ || !round_->rob || round_->caller >= 0 || round_->landlord >= 0) {
        fault("a call outside the calling");
        return;
    }
    Round& r = *round_;
    if (r.toSpeak >= 0 && seat != r.toSpeak)
        fault("seat " + std::to_string(seat) + " calls in seat " + std::to_string(r.toSpeak) + "'s turn");
    if (!call) {
        r.declined[seat] = true;
        r.toSpeak = (seat + 1) % 3;
        r.thrownIn = r.declined[0] && r.declined[1] && r.declined[2];
        return;
    }
    r.caller = r.holder = seat;
    // Seats that declined to call get no chance to rob. If seat 0 declines and seat 1 calls, only
    // seat 2 is asked; if both others declined, toSpeak becomes -1 and the landlord line may
    // follow.
    for (int other = (seat + 1) % 3; other != seat; other = (other + 1) % 3) {
        if (!r.declined[other]) r.robbers.push_back(other);
    }
    r.toSpeak = r.robbers.empty() ? -1 : r.robbers.front();
}

// Each other seat in robbers speaks once, and if any of them robbed, the caller gets one last
// word. Say seat 1 calls, 2 robs and 0 declines: the multiple is 2 and seat 2 holds. If seat 1
// then robs back, the multiple is 4 and seat 1 holds.
void JournalCheck::onRob(int seat, bool rob, int multiple) {
    if (!round_ || !round_->rob || round_->caller < 0 || round_->toSpeak < 0) {
        fault("a rob outside the robbing");
        return;
    }
    Round& r = *round_;
    if (seat != r.toSpeak)
        fault("seat " + std::to_string(seat) + " robs in seat " + std::to_string(r.toSpeak) + "'s turn");
    if (rob) {
        r.multiple *= 2;
        r.holder = seat;
    }
    if (multiple != r.multiple) fault("a rob leaves the multiple " + std::to_string(multiple));
    if (r.robbingBack) {
        r.robbingBack = false;
        r.toSpeak = -1;
        return;
    }
    r.anyRobbed = r.anyRobbed || rob;
    // The list cannot be empty here: outside robbing back, toSpeak is 0 or more only while a
    // robber is left. The front goes even if the wrong seat spoke, which keeps the count of turns
    // in step.
    r.robbers.erase(r.robbers.begin());
    if (!r.robbers.empty()) {
        r.toSpeak = r.robbers.front();
    } else if (r.anyRobbed) {
        r.robbingBack = true;
        r.toSpeak = r.caller;
    } else {
        r.toSpeak = -1;
    }
}

void JournalCheck::onRedeal() {
    if (!round_ || !round_->thrownIn) fault("a redeal with a seat that called");
    // Set even after a fault, so the next deal is still expected to repeat the round number.
    redealing_ = true;
}

void JournalCheck::onDouble(int seat, bool doubled) {
    if (!round_ || round_->doublers.empty()) {
        fault("a double outside the doubling");
        return;
    }
    Round& r = *round_;
    if (seat != r.doublers.front())
        fault("seat " + std::to_string(seat) + " doubles in seat " + std::to_string(r.doublers.front()) + "'s turn");
    // The front seat is removed whoever spoke, so a choice out of turn cannot leave the list
    // waiting and bring a fault on every later play.
    r.doublers.erase(r.doublers.begin());
    r.factors[seat] = doubled ? 2 : 1;
}

void JournalCheck::onShow(int seat, const std::vector<int>& cards, int multiple) {
    // Showing is possible once, after the doubling and before the first play, since isSeatToAct
    // clears showPending.
    if (!round_ || !round_->showPending || seat != round_->landlord || !round_->doublers.empty()) {
        fault("a shown hand that is not the landlord's to show");
        return;
    }
    Round& r = *round_;
    r.showPending = false;
    r.multiple *= 2;
    if (multiple != r.multiple) fault("showing leaves the multiple " + std::to_string(multiple));
    std::vector<int> held;
    // Walking down from 53 yields the journal's descending order without a sort. The hand already
    // includes the bottom cards, which onLandlord added.
    for (int code = 53; code >= 0; --code) {
        if (r.hands[seat][code]) held.push_back(code);
    }
    if (cards != held) fault("the landlord shows " + listText(cards) + ", not its hand");
}

// Returns false only when no play is under way. A wrong turn or a move after an emptied hand is
// recorded, but the caller still applies the move.
bool JournalCheck::isSeatToAct(int seat, const char* what) {
    if (!round_ || round_->landlord < 0 || round_->over) {
        fault(std::string("a ") + what + " outside a round's play");
        return false;
    }
    if (!round_->doublers.empty()) fault(std::string("a ") + what + " before every seat chose to double or not");
    // A landlord that did not show its hand leaves no line: its first play says so.
    round_->showPending = false;
    if (round_->emptied >= 0)
        fault(std::string("a ") + what + " after seat " + std::to_string(round_->emptied) + " emptied its hand");
    if (seat != round_->toAct)
        fault(std::string("seat ") + std::to_string(seat) + " makes a " + what + " in seat " +
              std::to_string(round_->toAct) + "'s turn");
    return true;
}

void JournalCheck::onPlay(int seat, const std::vector<int>& cards, int type, int value, int multiple) {
    if (!isSeatToAct(seat, "play")) return;
    Round& r = *round_;
    ++report_.plays;
    Card play;
    play.owner = seat;
    play.pokes = cards;
    if (cards.empty() || !isDescendingCodes(cards)) fault("a play of " + listText(cards));
    for (const int code : cards) {
        if (code < 0 || code > 53 || !r.hands[seat][code]) {
            fault("seat " + std::to_string(seat) + " plays card " + std::to_string(code) + ", which it does not hold");
        }
    }
    // Works the type out from the cards themselves; the journal's type and value are only compared
    // with the result.
    const int realType = AIUtil::getPokeType(play.pokes.begin(), play.pokes.end());
    if (realType == TYPE_INVALID) fault(listText(cards) + " is no combination");
    if (type != realType)
        fault(listText(cards) + " is journaled as type " + std::to_string(type) + ", the rules say " +
              std::to_string(realType));
    if (realType != TYPE_INVALID && value != AIUtil::getPokeTypeValue(play.pokes, realType)) {
        fault(listText(cards) + " is journaled with value " + std::to_string(value));
    }
    // A pass leaves the table alone, so finding its own combination still there means that both
    // other seats passed since.
    const bool freeLead = r.table.pokes.empty() || r.table.owner == seat;
    if (!freeLead && !AIUtil::compare(&play, &r.table)) {
        fault(listText(cards) + " by seat " + std::to_string(seat) + " does not beat " + listText(r.table.pokes));
    }
    // Doubled before the comparison below, because the line carries the multiple after the play: a
    // bomb at 2 must be journaled with 4.
    if (realType == TYPE_BOMB || realType == TYPE_ROCKET) {
        r.multiple *= 2;
        ++report_.bombs;
    }
    if (multiple != r.multiple)
        fault("the multiple is " + std::to_string(multiple) + ", not " + std::to_string(r.multiple));
    for (const int code : cards) {
        // Clearing a card as it is counted means that a repeated or unheld card cannot lower the
        // hand size by mistake.
        if (code >= 0 && code <= 53 && r.hands[seat][code]) {
            r.hands[seat][code] = false;
            --r.handSizes[seat];
        }
    }
    ++r.plays[seat];
    // A faulted play takes the table too, so the next seat is measured against what the journal
    // says was played.
    r.table = play;
    if (r.handSizes[seat] == 0) r.emptied = seat;
    r.toAct = (seat + 1) % 3;
}

// The table and its owner stay as they are, which is how onPlay later recognises a free lead.
void JournalCheck::onPass(int seat) {
    if (!isSeatToAct(seat, "pass")) return;
    Round& r = *round_;
    ++report_.passes;
    if (r.table.pokes.empty() || r.table.owner == seat)
        fault("seat " + std::to_string(seat) + " passes on a free lead");
    r.toAct = (seat + 1) % 3;
}

void JournalCheck::onOver(int winner, int landlord, int score, int multiple, bool spring, bool antispring,
                          const std::array<int, 3>& points, const std::optional<std::array<int, 3>>& factors) {
    if (!round_ || round_->landlord < 0 || round_->over) {
        fault("a round's end outside a round's play");
        return;
    }
    Round& r = *round_;
    // Closed before the checks, so a round that ends with wrong figures is not also reported as
    // still open.
    r.over = true;
    if (r.emptied < 0) fault("the round ends with every hand still holding cards");
    if (winner != r.emptied)
        fault("seat " + std::to_string(winner) + " wins, but seat " + std::to_string(r.emptied) + " emptied its hand");
    if (landlord != r.landlord || score != r.score) fault("the round's end names another landlord or score");
    const bool landlordWon = r.emptied == r.landlord;
    bool farmersSilent = true;
    for (int seat = 0; seat < 3; ++seat) farmersSilent = farmersSilent && (seat == r.landlord || r.plays[seat] == 0);
    // A spring needs both farmers without a single play. The anti-spring needs a farmer's win with
    // the landlord having played just once, its opening lead.
    const bool expectSpring = landlordWon && farmersSilent;
    const bool expectAnti = !landlordWon && r.plays[r.landlord] == 1;
    if (spring != expectSpring || antispring != expectAnti) {
        fault(std::string("spring ") + (spring ? "true" : "false") + ", anti-spring " +
              (antispring ? "true" : "false") + " do not follow from the plays");
    }
    if (expectSpring || expectAnti) ++report_.springs;
    // r.multiple holds the robs, the shown hand and the bombs; the spring's doubling is added only
    // here, when all plays are known.
    const int expectedMultiple = r.multiple * (expectSpring || expectAnti ? 2 : 1);
    if (multiple != expectedMultiple) {
        fault("the round ends at multiple " + std::to_string(multiple) + ", not " + std::to_string(expectedMultiple));
    }
    if (points[0] + points[1] + points[2] != 0) {
        fault("the points " + std::to_string(points[0]) + ", " + std::to_string(points[1]) + ", " +
              std::to_string(points[2]) + " do not sum to 0");
    }
    if (factors.has_value() != r.doubling)
        fault(r.doubling ? "a round with doubling ends without its factors" : "factors in a round without doubling");
    if (factors && *factors != r.factors) fault("the factors do not follow from the doublings");
    std::array<int, 3> expected = settledPoints(r.landlord, landlordWon, r.score * expectedMultiple);
    if (r.doubling) {
        // Each farmer's stake is the base times the multiple times its factor and the landlord's.
        const int t = r.score * expectedMultiple;
        // The landlord's entry is rebuilt as the opposite of the farmers' sum. With score 3,
        // multiple 2, landlord 0 winning and factors {2, 2, 1}, t is 6, the stakes are 24 and 12,
        // and the points are {36, -24, -12}.
        expected[r.landlord] = 0;
        for (int seat = 0; seat < 3; ++seat) {
            if (seat == r.landlord) continue;
            const int stake = t * r.factors[seat] * r.factors[r.landlord];
            expected[seat] = landlordWon ? -stake : stake;
            expected[r.landlord] -= expected[seat];
        }
    }
    if (points != expected) {
        fault("the points do not follow from the score " + std::to_string(r.score) + " and multiple " +
              std::to_string(expectedMultiple));
    }
    // Takes the journal's own points for seat 0, even if they were faulted, so the payment is
    // checked against what the round announced.
    owedPoints_ = points[0];
}

JournalReport JournalCheck::finish() {
    if (round_ && !round_->over) {
        // Places the fault one past the last line read, where the missing end should have stood.
        ++lineNumber_;
        fault("the journal ends inside round " + std::to_string(round_->number));
    }
    settlePendingPayment();
    return report_;
}

// The last line needs no newline, and a trailing one adds no empty line. A blank line in the
// middle is passed to read and is a fault, while an empty text gives a report with no lines and no
// faults.
JournalReport JournalCheck::checkText(std::string_view text) {
    JournalCheck check;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        check.read(text.substr(start, end - start));
        start = end + 1;
    }
    return check.finish();
}

JournalReport JournalCheck::checkFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        JournalReport report;
        report.faultCount = 1;
        report.faults.push_back(path + ": cannot be read");
        return report;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return checkText(text.str());
}
