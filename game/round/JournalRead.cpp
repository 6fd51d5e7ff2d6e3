/*
 * Turns journal text back into rounds by replaying it. A Reader parses one line at a time, applies
 * its verb to a Round and compares the line's figures with the Round's answer. A deal waits until
 * a later line needs it, so that a seats line can still change its faces and voices; its moves
 * gather in a RoundRecord, which joins its JournalRound at the next deal, a resume or the end of
 * the text. The first refusal ends the reading and discards the rounds read so far.
 */
#include "JournalRead.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "JournalLines.h"

namespace tolvane::game {

namespace {

using nlohmann::json;

// A line the rules or the format refuse; its message names what is wrong.
struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing field makes at() throw a json exception, which read() reports in other words than a
// BadLine. A value written 3.0 is refused, as the parser holds it as a floating-point number.
int whole(const json& line, const char* name) {
    const json& value = line.at(name);
    if (!value.is_number_integer()) throw BadLine(std::string("\"") + name + "\" is not a whole number");
    const auto number = value.get<int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) throw BadLine(std::string("\"") + name + "\" is out of range");
    return static_cast<int>(number);
}

int seatOf(const json& line) {
    const int seat = whole(line, "seat");
    if (seat < 0 || seat >= kSeatCount) throw BadLine("seat " + std::to_string(seat) + " is no seat");
    return seat;
}

// Keeps the order of the line, which checkLandlord relies on when it compares hands. Only each
// code's range is checked here, not whether a card is listed twice.
std::vector<int> cardsOf(const json& value) {
    if (!value.is_array()) throw BadLine("a card list that is not a list");
    std::vector<int> cards;
    for (const json& code : value) {
        if (!code.is_number_integer() || code.get<int64_t>() < 0 || code.get<int64_t>() >= kDeckSize)
            throw BadLine("a card code that is not one");
        cards.push_back(code.get<int>());
    }
    return cards;
}

std::string cardsText(const std::vector<int>& cards) {
    std::string text;
    for (const int code : cards) text += (text.empty() ? "" : " ") + std::to_string(code);
    return text.empty() ? "nothing" : text;
}

PlaySource playSourceNamed(const std::string& name) {
    for (const PlaySource source :
         {PlaySource::Button, PlaySource::Computer, PlaySource::Timeout, PlaySource::Hosting}) {
        if (name == journal::sourceName(source)) return source;
    }
    throw BadLine("a play from an unknown source \"" + name + "\"");
}

PassSource passSourceNamed(const std::string& name) {
    // The journal names every rule of a computer's "override"; any of them passes alike.
    for (const PassSource source : {PassSource::Button, PassSource::Hint, PassSource::Timeout, PassSource::Computer,
                                    PassSource::OverrideBomb, PassSource::Hosting}) {
        if (name == journal::sourceName(source)) return source;
    }
    throw BadLine("a pass from an unknown source \"" + name + "\"");
}

// A deal line without "rules" goes by the defaults of RoundRules. Where the field is there, all
// four settings are required, as at() throws on a missing one. The journal says "shuffle" where
// the rules say noShuffle, hence the negation.
RoundRules rulesOf(const json& line) {
    RoundRules rules;
    if (!line.contains("rules")) return rules;
    const json& r = line.at("rules");
    const std::string bidding = r.at("bidding").get<std::string>();
    if (bidding != "score" && bidding != "rob") throw BadLine("an unknown bidding \"" + bidding + "\"");
    rules.bidding = bidding == "rob" ? RoundRules::Bidding::Rob : RoundRules::Bidding::Score;
    rules.doubling = r.at("doubling").get<bool>();
    rules.showCards = r.at("showCards").get<bool>();
    rules.noShuffle = !r.at("shuffle").get<bool>();
    return rules;
}

// The faces and voices of a deal without its seats line: the man on the right, the woman on the left.
void giveDefaultSeats(DealtRound& dealt) {
    dealt.avatars = {"", "nan", "nv"};
    dealt.sexes = {0, 0, 1};
}

class Reader {
public:
    JournalReading read(std::string_view text) {
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = text.find('\n', at);
            // True only for a last line without its newline; if it still parses whole, it is read
            // like the others and gets a newline back below.
            const bool cut = end == std::string_view::npos;
            const std::string_view line = text.substr(at, cut ? std::string_view::npos : end - at);
            at = cut ? text.size() : end + 1;
            ++lineNumber_;
            if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
            const json parsed = json::parse(line, nullptr, false);
            // A run killed while writing leaves its last line cut short: it is not a line of the journal.
            if (cut && parsed.is_discarded()) break;
            try {
                if (parsed.is_discarded() || !parsed.is_object()) throw BadLine("not a journal line");
                readLine(parsed, std::string(line) + "\n");
            } catch (const BadLine& bad) {
                return refuse(bad.what());
            } catch (const json::exception&) {
                return refuse("a field is missing or not of its kind");
            }
        }
        try {
            // A deal with no later line to set it off is still pending here, and must be dealt
            // before keepDeal can hand its record over.
            dealPending();
        } catch (const BadLine& bad) {
            return refuse(bad.what());
        }
        keepDeal();
        return {std::move(rounds_), {}};
    }

private:
    JournalReading refuse(const std::string& why) { return {{}, "line " + std::to_string(lineNumber_) + ": " + why}; }

