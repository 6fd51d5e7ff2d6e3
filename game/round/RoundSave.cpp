/*
 * Writes a round in progress as one JSON text and reads it back, accepting only a text whose moves
 * the rules can repeat. saveRound() builds the object from the record through the small Json
 * helpers, and savedFrom() undoes it through their From counterparts, so a key added on one side
 * needs its match on the other. The readers throw on a missing or ill-typed value, and
 * readSavedRound() catches that and turns it into a refusal. What parses must then pass replay(),
 * which leaves card counts and turn order to the round.
 */
#include "RoundSave.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace tolvane::game {

namespace {

using nlohmann::json;

// The sources by their saved names; a pass's override names which rule made it, for the flags it clears.
constexpr std::pair<PlaySource, const char*> kPlaySources[] = {
    {PlaySource::Button, "button"},
    {PlaySource::Computer, "computer"},
    {PlaySource::Timeout, "timeout"},
    {PlaySource::Hosting, "hosting"},
};
// These words are stored in the saved texts, so a changed spelling makes sourceNamed() refuse
// rounds saved with the old one.
constexpr std::pair<PassSource, const char*> kPassSources[] = {
    {PassSource::Button, "button"},
    {PassSource::Hint, "hint"},
    {PassSource::Timeout, "timeout"},
    {PassSource::Computer, "computer"},
    {PassSource::OverrideBomb, "override-bomb"},
    {PassSource::OverrideThreeOne, "override-three-one"},
    {PassSource::OverrideEarlyBomb, "override-early-bomb"},
    {PassSource::OverrideBigCard, "override-big-card"},
    {PassSource::Hosting, "hosting"},
};

// A source without a row takes the first row's name, so a new enumerator needs a row of its own to
// read back as itself.
template <typename Source, std::size_t N>
const char* nameOf(const std::pair<Source, const char*> (&names)[N], Source source) {
    for (const auto& [value, name] : names) {
        if (value == source) return name;
    }
    return names[0].second;
}

// Unlike nameOf() there is no fallback: the throw reaches readSavedRound(), which refuses the
// whole text.
template <typename Source, std::size_t N>
Source sourceNamed(const std::pair<Source, const char*> (&names)[N], const std::string& name) {
    for (const auto& [value, text] : names) {
        if (name == text) return value;
    }
    throw std::invalid_argument("an unknown source \"" + name + "\"");
}

// The saved text is the player's own disk: a number is read only when it is a whole one that fits an int
// (a float such as 5e24 would not convert to one at all).
int whole(const json& value) {
    // The test is on how the number is written: 3.0 parses as a float and is refused, although its
    // value is whole.
    if (!value.is_number_integer()) throw std::invalid_argument("a number that is not a whole one");
    const auto number = value.get<int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) throw std::invalid_argument("a number out of range");
    return static_cast<int>(number);
}

std::vector<int> wholes(const json& values) {
    if (!values.is_array()) throw std::invalid_argument("a list that is not one");
    std::vector<int> out;
    out.reserve(values.size());
    for (const json& value : values) out.push_back(whole(value));
    return out;
}

// The call inside picks the overload above, since N cannot be deduced from the argument. The
// length must be checked before the copy, which would otherwise run past the end of out.
template <std::size_t N>
std::array<int, N> wholes(const json& values) {
    const std::vector<int> read = wholes(values);
    if (read.size() != N) throw std::invalid_argument("a list of another length");
    std::array<int, N> out{};
    std::copy(read.begin(), read.end(), out.begin());
    return out;
}

// The kind is not stored under a key of its own: the presence of "bid", "yes", "play" or "pass"
// tells it, and moveFrom() looks for them in that order. A seat 1 bid of 3 becomes
// {"bid":3,"seat":1}.
json moveJson(const RoundMove& move) {
    json j{{"seat", move.seat}};
    switch (move.kind) {
        case RoundMove::Kind::Bid: j["bid"] = move.bid; break;
        case RoundMove::Kind::Decide: j["yes"] = move.yes; break;
        case RoundMove::Kind::Play:
            j["play"] = move.cards;
            j["source"] = nameOf(kPlaySources, move.playSource);
            break;
        case RoundMove::Kind::Pass: j["pass"] = nameOf(kPassSources, move.passSource); break;
    }
    // Written only when true, since moveFrom() reads a missing key as false.
    if (move.byHosting) j["hosting"] = true;
    return j;
}

