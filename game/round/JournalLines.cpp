/*
 * Builds the journal's lines, one JSON object each, by joining text. head opens the object, field,
 * flag and cards supply its members and values, and end closes it with a brace and a newline.
 * appendEventLines picks the line for each round event and fills in from the round what the event
 * does not carry. It must therefore run after the move that made the events and before a later one
 * changes hands or played cards.
 */
#include "JournalLines.h"

#include <algorithm>
#include <functional>

#include "Round.h"

namespace tolvane::game::journal {

namespace {

// Works on its own copy, so the caller's order stays; codes 3, 17, 9 come out as [17,9,3], and no
// cards as [].
std::string cards(std::vector<int> codes) {
    std::sort(codes.begin(), codes.end(), std::greater<>());
    std::string out = "[";
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(codes[i]);
    }
    return out + "]";
}

// Leaves the object open, as in {"event":"bid","round":2, and the pieces added after it bring
// their own leading comma.
std::string head(const char* event, int round) {
    return std::string("{\"event\":\"") + event + "\",\"round\":" + std::to_string(round);
}

std::string field(const char* name, int value) { return std::string(",\"") + name + "\":" + std::to_string(value); }
// The text is written as it stands, so it must hold no quote, backslash or control character, and
// it must not be null.
std::string field(const char* name, const char* text) { return std::string(",\"") + name + "\":\"" + text + "\""; }
// Has a name of its own because a bool given to field would be taken as an int and written as 1 or
// 0.
std::string flag(const char* name, bool value) {
    return std::string(",\"") + name + "\":" + (value ? "true" : "false");
}
// A text as a JSON string, quotes and control characters escaped (a program names itself).
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // A quote or backslash gets a backslash in front; either one bare would end the string
        // early or change what follows it.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char* kHex = "0123456789abcdef";
            out += "\\u00";
            out += kHex[(c >> 4) & 0xf];
            out += kHex[c & 0xf];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The longer dealLine and overLine cut exactly these two characters off again to add members, so a
// change here must be made there too.
std::string end(std::string line) {
    line += "}\n";
    return line;
}

}  // namespace

std::string coinsLine(int round, int balance, const char* source) {
    return end(head("coins", round) + field("balance", balance) + field("source", source));
}

std::string tableLine(int round, const char* difficulty) {
    return end(head("table", round) + (difficulty ? field("difficulty", difficulty) : std::string()));
}

std::string dealLine(int round, const std::array<std::vector<int>, 3>& hands, const std::array<int, 3>& bottom) {
    return end(head("deal", round) + ",\"hands\":[" + cards(hands[0]) + "," + cards(hands[1]) + "," + cards(hands[2]) +
               "],\"bottom\":" + cards({bottom.begin(), bottom.end()}));
}

// Extends the plain deal line only by what differs from the usual: with default rules, a shuffled
// deck and a clock of kTurnSeconds, both overloads give the same text.
std::string dealLine(int round, const std::array<std::vector<int>, 3>& hands, const std::array<int, 3>& bottom,
                     const RoundRules& rules, bool shuffled, int turnSeconds) {
    std::string line = dealLine(round, hands, bottom);
    line.erase(line.size() - 2);  // the "}\n" that ends it
    // Once one rule differs, the whole set is written, so a reader need not know the defaults of
    // the others. "shuffle" is the rule, turned round from noShuffle, while "shuffled" below tells
    // of this deal.
    if (!rules.isDefault()) {
        line += std::string(",\"rules\":{\"bidding\":\"") +
                (rules.bidding == RoundRules::Bidding::Rob ? "rob" : "score") + "\"" +
                flag("doubling", rules.doubling) + flag("showCards", rules.showCards) +
                flag("shuffle", !rules.noShuffle) + "}";
    }
    if (!shuffled) line += flag("shuffled", false);
    if (turnSeconds != kTurnSeconds) line += ",\"clock\":" + std::to_string(turnSeconds);
    return end(line);
}

namespace {

// A null source leaves the member out; field itself cannot take null.
std::string sourceField(const char* source) { return source ? field("source", source) : std::string(); }

}  // namespace

std::string callLine(int round, int seat, bool call, const char* source) {
    return end(head("call", round) + field("seat", seat) + flag("call", call) + sourceField(source));
}

std::string robLine(int round, int seat, bool rob, int multiple, const char* source) {
    return end(head("rob", round) + field("seat", seat) + flag("rob", rob) + field("multiple", multiple) +
               sourceField(source));
}

std::string redealLine(int round) { return end(head("redeal", round)); }

std::string doubleLine(int round, int seat, bool doubled, const char* source) {
    return end(head("double", round) + field("seat", seat) + flag("double", doubled) + sourceField(source));
}

