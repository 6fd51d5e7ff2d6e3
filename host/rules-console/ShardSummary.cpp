/*
 * Writes a shard's results as one line of JSON and reads such a text back with strict checks. The
 * writer takes the run's arguments, the shard, the outcome of its games and the filled time
 * buckets. The reader checks format and version first, then the arguments and the shard, since
 * these decide how many deals must follow and which ones. A failed check throws a SummaryError
 * naming the place, so a caller gets either a complete summary or none. Writer and reader must
 * agree on member names and shapes.
 */
#include "ShardSummary.h"

#include <cinttypes>
#include <cstdio>

using nlohmann::json;
using nlohmann::ordered_json;

namespace tolvane::console {

namespace {

constexpr const char* kFormat = "tolvane-shard-summary";
// The reader accepts this number alone, so raising it makes summaries written before unreadable.
constexpr int kVersion = 1;
// A deal's games: the duel plays it both ways round, the match once with side A at each seat.
constexpr std::size_t kDuelGames = 2;
constexpr std::size_t kMatchGames = 3;
// Far more decisions than the longest run makes, and far from overflowing when shards' counts are added.
constexpr int64_t kMaxBucketCount = int64_t{1} << 40;

std::string hex(uint64_t value) {
    // Room for 0x, 16 digits and the closing null.
    char text[19];
    std::snprintf(text, sizeof text, "0x%016" PRIx64, value);
    return text;
}

// The member of object named key; a SummaryError naming where (a JSON path) when it is missing
// or not what isKind asks.
const json& member(const json& object, const char* key, bool (json::*isKind)() const, const char* kind,
                   const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) throw SummaryError(where + "." + key + " is missing");
    // isKind is a pointer to one of the JSON value's own type tests, such as is_string, called on
    // the member found. The returned reference points into object and lives no longer than it
    // does.
    if (!((*found).*isKind)()) throw SummaryError(where + "." + key + " is not " + kind);
    return *found;
}

int64_t wholeMember(const json& object, const char* key, int64_t min, int64_t max, const std::string& where) {
    // Both bounds are inclusive. A number written with a fraction, even 2.0, is stored as floating
    // point and refused.
    const json& value = member(object, key, &json::is_number_integer, "a whole number", where);
    // The parser keeps non-negative numbers unsigned; one past int64 must not wrap into the range.
    const bool inRange = value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(max) &&
                                                          static_cast<int64_t>(value.get<uint64_t>()) >= min
                                                    : value.get<int64_t>() >= min && value.get<int64_t>() <= max;
    if (!inRange) throw SummaryError(where + "." + key + " is out of range");
    return value.get<int64_t>();
}

uint64_t signatureMember(const json& object, const std::string& where) {
    const std::string& text =
        member(object, "signature", &json::is_string, "a string", where).get_ref<const std::string&>();
    // With exactly 18 characters and lower-case digits only, stoull below always gets 16 hex
    // digits, which fit 64 bits, so it can neither throw nor overflow.
    const bool wellFormed = text.size() == 18 && text.compare(0, 2, "0x") == 0 &&
                            text.find_first_not_of("0123456789abcdef", 2) == std::string::npos;
    if (!wellFormed) throw SummaryError(where + ".signature is not 0x and 16 hex digits");
    return std::stoull(text.substr(2), nullptr, 16);
}

GameOutcome gameFrom(const json& game, const std::string& where) {
    if (!game.is_object()) throw SummaryError(where + " is not an object");
    GameOutcome outcome;
    outcome.aPoints = static_cast<int>(wholeMember(game, "points", INT32_MIN, INT32_MAX, where));
    outcome.aLandlord = member(game, "landlord", &json::is_boolean, "true or false", where).get<bool>();
    outcome.aWon = member(game, "won", &json::is_boolean, "true or false", where).get<bool>();
    outcome.signature = signatureMember(game, where);
    return outcome;
}

// The deals, which must be the shard's own in order, each with gamesPerDeal games.
std::vector<DealOutcome> dealsFrom(const json& deals, const Shard& shard, int dealCount, std::size_t gamesPerDeal) {
    // Shard 1/3 of a 10-deal run must hold 4 deals. The count is checked before anything is
    // reserved or read, and the merge relies on it when it takes deals by position.
    if (deals.size() != static_cast<std::size_t>(shard.dealCount(dealCount))) {
        throw SummaryError("it holds " + std::to_string(deals.size()) + " deals, not the " +
                           std::to_string(shard.dealCount(dealCount)) + " of its shard");
    }
    std::vector<DealOutcome> outcomes;
    outcomes.reserve(deals.size());
    for (std::size_t i = 0; i < deals.size(); ++i) {
        const std::string where = "deals[" + std::to_string(i) + "]";
        if (!deals[i].is_object()) throw SummaryError(where + " is not an object");
        DealOutcome outcome;
        outcome.deal = static_cast<int>(wholeMember(deals[i], "deal", 1, dealCount, where));
        // The i-th entry must be the shard's i-th deal: for 1/3 the entries read 1, 4, 7, 10. A
        // swapped, repeated or skipped deal is refused, since the merge folds by position and does
        // not look at the number again.
        if (outcome.deal != shard.deal(static_cast<int>(i))) {
            throw SummaryError(where + ".deal is " + std::to_string(outcome.deal) + ", not its shard's " +
                               std::to_string(shard.deal(static_cast<int>(i))));
        }
        const json& games = member(deals[i], "games", &json::is_array, "an array", where);
        if (games.size() != gamesPerDeal) {
            throw SummaryError(where + ".games holds " + std::to_string(games.size()) + " games, not " +
                               std::to_string(gamesPerDeal));
        }
        for (std::size_t g = 0; g < games.size(); ++g) {
            outcome.games.push_back(gameFrom(games[g], where + ".games[" + std::to_string(g) + "]"));
        }
        outcomes.push_back(std::move(outcome));
    }
    return outcomes;
}

std::vector<std::pair<int64_t, int64_t>> timeBucketsFrom(const json& times) {
    const json& width = member(times, "bucketMs", &json::is_number, "a number", "decisionTimes");
    // Counts are kept by bucket number, so buckets of another width would stand for other times
    // and could not be added.
    if (width.get<double>() != DecisionTimes::kBucketMs) {
        throw SummaryError("decisionTimes.bucketMs is not " + json(DecisionTimes::kBucketMs).dump());
    }
    const json& buckets = member(times, "buckets", &json::is_array, "an array", "decisionTimes");
    std::vector<std::pair<int64_t, int64_t>> filled;
    filled.reserve(buckets.size());
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        const json& pair = buckets[i];
        // The order of the tests matters: the shape and the types are settled before the values
        // are read. Bucket numbers must rise strictly, so [5, 2] after [5, 1] is refused and no
        // bucket is counted twice; a count of 0 is refused too.
        const bool wellFormed = pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() &&
                                pair[1].is_number_integer() && pair[0].get<int64_t>() >= 0 &&
                                pair[0].get<int64_t>() < DecisionTimes::kBucketCount && pair[1].get<int64_t>() > 0 &&
                                pair[1].get<int64_t>() <= kMaxBucketCount &&
                                (filled.empty() || pair[0].get<int64_t>() > filled.back().first);
        if (!wellFormed) {
            throw SummaryError("decisionTimes.buckets[" + std::to_string(i) +
                               "] is not [bucket, count] with a bucket past the one before");
        }
        filled.emplace_back(pair[0].get<int64_t>(), pair[1].get<int64_t>());
    }
    return filled;
}