    // The order of the tests matters: table, coins, deal and resume lines may stand outside a
    // round, unknown events are passed over, and only the rest must belong to the open round. Even
    // an unknown event needs a whole "round".
    void readLine(const json& line, const std::string& text) {
        const std::string event = line.at("event").get<std::string>();
        const int number = whole(line, "round");
        if (event == "table") {
            tableLine_ = text;
            level_ = line.value("difficulty", std::string());
            return;
        }
        if (event == "coins") {
            // The round's payment ends its lines.
            if (line.at("source").get<std::string>() == "round" && open_ && open_->settlement && !paid_) {
                open_->lines.push_back(text);
                paid_ = true;
            }
            return;
        }
        if (event == "duel") throw BadLine("a duel's games fix the landlord without bidding; they are not read");
        if (event == "deal") return beginDeal(line, number, text);
        if (event == "resume") return beginResumed(number, text);
        static const char* const kRoundEvents[] = {"seats", "bid",  "call", "rob",      "double", "show",
                                                   "play",  "pass", "over", "landlord", "redeal", "hosting"};
        if (std::find(std::begin(kRoundEvents), std::end(kRoundEvents), event) == std::end(kRoundEvents)) {
            return;  // an event of a later journal: nothing a round needs
        }
        // The over line sets the settlement and so closes the round. A resumed round never gets
        // one and stays open until the next deal or resume.
        if (!open_ || open_->settlement || paid_) {
            // Hosting may change between rounds; every other event belongs to one.
            if (event == "hosting") return;
            throw BadLine("a " + event + " line outside a round");
        }
        if (number != open_->number)
            throw BadLine("a line of round " + std::to_string(number) + " in round " + std::to_string(open_->number));
        open_->lines.push_back(text);
        // A resumed round has no deal to play on, so its lines are kept unchecked. A hosting line
        // is no move: what hosting did shows in the source of the moves themselves.
        if (open_->resumed || event == "hosting") return;
        // Has to come before dealPending, which uses up the pending deal that the seats line is to
        // change.
        if (event == "seats") return readSeats(line);
        dealPending();
        if (redealing_) throw BadLine("a " + event + " line after a deal was thrown in, before it was dealt again");
        if (event == "landlord") return checkLandlord(line);
        if (event == "redeal") return thrownIn();
        if (event == "over") return checkOver(line);
        makeMove(event, line);
    }