RoundMove moveFrom(const json& j) {
    RoundMove move;
    move.seat = whole(j.at("seat"));
    if (j.contains("bid")) {
        move.kind = RoundMove::Kind::Bid;
        move.bid = whole(j.at("bid"));
    } else if (j.contains("yes")) {
        move.kind = RoundMove::Kind::Decide;
        move.yes = j.at("yes").get<bool>();
    } else if (j.contains("play")) {
        move.kind = RoundMove::Kind::Play;
        move.cards = wholes(j.at("play"));
        move.playSource = sourceNamed(kPlaySources, j.at("source").get<std::string>());
    } else {
        // A move with none of the four keys also lands here, and at("pass") then throws, so it is
        // refused rather than read as a pass.
        move.kind = RoundMove::Kind::Pass;
        move.passSource = sourceNamed(kPassSources, j.at("pass").get<std::string>());
    }
    // Absent in a round saved before hosting's bids were told apart.
    move.byHosting =
        (move.kind == RoundMove::Kind::Bid || move.kind == RoundMove::Kind::Decide) && j.value("hosting", false);
    return move;
}

json flagsJson(const DriverFlags& f) {
    return {{"lastThreeOneFlag", f.lastThreeOne}, {"lastBombFlag", f.lastBomb}, {"bigCardFlag", f.bigCard}};
}

// The rules by their journal names; absent, the table's own game (a round saved before they existed).
json rulesJson(const RoundRules& r) {
    // The text keeps the positive form, so noShuffle is inverted here and inverted back in
    // rulesFrom().
    return {{"bidding", r.bidding == RoundRules::Bidding::Rob ? "rob" : "score"},
            {"doubling", r.doubling},
            {"showCards", r.showCards},
            {"shuffle", !r.noShuffle}};
}

RoundRules rulesFrom(const json& j) {
    RoundRules r;
    const std::string bidding = j.at("bidding").get<std::string>();
    // Checked by name first, because the line below would read any other word as Score.
    if (bidding != "score" && bidding != "rob") throw std::invalid_argument("an unknown bidding \"" + bidding + "\"");
    r.bidding = bidding == "rob" ? RoundRules::Bidding::Rob : RoundRules::Bidding::Score;
    r.doubling = j.at("doubling").get<bool>();
    r.showCards = j.at("showCards").get<bool>();
    r.noShuffle = !j.at("shuffle").get<bool>();
    return r;
}

DriverFlags flagsFrom(const json& j) {
    DriverFlags f;
    f.lastThreeOne = j.at("lastThreeOneFlag").get<bool>();
    f.lastBomb = j.at("lastBombFlag").get<bool>();
    f.bigCard = j.at("bigCardFlag").get<bool>();
    return f;
}