// A side as its option names it: a level, or cmd: and the program's words.
std::string sideName(game::ComputerLevel level, const std::vector<std::string>& program) {
    // A program takes precedence over the level, which is then left out of the name.
    if (program.empty()) return std::string(levelName(level));
    std::string name = "cmd:";
    // The bare prefix is 4 characters long, so a space goes in only once a word follows it: the
    // words bot and -x give cmd:bot -x.
    for (const std::string& word : program) name += (name.size() > 4 ? " " : "") + word;
    return name;
}

}  // namespace

// These arguments identify the run: the merge refuses shards whose arguments differ. A new setting
// that changes play belongs here, or shards of different runs could be merged.
ordered_json levelRunArguments(int deals, long seed, game::ComputerLevel a, game::ComputerLevel b,
                               const LevelBudgets& budgets, const ProgramSeats& programs,
                               const game::RoundRules& rules) {
    const game::master::MasterDef& master = budgets.master;
    ordered_json arguments = {
        {"deals", deals},
        {"seed", seed},
        {"a", sideName(a, programs.a)},
        {"b", sideName(b, programs.b)},
        {"playouts", budgets.expert.playouts},
        {"master-playouts", master.race.playouts},
        {"master-endgame", master.endgameCards},
        {"master-objective", master.racesForWins ? "wins" : "points"},
        {"master-inference", master.inference.weighs ? "on" : "off"},
    };
    // The time limit is recorded only when a program plays a side.
    if (!programs.a.empty() || !programs.b.empty()) arguments["bot-time"] = programs.decisionSec;
    // The match's rules variants, only where some are on, so a default run's summary reads as before.
    if (const std::string list = game::rulesList(rules); !list.empty()) arguments["rules"] = list;
    return arguments;
}

