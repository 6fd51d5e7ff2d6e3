/*
 * Keeps the board as text in the shared store, with no copy held between calls. Showing parses the
 * stored text afresh; submitting parses it, inserts the score and writes the whole board back.
 * Parsing sorts and trims, and the insertion relies on that order. Listener calls are posted to
 * the event queue. Dates are worked out by integer arithmetic from the seconds and an offset
 * derived from the clock's local time.
 */
#include "plugins/LocalLeaderboard.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "base/Clock.h"
#include "base/Log.h"
#include "base/NumberParse.h"
#include "plugins/LeaderboardOverlay.h"
#include "plugins/ServiceEventQueue.h"
#include "store/SharedStore.h"

namespace tolvane {
namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(int64_t days, int& year, int& month, int& day) {
    // Counts from 1 March of year 0, so a leap day comes last in its counted year and January and
    // February belong to the year before. For 1970-01-01 (days 0): era 4, doe 135080, yoe 369, doy
    // 306, mp 10, hence day 1, month 1, year 369 + 1600 + 1 = 1970.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Rounds down where / rounds towards zero, so a time before 1970 lands in the earlier day:
// floorDiv(-1, 86400) is -1, not 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

void write(KeyValueStore& store, const std::vector<LeaderboardEntry>& entries) {
    std::string text;
    for (const LeaderboardEntry& e : entries) text += std::to_string(e.seconds) + " " + std::to_string(e.score) + "\n";
    store.setString(LocalLeaderboard::kStoreKey, text);
}

}  // namespace

LocalLeaderboard::LocalLeaderboard(ServiceEventQueue& events) : events_(events) {}

void LocalLeaderboard::init() { logInfo("leaderboard: local board in the profile store (key local_leaderboard)"); }

void LocalLeaderboard::signIn() {
    events_.post([this] {
        if (listener_) listener_->onConnectionStatusChanged(ConnectionStatus::Connected);
    });
}

void LocalLeaderboard::show(const std::string& board) { showWithPages(board, {}, 0); }

void LocalLeaderboard::showWithPages(const std::string& board, std::vector<BoardPage> pages, int firstPage) {
    auto overlay = LeaderboardOverlay::create(entries(sharedStore()), std::move(pages), firstPage, nullptr);
    if (!ServiceOverlay::open(overlay)) logWarning("leaderboard: cannot show board " + board);
}

void LocalLeaderboard::submitScore(const std::string& board, int score) {
    KeyValueStore& store = sharedStore();
    write(store, withSubmission(entries(store), {clock::nowSeconds(), score}));
    events_.post([this, board, score] {
        if (listener_) listener_->onScoreSubmitted(board, score, true);
    });
}

std::vector<LeaderboardEntry> LocalLeaderboard::entries(const KeyValueStore& store) {
    std::vector<LeaderboardEntry> kept;
    std::istringstream lines(store.getString(kStoreKey));
    std::string line;
    while (std::getline(lines, line)) {
        const auto space = line.find(' ');
        if (space == std::string::npos) continue;
        // Half the int64 range leaves room for formatDate to add the zone offset without overflow.
        const auto seconds = parseWholeNumber(std::string_view(line).substr(0, space), INT64_MIN / 2, INT64_MAX / 2);
        const auto score = parseWholeNumber(std::string_view(line).substr(space + 1), INT32_MIN, INT32_MAX);
        if (seconds && score) kept.push_back({*seconds, static_cast<int>(*score)});
    }
    // Stable, so equal scores keep their stored order. The binary search in withSubmission needs
    // this order even if the stored lines were out of order.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    if (kept.size() > kKept) kept.resize(kKept);
    return kept;
}

std::vector<LeaderboardEntry> LocalLeaderboard::withSubmission(std::vector<LeaderboardEntry> entries,
                                                               LeaderboardEntry added) {
    // After every entry of an equal score: the earlier submission keeps its place.
    auto at = std::upper_bound(entries.begin(), entries.end(), added,
                               [](const auto& a, const auto& b) { return a.score > b.score; });
    // With 50, 30, 30 kept, a new 30 goes in at index 3. On a full board a score no better than
    // the last goes in at index 10 and is cut off again below.
    entries.insert(at, added);
    if (entries.size() > kKept) entries.resize(kKept);
    return entries;
}

std::string LocalLeaderboard::formatDate(int64_t seconds) {
    // The seam gives the local hour and minute only; their distance from UTC's is the zone's
    // offset, known only modulo a day. It is taken within -10 h .. +13 h, which holds nearly
    // every zone; -11 h and -12 h read as +13 h and +12 h, +14 h as -10 h (a day off).
    const LocalTime local = clock::localTimeOf(seconds);
    const int64_t utcMinute = floorDiv(seconds, 60) - floorDiv(seconds, 86400) * 1440;
    int64_t offsetMin = local.hour * 60 + local.minute - utcMinute;
    // Local 04:00 against UTC 20:00 gives 240 - 1200 = -960, which becomes 480 (+8 h); local 20:00
    // against UTC 01:00 gives 1140, which becomes -300 (-5 h).
    if (offsetMin <= -660) offsetMin += 1440;
    if (offsetMin > 780) offsetMin -= 1440;
    const int64_t localSeconds = seconds + offsetMin * 60;
    int year = 0, month = 0, day = 0;
    civilFromDays(floorDiv(localSeconds, 86400), year, month, day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", year, month, day, local.hour, local.minute);
    return text;
}

}  // namespace tolvane