std::string showLine(int round, int seat, const std::vector<int>& shown, int multiple, const char* source) {
    return end(head("show", round) + field("seat", seat) + ",\"cards\":" + cards(shown) + field("multiple", multiple) +
               sourceField(source));
}

std::string bidLine(int round, int seat, int bid, int score, const char* source) {
    return end(head("bid", round) + field("seat", seat) + field("bid", bid) + field("score", score) +
               (source ? field("source", source) : std::string()));
}

std::string hostingLine(int round, bool on, const char* cause) {
    return end(head("hosting", round) + flag("on", on) + field("cause", cause));
}

std::string programSeatLine(int round, int seat, const std::string& name) {
    return end(head("seat", round) + field("seat", seat) + field("player", "program") + ",\"name\":" + quoted(name));
}

// Shares the event name "seat" with programSeatLine. The "player" member tells them apart, and a
// cause stands here in place of the name.
std::string standardSeatLine(int round, int seat, const char* cause) {
    return end(head("seat", round) + field("seat", seat) + field("player", "standard") + field("cause", cause));
}

const char* sourceName(PlaySource source) {
    switch (source) {
        case PlaySource::Button: return "button";
        case PlaySource::Computer: return "computer";
        case PlaySource::Timeout: return "timeout";
        case PlaySource::Hosting: return "hosting";
    }
    return "button";
}

const char* sourceName(PassSource source) {
    // Tested first because the switch has no case for the override sources, which would come out
    // as "button". The line says that a play was overruled but not by which rule.
    if (isOverride(source)) return "override";
    switch (source) {
        case PassSource::Hint: return "hint";
        case PassSource::Timeout: return "timeout";
        case PassSource::Computer: return "computer";
        case PassSource::Hosting: return "hosting";
        default: return "button";
    }
}

std::string landlordLine(int round, int seat, int score, const std::vector<int>& hand) {
    return end(head("landlord", round) + field("seat", seat) + field("score", score) + ",\"hand\":" + cards(hand));
}

// The source goes straight to field, so unlike in the bid and call lines it may not be null.
std::string playLine(int round, int seat, const std::vector<int>& played, int type, int value, int multiple,
                     const char* source) {
    return end(head("play", round) + field("seat", seat) + ",\"cards\":" + cards(played) + field("type", type) +
               field("value", value) + field("multiple", multiple) + field("source", source));
}

std::string passLine(int round, int seat, const char* source) {
    return end(head("pass", round) + field("seat", seat) + field("source", source));
}

std::string overLine(int round, int winner, int landlord, int score, int multiple, bool spring, bool antispring,
                     const std::array<int, 3>& points) {
    return end(head("over", round) + field("winner", winner) + field("landlord", landlord) + field("score", score) +
               field("multiple", multiple) + flag("spring", spring) + flag("antispring", antispring) + ",\"points\":[" +
               std::to_string(points[0]) + "," + std::to_string(points[1]) + "," + std::to_string(points[2]) + "]");
}

// Takes the plain line, cuts its ending and adds one factor for each seat, so the members both
// forms share cannot drift apart.
std::string overLine(int round, int winner, int landlord, int score, int multiple, bool spring, bool antispring,
                     const std::array<int, 3>& points, const std::array<int, 3>& factors) {
    std::string line = overLine(round, winner, landlord, score, multiple, spring, antispring, points);
    line.erase(line.size() - 2);
    return end(line + ",\"factors\":[" + std::to_string(factors[0]) + "," + std::to_string(factors[1]) + "," +
               std::to_string(factors[2]) + "]");
}

// Writes the round as it stands at this moment: hands, bidding, trick, counts and flags. Three of
// the flags come from the round's driver flags; the other four come from the caller in shown.
std::string resumeLine(int round, const game::Round& state, const ShownFlags& shown) {
    const auto& hands = state.hands();
    const auto& bottom = state.bottomCards();
    const auto& canBid = state.canBid();
    const game::DriverFlags& f = state.flags();
    // With no trick to follow this stays the bare JSON null, not a string.
    std::string trick = "null";
    if (const Card* last = state.trick()) {
        trick = "{\"seat\":" + std::to_string(last->owner) + ",\"cards\":" + cards(last->pokes) + "}";
    }
    // Gives the bare word for use inside arrays and the flags object, where flag would add a name
    // and a comma.
    auto boolean = [](bool value) { return std::string(value ? "true" : "false"); };
    // The landlord is written as -1 until one is decided, since 0 is a seat's index.
    return end(head("resume", round) + ",\"hands\":[" + cards(hands[0]) + "," + cards(hands[1]) + "," +
               cards(hands[2]) + "],\"bottom\":" + cards({bottom.begin(), bottom.end()}) +
               field("landlord", state.isLandlordDecided() ? state.landlord() : -1) + field("score", state.score()) +
               field("multiple", state.multiple()) + field("turn", state.seatToAct()) + ",\"canBid\":[" +
               boolean(canBid[0]) + "," + boolean(canBid[1]) + "," + boolean(canBid[2]) + "],\"trick\":" + trick +
               field("passes", state.passes()) + field("landlordPlays", state.landlordPlays()) + ",\"flags\":{" +
               "\"humanPlayedFlag\":" + boolean(shown.humanPlayed) + ",\"passAnim1Flag\":" + boolean(shown.passAnim1) +
               ",\"passAnim2Flag\":" + boolean(shown.passAnim2) + ",\"lastThreeOneFlag\":" + boolean(f.lastThreeOne) +
               ",\"lastBombFlag\":" + boolean(f.lastBomb) + ",\"bigCardFlag\":" + boolean(f.bigCard) +
               ",\"rapidMusicFlag\":" + boolean(shown.rapidMusic) + "}");
}