std::string summaryText(const std::string& command, const ordered_json& arguments, const Shard& shard,
                        const RunRecord& record) {
    ordered_json deals = ordered_json::array();
    for (const DealOutcome& deal : record.deals) {
        ordered_json games = ordered_json::array();
        for (const GameOutcome& game : deal.games) {
            // A braced list whose entries are pairs starting with a string becomes a JSON object,
            // so this adds one object per game.
            games.push_back({{"points", game.aPoints},
                             {"landlord", game.aLandlord},
                             {"won", game.aWon},
                             {"signature", hex(game.signature)}});
        }
        deals.push_back({{"deal", deal.deal}, {"games", std::move(games)}});
    }
    ordered_json buckets = ordered_json::array();
    // Here the pair starts with a number, so it becomes a two-element array such as [5, 2], the
    // form the reader asks for.
    for (const auto& [bucket, count] : record.times.filledBuckets()) buckets.push_back({bucket, count});
    const ordered_json summary = {
        {"format", kFormat},
        {"version", kVersion},
        {"command", command},
        {"arguments", arguments},
        {"shard", {{"index", shard.index}, {"count", shard.count}}},
        {"deals", std::move(deals)},
        {"decisionTimes", {{"bucketMs", DecisionTimes::kBucketMs}, {"buckets", std::move(buckets)}}},
    };
    return summary.dump() + "\n";
}

ShardSummary summaryFrom(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is reported as a
    // SummaryError like the other failures.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) throw SummaryError("not JSON");
    // The object test must come first, as value() throws on anything else. A missing format reads
    // as null, which never equals the name.
    if (!document.is_object() || document.value("format", json()) != kFormat) {
        throw SummaryError(std::string("not a shard summary (no \"format\": \"") + kFormat + "\")");
    }
    // Checked before the other members, so a summary of another version is refused for its version
    // and not for some member that differs. A missing version is shown as null.
    if (document.value("version", json()) != kVersion) {
        throw SummaryError("summary version " + document.value("version", json()).dump() + ", this program reads " +
                           std::to_string(kVersion));
    }
    ShardSummary summary;
    // The empty place makes messages about top-level members start with a dot, as in ".command is
    // missing".
    summary.command = member(document, "command", &json::is_string, "a string", "").get<std::string>();
    if (summary.command != "duel" && summary.command != "match") {
        throw SummaryError(".command is '" + summary.command + "', not duel or match");
    }
    const json& arguments = member(document, "arguments", &json::is_object, "an object", "");
    // This JSON type keeps its keys sorted, so equal arguments give equal text whatever their
    // order in the file.
    summary.arguments = arguments.dump();
    const auto dealCount = static_cast<int>(wholeMember(arguments, "deals", 1, 10000000, "arguments"));
    const json& shard = member(document, "shard", &json::is_object, "an object", "");
    // The count comes first because it limits the index: with a count of 3 the index may be 0, 1
    // or 2. It is also at least 1, so dividing by it is defined.
    summary.shard.count = static_cast<int>(wholeMember(shard, "count", 1, 10000000, "shard"));
    summary.shard.index = static_cast<int>(wholeMember(shard, "index", 0, summary.shard.count - 1, "shard"));
    // Needs the shard, the deal count and the command read above: they fix which deals are
    // expected and whether each has 2 games or 3.
    summary.deals = dealsFrom(member(document, "deals", &json::is_array, "an array", ""), summary.shard, dealCount,
                              summary.command == "duel" ? kDuelGames : kMatchGames);
    summary.timeBuckets = timeBucketsFrom(member(document, "decisionTimes", &json::is_object, "an object", ""));
    return summary;
}

}  // namespace tolvane::console