    // Finishes the previous deal first: dealPending deals it if nothing has done so yet, and
    // keepDeal stores its record. Both must run before emplace_back, which may move the rounds in
    // memory and leave recording_ dangling. After a redeal line no round is added: the new deal
    // joins the open one, so a round 5 thrown in once has two entries in deals.
    void beginDeal(const json& line, int number, const std::string& text) {
        dealPending();
        keepDeal();
        if (!redealing_) {
            JournalRound& round = rounds_.emplace_back();
            round.number = number;
            round.firstLine = lineNumber_;
            round.level = level_;
            if (!tableLine_.empty()) round.lines.push_back(tableLine_);
            open_ = &round;
            paid_ = false;
        } else if (number != open_->number) {
            throw BadLine("round " + std::to_string(open_->number) + " is dealt again as round " +
                          std::to_string(number));
        }
        redealing_ = false;
        open_->lines.push_back(text);
        DealtRound dealt;
        const json& hands = line.at("hands");
        if (!hands.is_array() || hands.size() != kSeatCount) throw BadLine("a deal of other than three hands");
        for (int seat = 0; seat < kSeatCount; ++seat) dealt.hands[seat] = cardsOf(hands[seat]);
        const std::vector<int> bottom = cardsOf(line.at("bottom"));
        if (bottom.size() != dealt.bottom.size()) throw BadLine("a deal of other than three bottom cards");
        std::copy(bottom.begin(), bottom.end(), dealt.bottom.begin());
        dealt.shuffled = line.value("shuffled", true);
        giveDefaultSeats(dealt);
        pending_ = dealt;
        pendingRules_ = rulesOf(line);
    }

    // Leaves pending_ and recording_ empty, so nothing is replayed for this round and its deals
    // stay empty. A deal thrown in just before is given up: if redealing_ stayed set, the next
    // deal would join the resumed round.
    void beginResumed(int number, const std::string& text) {
        dealPending();
        keepDeal();
        JournalRound& round = rounds_.emplace_back();
        round.number = number;
        round.firstLine = lineNumber_;
        round.level = level_;
        round.resumed = true;
        round.lines.push_back(text);
        open_ = &round;
        paid_ = false;
        redealing_ = false;
    }

    void readSeats(const json& line) {
        if (!pending_) throw BadLine("a seats line that does not follow a deal");
        pending_->avatars = line.at("avatars").get<std::array<std::string, kSeatCount>>();
        const json& sexes = line.at("sexes");
        if (!sexes.is_array() || sexes.size() != kSeatCount) throw BadLine("a seats line without three voices");
        for (int seat = 0; seat < kSeatCount; ++seat) {
            if (!sexes[seat].is_number_integer()) throw BadLine("a voice that is not a number");
            pending_->sexes[seat] = sexes[seat].get<int>();
        }
    }

    // The deal read last, dealt once its seats are known (at the first line after it that is not its seats).
    void dealPending() {
        if (!pending_) return;
        const DealtRound dealt = std::move(*pending_);
        pending_.reset();
        if (std::string fault = dealtFault(dealt); !fault.empty()) throw BadLine("a deal of " + fault);
        // Each deal gets a fresh Round and RoundRecord, with the rules set before the cards are
        // dealt, so nothing of a deal thrown in carries over.
        round_ = Round();
        round_.setRules(pendingRules_);
        record_ = RoundRecord();
        record(round_.deal(dealt));
        recording_ = open_;
    }

    // Passes round_ as it stands, so a verb's events must be recorded before the next verb changes
    // the round.
    void record(const RoundEvents& events, bool byHosting = false) { record_.record(round_, events, byHosting); }

    // The deal being read goes to its round once it is over, thrown in or cut off.
    void keepDeal() {
        if (!recording_) return;
        recording_->deals.push_back(std::move(record_));
        record_ = RoundRecord();
        recording_ = nullptr;
    }