// Reads form only: a hand of 5 cards or a code of 99 gets through here and is refused by
// dealtFault() during the replay. The three hands are counted because the loop indexes them by
// seat.
SavedRound savedFrom(const json& j) {
    const json& d = j.at("dealt");
    DealtRound dealt;
    const json& hands = d.at("hands");
    if (!hands.is_array() || hands.size() != kSeatCount) throw std::invalid_argument("not three hands");
    for (int seat = 0; seat < kSeatCount; ++seat) dealt.hands[seat] = wholes(hands[seat]);
    dealt.bottom = wholes<3>(d.at("bottom"));
    dealt.names = d.at("names").get<std::array<std::string, kSeatCount>>();
    dealt.sexes = wholes<kSeatCount>(d.at("sexes"));
    dealt.avatars = d.at("avatars").get<std::array<std::string, kSeatCount>>();
    // A text without this key is read as a shuffled deal.
    dealt.shuffled = d.value("shuffled", true);
    std::vector<RoundMove> moves;
    for (const json& move : j.at("moves")) moves.push_back(moveFrom(move));
    SavedRound saved;
    const RoundRules rules = j.contains("rules") ? rulesFrom(j.at("rules")) : RoundRules{};
    saved.record =
        RoundRecord(std::move(dealt), rules, flagsFrom(j.at("flags")), whole(j.at("firstBidder")), std::move(moves));
    // The seed takes the full unsigned 64 bits, so it does not go through whole(), which stops at
    // the range of int. The parser marks numbers without a minus sign as unsigned, so -1 is
    // refused.
    if (!j.at("seed").is_number_unsigned()) throw std::invalid_argument("a seed that is not a whole number");
    saved.runSeed = j.at("seed").get<uint64_t>();
    saved.roundNumber = whole(j.at("round"));
    // The extras are not part of the replay, so a table that is no object is replaced by an empty
    // one instead of costing the player the round.
    const json& table = j.value("table", json::object());
    saved.extraJson = table.is_object() ? table.dump() : "{}";
    return saved;
}

}  // namespace

std::string saveRound(const SavedRound& saved) {
    const RoundRecord& record = saved.record;
    const DealtRound& dealt = record.dealt();
    json moves = json::array();
    for (const RoundMove& move : record.moves()) moves.push_back(moveJson(move));
    json j;
    j["version"] = kSavedRoundVersion;
    j["seed"] = saved.runSeed;
    j["round"] = saved.roundNumber;
    j["dealt"] = {{"hands", dealt.hands}, {"bottom", dealt.bottom},   {"names", dealt.names},
                  {"sexes", dealt.sexes}, {"avatars", dealt.avatars}, {"shuffled", dealt.shuffled}};
    j["rules"] = rulesJson(record.rules());
    j["flags"] = flagsJson(record.flagsAtDeal());
    j["firstBidder"] = record.firstBidder();
    j["moves"] = std::move(moves);
    // With exceptions turned off, a text that does not parse gives a discarded value. That is not
    // an object either, so the next line replaces it too.
    j["table"] = json::parse(saved.extraJson, nullptr, false);
    if (!j["table"].is_object()) j["table"] = json::object();
    // A name the profile cannot spell in UTF-8 is saved with replacement characters, never refused.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// An empty text gives neither a round nor a refusal, which is how a caller tells "nothing saved"
// from "saved but refused". The checks then go from the outside in: JSON, version, fields, replay,
// and last whether there is anything left to play.
SavedRoundRead readSavedRound(const std::string& text) {
    if (text.empty()) return {};
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return {std::nullopt, "not a saved round"};
    // A missing version counts as 0 and so ends as an unknown version below.
    const json& version = j.contains("version") ? j.at("version") : json(0);
    if (!version.is_number_integer()) return {std::nullopt, "not a saved round"};
    if (version == 1) return {std::nullopt, "saved by an older version, without its moves"};
    if (version != kSavedRoundVersion) return {std::nullopt, "a saved round of an unknown version"};
    SavedRound saved;
    // The two handlers are both needed: the library's exceptions do not derive from
    // std::invalid_argument, which the readers here throw with a reason of their own.
    try {
        saved = savedFrom(j);
    } catch (const json::exception&) {
        return {std::nullopt, "not a saved round: a field is missing or not of its kind"};
    } catch (const std::invalid_argument& fault) {
        return {std::nullopt, std::string("not a saved round: ") + fault.what()};
    }
    // This round serves only to test the record and is dropped on return; the caller gets the
    // record, not the position.
    Round round;
    if (std::string refusal = replay(saved.record, round); !refusal.empty()) return {std::nullopt, refusal};
    // replay() accepts a record that stops before the bidding, so that case has to be caught here
    // by the phase.
    if (round.phase() == Phase::Dealing) return {std::nullopt, "a deal whose bidding never opened"};
    // A record whose last move ends the round replays without fault too, but leaves nothing to
    // resume.
    if (round.isOver()) return {std::nullopt, "a round already over"};
    return {std::move(saved), {}};
}

}  // namespace tolvane::game