// "landlord" is a side's name here, while in the landlord and over lines the landlord is given by
// seat number.
std::string duelLine(int round, int deal, const char* landlordSide) {
    return end(head("duel", round) + field("deal", deal) + field("landlord", landlordSide));
}

std::string matchLine(int round, int deal, int aSeat) {
    return end(head("match", round) + field("deal", deal) + field("a", aSeat));
}

std::string seatsLine(int round, const std::array<std::string, 3>& avatars, const std::array<int, 3>& sexes) {
    std::string line = head("seats", round) + ",\"avatars\":[";
    // The comma goes before each element but the first, since JSON allows none after the last.
    for (std::size_t i = 0; i < avatars.size(); ++i) line += std::string(i ? "," : "") + "\"" + avatars[i] + "\"";
    line += "],\"sexes\":[";
    for (std::size_t i = 0; i < sexes.size(); ++i) line += std::string(i ? "," : "") + std::to_string(sexes[i]);
    return end(line + "]");
}

// Adds to the end of lines in the order of the events and leaves what is already there.
void appendEventLines(std::vector<std::string>& lines, int number, const game::Round& round, const RoundEvents& events,
                      bool byHosting) {
    for (const RoundEvent& event : events) {
        const int seat = event.seat;
        // Named only for the human's seat; for the others null keeps the source out of the line.
        // Plays and passes do not use it, as their events carry a source of their own.
        const char* hosted = byHosting && seat == kHumanSeat ? "hosting" : nullptr;
        switch (event.kind) {
            case RoundEvent::Kind::Dealt: {
                const DealtRound& dealt = round.dealt();
                lines.push_back(
                    dealLine(number, dealt.hands, dealt.bottom, round.rules(), dealt.shuffled, round.turnSeconds()));
                break;
            }
            case RoundEvent::Kind::Bid: lines.push_back(bidLine(number, seat, event.bid, event.score, hosted)); break;
            case RoundEvent::Kind::Called: lines.push_back(callLine(number, seat, event.yes, hosted)); break;
            case RoundEvent::Kind::Robbed:
                lines.push_back(robLine(number, seat, event.yes, event.multiple, hosted));
                break;
            case RoundEvent::Kind::Doubled: lines.push_back(doubleLine(number, seat, event.yes, hosted)); break;
            case RoundEvent::Kind::Shown:
                // Only a hand shown is a line: the landlord who keeps it hidden plays on.
                if (event.yes) lines.push_back(showLine(number, seat, round.hand(seat), event.multiple, hosted));
                break;
            case RoundEvent::Kind::ThrownIn: lines.push_back(redealLine(number)); break;
            // Score and hand are read from the round now, not from the event, so a card played
            // before this call would be missing from the hand.
            case RoundEvent::Kind::LandlordSet:
                lines.push_back(landlordLine(number, seat, round.score(), round.hand(seat)));
                break;
            case RoundEvent::Kind::Played:
                // The cards come from the seat's playedCard and the type and value from the event,
                // so the two match only until that seat's played cards change.
                lines.push_back(playLine(number, seat, round.person(seat).playedCard.pokes, event.type, event.value,
                                         event.multiple, sourceName(event.playSource)));
                break;
            case RoundEvent::Kind::Passed: lines.push_back(passLine(number, seat, sourceName(event.passSource))); break;
            case RoundEvent::Kind::Over: {
                // Read without a check: an Over event must come with a settlement in the round.
                // Its doubling flag chooses the form with factors.
                const Settlement& s = *round.settlement();
                lines.push_back(s.doubling ? overLine(number, s.winner, s.landlord, s.score, s.multiple, s.spring,
                                                      s.antispring, s.points, s.factors)
                                           : overLine(number, s.winner, s.landlord, s.score, s.multiple, s.spring,
                                                      s.antispring, s.points));
                break;
            }
            // Other kinds of event leave no line, so there may be fewer lines than events.
            default: break;
        }
    }
}

}  // namespace tolvane::game::journal