    // Applies one bid, decision, play or pass. For a bid, play or pass, an answer without events
    // is a refusal and becomes a BadLine. The line's figures may be compared after round_ has
    // already changed, since a mismatch ends the whole reading.
    void makeMove(const std::string& event, const json& line) {
        const int seat = seatOf(line);
        const bool byHosting = line.value("source", std::string()) == "hosting";
        if (round_.phase() == Phase::Dealing) {
            // The bidding opened with the seat that speaks first.
            record(round_.openBidding(seat));
        }
        // A landlord that kept its hand hidden has no line of its own: the next move tells of it.
        if (round_.decision() == Decision::Show && event != "show") {
            // Must precede the turn check, which has to see the round as it stands after the
            // landlord's silent no. The no is given for the seat to act, whatever seat the line
            // names.
            record(round_.decide(round_.seatToAct(), false));
        }
        if (round_.seatToAct() != seat || round_.isOver())
            throw BadLine("seat " + std::to_string(seat) + " moves out of its turn");
        if (event == "bid") {
            const int bid = whole(line, "bid");
            const RoundEvents events = round_.bid(seat, bid);
            if (events.empty()) throw BadLine("seat " + std::to_string(seat) + " may not bid " + std::to_string(bid));
            if (events.front().score != whole(line, "score"))
                throw BadLine("the bid leaves the score " + std::to_string(events.front().score));
            return record(events, byHosting);
        }
        if (event == "play") {
            const std::vector<int> cards = cardsOf(line.at("cards"));
            const RoundEvents events = round_.play(seat, cards, playSourceNamed(line.at("source").get<std::string>()));
            if (events.empty()) {
                const std::vector<int>& hand = round_.hand(seat);
                // Chooses only the wording, as play has already refused. An empty list counts as
                // held, since all_of is true for no cards: the message then says the seat "plays
                // nothing, which is no combination that may be played now".
                const bool held = std::all_of(cards.begin(), cards.end(), [&hand](int code) {
                    return std::find(hand.begin(), hand.end(), code) != hand.end();
                });
                throw BadLine("seat " + std::to_string(seat) + " plays " + cardsText(cards) +
                              (held ? ", which is no combination that may be played now" : ", which it does not hold"));
            }
            const RoundEvent& played = events.front();
            if (played.type != whole(line, "type") || played.value != whole(line, "value") ||
                played.multiple != whole(line, "multiple"))
                throw BadLine("the play is of type " + std::to_string(played.type) + ", value " +
                              std::to_string(played.value) + " at multiple " + std::to_string(played.multiple));
            return record(events);
        }
        if (event == "pass") {
            const RoundEvents events = round_.pass(seat, passSourceNamed(line.at("source").get<std::string>()));
            if (events.empty()) throw BadLine("seat " + std::to_string(seat) + " may not pass: it leads");
            return record(events);
        }
        // Bids, plays and passes have returned above, and readLine keeps the other events away, so
        // only call, rob, double or show is left; that is why Double can be the fallback below.
        const char* field = event == "call" ? "call" : event == "rob" ? "rob" : event == "double" ? "double" : nullptr;
        const bool yes = field ? line.at(field).get<bool>() : true;  // a show line is a hand shown
        const Decision due = round_.decision();
        const Decision named = event == "call"   ? Decision::Call
                               : event == "rob"  ? Decision::Rob
                               : event == "show" ? Decision::Show
                                                 : Decision::Double;
        // Checked before deciding because decide takes only a seat and a yes or no: a rob line
        // could otherwise answer a pending call.
        if (due != named) throw BadLine("seat " + std::to_string(seat) + " may not " + event + " now");
        record(round_.decide(seat, yes), byHosting);
    }

    // Moves nothing: the replayed bidding must already have made this landlord. The hand is
    // compared in order with the one the seat holds now, so the line has to come before the
    // landlord's first play.
    void checkLandlord(const json& line) {
        const int seat = seatOf(line);
        if (!round_.isLandlordDecided() || round_.landlord() != seat || round_.score() != whole(line, "score"))
            throw BadLine("seat " + std::to_string(seat) + " is not the landlord the bidding made");
        std::vector<int> hand = cardsOf(line.at("hand"));
        if (hand != round_.hand(seat)) throw BadLine("the landlord's hand is not its cards and the bottom cards");
    }

