/*
 * Turns a round in progress into one JSON text and back again. Saving copies the round's state
 * field by field beside the table's own object; loading checks the version, reads the same keys
 * into a state, tests it for consistency and only then builds a round from it. Text that fails to
 * parse, lacks a key or breaks a rule gives no round, so the caller gets either a whole round or
 * nothing.
 */
#include "RoundSave.h"

#include <nlohmann/json.hpp>

#include <set>

namespace tolvane::game {

namespace {

using nlohmann::json;

json flagsJson(const DriverFlags& f) {
    return {{"humanPlayedFlag", f.humanPlayed},   {"passAnim1Flag", f.passAnim1}, {"passAnim2Flag", f.passAnim2},
            {"lastThreeOneFlag", f.lastThreeOne}, {"lastBombFlag", f.lastBomb},   {"bigCardFlag", f.bigCard},
            {"rapidMusicFlag", f.rapidMusic}};
}

// Reads with at(), so a missing flag throws and loadRound refuses the whole text instead of
// resuming with a default.
DriverFlags flagsFrom(const json& j) {
    DriverFlags f;
    f.humanPlayed = j.at("humanPlayedFlag").get<bool>();
    f.passAnim1 = j.at("passAnim1Flag").get<bool>();
    f.passAnim2 = j.at("passAnim2Flag").get<bool>();
    f.lastThreeOne = j.at("lastThreeOneFlag").get<bool>();
    f.lastBomb = j.at("lastBombFlag").get<bool>();
    f.bigCard = j.at("bigCardFlag").get<bool>();
    f.rapidMusic = j.at("rapidMusicFlag").get<bool>();
    return f;
}

bool isSeat(int seat) { return seat >= 0 && seat < kSeatCount; }

// Every card at most once over the hands, the trick and (before they join the landlord) the bottom cards.
bool isConsistent(const Round::State& s) {
    if (!isSeat(s.seatToAct) || !isSeat(s.landlord) || s.trickOwner < -1 || s.trickOwner >= kSeatCount) return false;
    // loadRound casts any integer to Phase, so this is where unknown values are dropped, along
    // with Dealing and Over.
    if (s.phase != Phase::Bidding && s.phase != Phase::Playing) return false;
    // A round that was never dealt also has phase Playing, but no landlord decided, so its saved
    // text reads as none.
    if (s.phase == Phase::Playing && !s.landlordDecided) return false;
    if (s.score < 0 || s.score > kHighestBid || s.multiple < 1) return false;
    std::set<int> seen;
    auto take = [&seen](const std::vector<int>& cards) {
        for (const int code : cards) {
            // The set is shared by all calls of take, so a code held in two hands fails on its
            // second insert.
            if (code < 0 || code > BIG_JOKER || !seen.insert(code).second) return false;
        }
        return true;
    };
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (s.hands[seat].size() > kMaxHandCards || !take(s.hands[seat])) return false;
    }
    // While bidding, the bottom cards are still apart from the hands. In play they have gone to
    // the landlord, and counting them again would refuse a good round.
    if (s.phase == Phase::Bidding && !take({s.bottom.begin(), s.bottom.end()})) return false;
    // An owner of -1 is a free lead; any other owner needs cards, since they are the play to beat.
    return s.trickOwner < 0 || !s.played[s.trickOwner].empty();
}

}  // namespace

std::string saveRound(const Round& round, const std::string& extraJson) {
    const Round::State s = round.state();
    json j;
    j["version"] = kSavedRoundVersion;
    j["phase"] = static_cast<int>(s.phase);
    j["turn"] = s.seatToAct;
    j["landlord"] = s.landlord;
    j["landlordDecided"] = s.landlordDecided;
    j["score"] = s.score;
    j["multiple"] = s.multiple;
    j["trickSeat"] = s.trickOwner;
    j["passes"] = s.passes;
    j["turnCount"] = s.turnCount;
    j["landlordPlays"] = s.landlordPlays;
    j["canBid"] = s.canBid;
    j["hands"] = s.hands;
    j["played"] = s.played;
    j["bottom"] = s.bottom;
    j["names"] = s.names;
    j["sexes"] = s.sexes;
    j["avatars"] = s.avatars;
    j["flags"] = flagsJson(s.flags);
    // With exceptions off, bad text parses to a discarded value; an empty object replaces it, so
    // the round is still saved.
    j["table"] = json::parse(extraJson, nullptr, false);
    if (j["table"].is_discarded()) j["table"] = json::object();
    return j.dump();
}

std::optional<SavedRound> loadRound(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || j.value("version", 0) != kSavedRoundVersion) return std::nullopt;
    try {
        Round::State s;
        s.phase = static_cast<Phase>(j.at("phase").get<int>());
        s.seatToAct = j.at("turn").get<int>();
        s.landlord = j.at("landlord").get<int>();
        s.landlordDecided = j.at("landlordDecided").get<bool>();
        s.score = j.at("score").get<int>();
        s.multiple = j.at("multiple").get<int>();
        s.trickOwner = j.at("trickSeat").get<int>();
        s.passes = j.at("passes").get<int>();
        s.turnCount = j.at("turnCount").get<int>();
        s.landlordPlays = j.at("landlordPlays").get<int>();
        // A list with fewer than three entries throws here and ends in the catch below.
        s.canBid = j.at("canBid").get<std::array<bool, kSeatCount>>();
        s.hands = j.at("hands").get<std::array<std::vector<int>, kSeatCount>>();
        s.played = j.at("played").get<std::array<std::vector<int>, kSeatCount>>();
        s.bottom = j.at("bottom").get<std::array<int, 3>>();
        s.names = j.at("names").get<std::array<std::string, kSeatCount>>();
        s.sexes = j.at("sexes").get<std::array<int, kSeatCount>>();
        s.avatars = j.at("avatars").get<std::array<std::string, kSeatCount>>();
        s.flags = flagsFrom(j.at("flags"));
        // Must come before fromState, because the seats are used as array indexes.
        if (!isConsistent(s)) return std::nullopt;
        const json& table = j.value("table", json::object());
        return SavedRound{Round::fromState(s), table.is_object() ? table.dump() : "{}"};
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

}  // namespace tolvane::game
