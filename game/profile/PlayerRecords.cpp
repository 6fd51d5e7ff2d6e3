/*
 * Turns a finished round into a RoundOutcome, counts it into nested totals and moves those totals
 * to and from JSON. PlayerRecords::add passes the outcome to the all-time span and to today's, and
 * each span adds it to its overall figures and to those of the round's level. Reading back is
 * lenient: a missing figure or one of another type becomes 0, while a text that is not a JSON
 * object of the current version gives empty records.
 */
#include "profile/PlayerRecords.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

#include "AIUtil.h"
#include "Card.h"
#include "base/Clock.h"

namespace tolvane::game {

namespace {

using nlohmann::json;

// Raising this makes fromJson answer empty records for texts stored under the old number, and the
// next round counted would then write over the old totals.
constexpr int kRecordsVersion = 1;

json figuresJson(const RecordFigures& f) {
    return {{"played", f.played},
            {"won", f.won},
            {"landlordPlayed", f.landlordPlayed},
            {"landlordWon", f.landlordWon},
            {"farmerPlayed", f.farmerPlayed},
            {"farmerWon", f.farmerWon},
            {"streak", f.streak},
            {"bestStreak", f.bestStreak},
            {"biggestWin", f.biggestWin},
            {"biggestLoss", f.biggestLoss},
            {"springs", f.springs},
            {"antisprings", f.antisprings},
            {"bombs", f.bombs},
            {"rockets", f.rockets},
            {"coinsWon", f.coinsWon},
            {"coinsLost", f.coinsLost}};
}

// A figure the profile holds, or 0 when it holds none of its kind (the figures are never negative, but the
// biggest loss).
template <typename T>
T figure(const json& j, const char* name) {
    const json* value = j.contains(name) ? &j.at(name) : nullptr;
    if (!value || !value->is_number_integer()) return 0;
    const auto number = value->get<int64_t>();
    // Clamped before the cast so that a number too large for T stops at its limit: 3000000000 read
    // as an int gives 2147483647 instead of a negative count.
    return static_cast<T>(std::clamp<int64_t>(number, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

RecordFigures figuresFrom(const json& j) {
    RecordFigures f;
    if (!j.is_object()) return f;
    f.played = figure<int>(j, "played");
    f.won = figure<int>(j, "won");
    f.landlordPlayed = figure<int>(j, "landlordPlayed");
    f.landlordWon = figure<int>(j, "landlordWon");
    f.farmerPlayed = figure<int>(j, "farmerPlayed");
    f.farmerWon = figure<int>(j, "farmerWon");
    f.streak = figure<int>(j, "streak");
    f.bestStreak = figure<int>(j, "bestStreak");
    f.biggestWin = figure<int64_t>(j, "biggestWin");
    f.biggestLoss = figure<int64_t>(j, "biggestLoss");
    f.springs = figure<int>(j, "springs");
    f.antisprings = figure<int>(j, "antisprings");
    f.bombs = figure<int>(j, "bombs");
    f.rockets = figure<int>(j, "rockets");
    f.coinsWon = figure<int64_t>(j, "coinsWon");
    f.coinsLost = figure<int64_t>(j, "coinsLost");
    return f;
}

json spanJson(const RecordSpan& span) {
    json levels = json::object();
    for (const auto& [level, figures] : span.byLevel) levels[level] = figuresJson(figures);
    json j = figuresJson(span.all);
    // The levels share one object with the overall figures; figuresFrom reads by name and so
    // passes over them.
    j["levels"] = std::move(levels);
    return j;
}

RecordSpan spanFrom(const json& j) {
    RecordSpan span;
    span.all = figuresFrom(j);
    if (!j.is_object() || !j.contains("levels") || !j.at("levels").is_object()) return span;
    for (const auto& [level, figures] : j.at("levels").items()) span.byLevel[level] = figuresFrom(figures);
    return span;
}

}  // namespace

std::optional<RoundOutcome> RoundOutcome::of(const JournalRound& round) {
    if (!round.settlement || round.deals.empty()) return std::nullopt;
    const Settlement& s = *round.settlement;
    RoundOutcome outcome;
    outcome.level = round.level;
    outcome.landlord = s.landlord == kHumanSeat;
    outcome.won = s.points[kHumanSeat] > 0;
    outcome.coins = s.coinsOf(kHumanSeat);
    outcome.multiple = s.multiple;
    outcome.spring = s.spring;
    outcome.antispring = s.antispring;
    // Only the last deal's moves are counted; back() relies on the check above that deals is not
    // empty.
    for (const RoundMove& move : round.deals.back().moves()) {
        if (move.seat != kHumanSeat || move.kind != RoundMove::Kind::Play) continue;
        const int type = AIUtil::getPokeType(move.cards.begin(), move.cards.end());
        outcome.bombs += type == TYPE_BOMB ? 1 : 0;
        outcome.rockets += type == TYPE_ROCKET ? 1 : 0;
    }
    return outcome;
}

void RecordFigures::add(const RoundOutcome& o) {
    ++played;
    won += o.won ? 1 : 0;
    (o.landlord ? landlordPlayed : farmerPlayed) += 1;
    (o.landlord ? landlordWon : farmerWon) += o.won ? 1 : 0;
    // The streak must be set before the best is taken from it. Win, win, loss, win gives streaks
    // 1, 2, 0, 1 and leaves bestStreak at 2.
    streak = o.won ? streak + 1 : 0;
    bestStreak = std::max(bestStreak, streak);
    biggestWin = std::max(biggestWin, o.coins);
    biggestLoss = std::min(biggestLoss, o.coins);
    springs += o.spring ? 1 : 0;
    antisprings += o.antispring ? 1 : 0;
    bombs += o.bombs;
    rockets += o.rockets;
    if (o.coins > 0) coinsWon += o.coins;
    // coins is negative here, so subtracting it makes the total grow: -50 adds 50.
    if (o.coins < 0) coinsLost -= o.coins;
}

void RecordSpan::add(const RoundOutcome& outcome) {
    all.add(outcome);
    byLevel[levelKey(outcome.level)].add(outcome);
}

void PlayerRecords::add(const RoundOutcome& outcome, int64_t paidAt) {
    allTime.add(outcome);
    const int64_t day = localDayStart(paidAt);
    // Tests for a different day, not a later one, so a clock set back to an earlier day also
    // starts today's figures again.
    if (day != todayStart) {
        today = {};
        todayStart = day;
    }
    today.add(outcome);
}

RecordSpan PlayerRecords::todayAsOf(int64_t now) const {
    // An older day's figures stay in today until the next add; here they are only hidden.
    return localDayStart(now) == todayStart ? today : RecordSpan{};
}

std::string PlayerRecords::toJson() const {
    json j{{"version", kRecordsVersion}, {"all", spanJson(allTime)}, {"today", spanJson(today)}};
    j["today"]["start"] = todayStart;
    return j.dump();
}

PlayerRecords PlayerRecords::fromJson(const std::string& text) {
    PlayerRecords records;
    // With exceptions off, a text that does not parse comes back as a discarded value, which the
    // next line tests first.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || figure<int>(j, "version") != kRecordsVersion) return records;
    if (j.contains("all")) records.allTime = spanFrom(j.at("all"));
    if (j.contains("today")) {
        records.today = spanFrom(j.at("today"));
        records.todayStart = figure<int64_t>(j.at("today"), "start");
    }
    return records;
}

int64_t localDayStart(int64_t seconds) {
    const LocalTime local = clock::localTimeOf(seconds);
    // The second remainder keeps the seconds within 0 to 59 for times before 1970 too: for -1 the
    // sum is 59 and minuteStart is -60.
    const int64_t minuteStart = seconds - ((seconds % 60) + 60) % 60;
    return minuteStart - local.hour * 3600 - local.minute * 60;
}

std::string levelKey(const std::string& level) { return level.empty() ? "standard" : level; }

}  // namespace tolvane::game