    void thrownIn() {
        // The phase alone is not enough, since a deal nobody has spoken on is in Dealing too;
        // recorded moves tell the two apart.
        if (round_.phase() != Phase::Dealing || record_.moves().empty())
            throw BadLine("a redeal of a deal that was not thrown in");
        redealing_ = true;
    }

    // The replayed plays must already have settled the round; the line only confirms winner,
    // multiple and points, and its other fields are not compared.
    void checkOver(const json& line) {
        const std::optional<Settlement>& settled = round_.settlement();
        if (!settled) throw BadLine("an over line before a hand is empty");
        if (settled->winner != whole(line, "winner") || settled->multiple != whole(line, "multiple") ||
            settled->points != line.at("points").get<std::array<int, kSeatCount>>())
            throw BadLine("the round ends with seat " + std::to_string(settled->winner) + " winning at multiple " +
                          std::to_string(settled->multiple));
        open_->settlement = settled;
    }

    std::vector<JournalRound> rounds_;
    // The latest round begun, and the round whose deal is being read (rounds_ grows only by a new round,
    // which follows keepDeal).
    JournalRound* open_ = nullptr;
    JournalRound* recording_ = nullptr;
    Round round_;
    RoundRecord record_;
    // Set from a deal line to the first line that needs the cards dealt; a hosting line, for one,
    // does not.
    std::optional<DealtRound> pending_;
    RoundRules pendingRules_;
    std::string tableLine_;
    std::string level_;
    // True from a redeal line to the next deal or resume; it makes that deal join open_ instead of
    // starting a round.
    bool redealing_ = false;
    bool paid_ = false;
    int lineNumber_ = 0;
};

}  // namespace

int JournalRound::moveCount() const {
    int count = 0;
    for (const RoundRecord& deal : deals) count += static_cast<int>(deal.moves().size());
    return count;
}

JournalReading readJournal(std::string_view text) { return Reader().read(text); }

std::optional<JournalRound> chosenRound(JournalReading reading, std::optional<int> number, std::string* why) {
    auto refuse = [why](std::string reason) -> std::optional<JournalRound> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (!reading.fault.empty()) return refuse(reading.fault);
    if (reading.rounds.empty()) return refuse("holds no round");
    JournalRound* chosen = &reading.rounds.back();
    if (number) {
        chosen = nullptr;
        // Does not stop at the first match: where a number occurs twice, as in rounds 4, 5, 5, the
        // later 5 is chosen.
        for (JournalRound& round : reading.rounds) {
            if (round.number == *number) chosen = &round;
        }
        if (!chosen)
            return refuse("holds no round " + std::to_string(*number) + " (its rounds are " +
                          std::to_string(reading.rounds.front().number) + " to " +
                          std::to_string(reading.rounds.back().number) + ")");
    }
    // Holds for the default choice too: if the last round is a resumed one, no earlier round is
    // taken in its place.
    if (chosen->resumed)
        return refuse("line " + std::to_string(chosen->firstLine) + ": round " + std::to_string(chosen->number) +
                      " resumes a round saved by another run; its deal is not in the journal");
    return std::move(*chosen);
}

// Edits the text itself, so the rest of each line stays byte for byte. It counts on the journal's
// own spelling, with "event" first and no space after a colon. With number 7, "round":12 becomes
// "round":7, and a table line's becomes "round":6.
std::string renumberedLines(const std::vector<std::string>& lines, int number) {
    std::string text;
    for (const std::string& line : lines) {
        const bool table = line.rfind("{\"event\":\"table\"", 0) == 0;
        // The colon belongs to the search: a coins line can also hold "round" as the value of its
        // source, which must stay.
        const std::size_t at = line.find("\"round\":");
        if (at == std::string::npos) {
            text += line;
            continue;
        }
        const std::size_t digits = at + 8;
        std::size_t end = digits;
        while (end < line.size() && (std::isdigit(static_cast<unsigned char>(line[end])) || line[end] == '-')) ++end;
        text += line.substr(0, digits) + std::to_string(table ? number - 1 : number) + line.substr(end);
    }
    return text;
}

}  // namespace tolvane::game
