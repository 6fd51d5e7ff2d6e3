#pragma once
// The desktop's leaderboard: one board kept in the profile store, whatever
// board name the game passes, so the board the game shows ("ldb1") is the
// one it submits to ("lab1"); a board that never showed what was submitted
// to it would be a plain fault. It keeps the ten best submissions, each with
// the time it was made (ties keep the earlier one first).
//
// Store key "local_leaderboard" (string): one line per entry,
// "<seconds since the epoch> <score>", best first. A line that does not read
// as two whole numbers is dropped.
#include <cstdint>
#include <string>
#include <vector>

#include "plugins/LeaderboardService.h"

namespace tolvane {

class KeyValueStore;
class ServiceEventQueue;

struct LeaderboardEntry {
    int64_t seconds = 0;  // when it was submitted
    int score = 0;
    friend bool operator==(const LeaderboardEntry&, const LeaderboardEntry&) = default;
};

class LocalLeaderboard final : public LeaderboardService {
public:
    static constexpr std::size_t kKept = 10;
    static constexpr const char* kStoreKey = "local_leaderboard";

    explicit LocalLeaderboard(ServiceEventQueue& events);

    void init() override;
    void signIn() override;
    void setListener(LeaderboardListener* listener) override { listener_ = listener; }
    void show(const std::string& board) override;
    void showWithPages(const std::string& board, std::vector<BoardPage> pages, int firstPage) override;
    void submitScore(const std::string& board, int score) override;

    // The entries kept in store, best first.
    static std::vector<LeaderboardEntry> entries(const KeyValueStore& store);
    // entries with one more submission, best first, the ten best only.
    static std::vector<LeaderboardEntry> withSubmission(std::vector<LeaderboardEntry> entries, LeaderboardEntry added);
    // The local date and time of a wall-clock second, "YYYY-MM-DD HH:MM", through the clock seam.
    static std::string formatDate(int64_t seconds);

private:
    ServiceEventQueue& events_;
    LeaderboardListener* listener_ = nullptr;
};

}  // namespace tolvane
