#pragma once
// The records page (战绩), beside the leaderboard in the panel the 排行 button
// and the start screen's 战绩 button open: the player's records for all time
// or for today, in all or for one computer level (PlayerRecords), and the
// kept rounds, newest first, five to a page (time, role, result, coins,
// multiple, a spring and bomb mark), each with 回放; a reset, once confirmed,
// clears the records and the kept rounds and leaves the balance alone.
//
// The page shows and forwards: the figures are the profile's, a replay is
// opened by whoever built the page, and 回放 is on only while no round is in
// progress (the start screen, or the table between rounds).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "JournalRead.h"
#include "plugins/LeaderboardService.h"
#include "profile/KeptRounds.h"
#include "scene/Node.h"

namespace tolvane {
class Button;
class Label;
}  // namespace tolvane

namespace tolvane::game {

struct RecordsPageDef {
    bool replayAllowed = false;                       // no round is in progress
    std::function<void(const JournalRound&)> replay;  // opens a replay of a kept round
};

class RecordsPage : public tolvane::Node {
public:
    static constexpr int kRoundsPerPage = 5;
    static constexpr const char* kName = "RecordsPage";

    // A page for an area of that size, centred on its origin; close takes the panel away (before a replay).
    static std::shared_ptr<RecordsPage> create(tolvane::Size area, RecordsPageDef def, std::function<void()> close);
    // The records tab of the leaderboard's panel.
    static tolvane::BoardPage tab(RecordsPageDef def);

    // What the page shows: all time or today, all levels or one ("" all, else "standard", "expert", ...), and
    // which five rounds (0 the newest).
    void showSpan(bool today);
    void showLevel(const std::string& level);
    void showRoundsPage(int page);
    // The reset: asking for it shows the confirmation; confirming clears and shows the empty records.
    void askReset();
    void confirmReset();

    // The figures' lines and the rounds' rows as shown, and each row's 回放 (for tests and tools).
    std::vector<std::string> figureLines() const;
    std::vector<std::string> roundRows() const;
    tolvane::Button* replayButton(int row) const;
    tolvane::Button* resetButton() const { return resetButton_; }
    tolvane::Button* confirmButton() const { return confirmButton_; }

private:
    void load();
    void build(tolvane::Size area);
    void refresh();

    RecordsPageDef def_;
    std::function<void()> close_;
    PlayerRecords records_;
    std::vector<kept_rounds::KeptRound> kept_;  // newest first
    bool today_ = false;
    std::string level_;
    int roundsPage_ = 0;
    std::vector<tolvane::Label*> figures_;
    std::vector<tolvane::Label*> rows_;
    std::vector<tolvane::Button*> replays_;
    tolvane::Label* roundsTitle_ = nullptr;
    tolvane::Label* pageNumber_ = nullptr;
    tolvane::Button* resetButton_ = nullptr;
    tolvane::Button* confirmButton_ = nullptr;
    tolvane::Node* confirmation_ = nullptr;
    std::vector<tolvane::Button*> spanTabs_;   // all time, today
    std::vector<tolvane::Button*> levelTabs_;  // all, then each level
    std::vector<std::string> levels_;          // "" for all, then the levels' keys
};

}  // namespace tolvane::game
