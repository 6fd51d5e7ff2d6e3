// A replay's review by the expert (复盘): the switch on its bar, the worker
// that reviews the human's plays and passes, the panel listing the mistakes
// and the mark of the human's latest decision at the replay's position, both
// filled in as the worker goes.
#include <algorithm>
#include <cmath>
#include <string>

#include "table/GameMain.h"
#include "table/ReplayScreen.h"
#include "table/ReviewWorker.h"
#include "ui/StringUtil.h"
#include "ui/TableLayout.h"
#include "ui/TableNodes.h"
#include "ui/TablePlacement.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"

using namespace tolvane;

namespace tolvane::game {

using namespace table_nodes;

namespace {

// The rows are built once and reused, so this is a fixed cap: when there are more mistakes, the
// last row turns into a count of the rest.
constexpr int kPanelLines = 6;
constexpr float kPanelWidth = 560;
constexpr float kLineHeight = 26;
constexpr double kPollSec = 0.25;
const Color3B kMistakeInk{255, 120, 96};
const Color3B kGoodInk{150, 230, 150};
const Color3B kPanelInk{255, 244, 214};

// Codes run four to a rank from 3 up to 2, and the suit is dropped: 28 / 4 = 7 gives "10", 51 / 4
// = 12 gives "2". The jokers must be caught before the table lookup, since 52 / 4 = 13 is already
// past its end.
std::string cardText(int code) {
    static constexpr const char* kRanks[13] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"};
    if (code == 52) return StringUtil::getString("review_small_joker");
    if (code == 53) return StringUtil::getString("review_big_joker");
    return kRanks[code / 4];
}

// A play as the review shows it ("K K K 5"), or 不出 for a pass.
std::string playText(const std::vector<int>& cards) {
    if (cards.empty()) return StringUtil::getString("review_pass");
    std::string text;
    for (const int code : cards) text += (text.empty() ? "" : " ") + cardText(code);
    return text;
}

// Rounded to the nearest whole percent, halves away from zero: 0.625 shows as 63%.
std::string percentText(double chance) { return std::to_string(std::lround(chance * 100)) + "%"; }

std::string mistakeLine(const expert::ReviewedMove& m) {
    return StringUtil::getString("review_mistake_line", {{"move", std::to_string(m.move)},
                                                         {"played", playText(m.played)},
                                                         {"expert", playText(m.expert)},
                                                         {"playedChance", percentText(m.playedChance)},
                                                         {"expertChance", percentText(m.expertChance)}});
}

std::shared_ptr<Label> reviewLabel(float size, Color3B ink) {
    LabelDef def;
    def.font = "fonts/DFPYuanW9-GB.TTF";
    def.fontSize = size;
    def.color = ink;
    return Label::create(def);
}

}  // namespace

// Called while the replay's bar is built, before its first refresh. replay_ keeps plain pointers
// to these nodes, which stay alive as the table's children.
void GameMain::buildReviewNodes() {
    // Two buttons share one place and exactly one is visible; each asks for the state opposite to
    // its own.
    for (const bool on : {false, true}) {
        const std::string name = on ? "replay_review_on" : "replay_review";
        auto button = Button::create(name + ".png", name + "1.png", name + "2.png");
        button->setScale(0.8f);
        table_layout::placeWithView(*button, [](Node& node, const table_layout::View& v) {
            node.setPosition(static_cast<float>(v.W / 2 + (1068 - 569)), static_cast<float>(v.Y + 32));
        });
        wireButton(button.get(), [this, on] { setReviewing(!on); });
        button->setVisible(!on);
        (on ? replay_->reviewOn : replay_->reviewOff) = button.get();
        addChild(button, 3);
    }

    // Anchored at its top edge, so the panel grows downward as mistakes arrive. The one-line
    // height is only a start: refreshReview sizes it to its content.
    auto panel = Panel::create({{kPanelWidth, kLineHeight}, {24, 40, 30}, 220, false});
    panel->setAnchorPoint({0.5f, 1});
    table_layout::placeWithView(*panel, [](Node& node, const table_layout::View& v) {
        node.setPosition(static_cast<float>(v.W / 2), static_cast<float>(v.H - 8));
    });
    auto title = reviewLabel(20, kPanelInk);
    replay_->reviewTitle = title.get();
    panel->addChild(title);
    for (int i = 0; i < kPanelLines; ++i) {
        auto line = reviewLabel(17, kMistakeInk);
        line->setAnchorPoint({0, 0.5f});
        replay_->reviewLines.push_back(line.get());
        panel->addChild(line);
    }
    panel->setVisible(false);
    replay_->reviewPanel = panel.get();
    addChild(panel, kEffectZ + 1);

    // Between the human's hand and the cards it plays.
    auto mark = reviewLabel(18, kGoodInk);
    table_layout::placeWithView(*mark, [](Node& node, const table_layout::View& v) {
        node.setPosition(static_cast<float>(v.W / 2), static_cast<float>(v.Y + 248));
    });
    mark->setVisible(false);
    replay_->reviewMark = mark.get();
    addChild(mark, kEffectZ + 1);
}

bool GameMain::isReviewing() const { return replay_ && replay_->reviewing; }

void GameMain::setReviewing(bool on) {
    // The panel pointer is empty until buildReviewNodes has run, and there is nothing to switch
    // before that.
    if (!replay_ || !replay_->reviewPanel) return;
    replay_->reviewing = on;
    replay_->reviewOff->setVisible(!on);
    replay_->reviewOn->setVisible(on);
    replay_->reviewPanel->setVisible(on);
    replay_->reviewMark->setVisible(on);
    // Any poll from an earlier switch-on goes first, so off leaves none running and on starts a
    // single new one.
    unschedule("review");
    if (!on) return;
    // Switching off keeps the worker and its results, so switching on again carries on from them;
    // leaveReplay is what drops it.
    if (!replay_->review) replay_->review = std::make_unique<ReviewWorker>(replay_->kept, kHumanSeat);
    // No count equals -1, so the refresh below redraws the panel even when nothing has been
    // reviewed yet.
    replay_->shownReviewed = -1;
    refreshReview();
    // Looked at while the worker still reviews; the replay never waits for it.
    schedule(
        "review",
        [this](float) {
            refreshReview();
            // Being done is not enough: the worker may finish just after the refresh above.
            // Polling ends only once the panel has shown the full total.
            if (replay_->review->isDone() && replay_->shownReviewed == replay_->review->total()) unschedule("review");
        },
        kPollSec);
}

// Lists every mistake found so far, uncapped; refreshReview decides how many fit.
std::vector<std::string> GameMain::reviewPanelLines() const {
    std::vector<std::string> lines;
    if (!replay_ || !replay_->review) return lines;
    for (const expert::ReviewedMove& reviewed : replay_->review->reviewed()) {
        if (reviewed.isMistake()) lines.push_back(mistakeLine(reviewed));
    }
    return lines;
}

// Empty text means there is no decision to judge here: no worker yet, an earlier deal, or no human
// decision made so far.
GameMain::ReviewMark GameMain::reviewMark() const {
    if (!replay_ || !replay_->review || replay_->kept.deals.empty()) return {};
    // The human's latest decision at the replay's position, in the round's last deal.
    const RoundRecord& last = replay_->kept.deals.back();
    const RoundRecord& now = session_->record();
    // A round can hold several deals but the mark speaks of the last one only; while the replay is
    // in another deal, move indexes would not match.
    if (!(now.dealt() == last.dealt())) return {};
    const std::vector<expert::ReviewedMove> reviewed = replay_->review->reviewed();
    const std::vector<std::size_t> indexes = expert::reviewedIndexes(last, kHumanSeat);
    // Searched from the end, so the first index below the number of moves made is the latest
    // decision already on the table.
    const auto made = std::find_if(indexes.rbegin(), indexes.rend(),
                                   [&now](std::size_t index) { return index < now.moves().size(); });
    if (made == indexes.rend()) return {};
    // Turns the reverse iterator into a forward index. With indexes {2, 5, 9} and 6 moves made, 9
    // is skipped, 5 matches, and 3 - 1 - 1 = 1 selects the second review.
    const std::size_t which = static_cast<std::size_t>(indexes.rend() - made - 1);
    // The replay can run ahead of the worker, so this decision may have no result yet.
    if (which >= reviewed.size()) return {StringUtil::getString("review_reviewing")};
    const expert::ReviewedMove& m = reviewed[which];
    if (m.isMistake()) return {StringUtil::getString("review_mistake_mark", {{"line", mistakeLine(m)}}), true};
    return {StringUtil::getString("review_good_mark", {{"move", std::to_string(m.move)},
                                                       {"playedChance", percentText(m.playedChance)},
                                                       {"expertChance", percentText(m.expertChance)}})};
}

void GameMain::refreshReview() {
    if (!isReviewing() || !replay_->review) return;
    // The mark follows the replay's position, so it is set on every call; the panel below depends
    // only on the reviewed count.
    const ReviewMark mark = reviewMark();
    replay_->reviewMark->setString(mark.text);
    replay_->reviewMark->setColor(mark.mistake ? kMistakeInk : kGoodInk);
    // Counted before the lines are gathered: should the worker add a result in between, the next
    // refresh sees a different count and redraws.
    const int reviewedCount = static_cast<int>(replay_->review->reviewed().size());
    if (reviewedCount == replay_->shownReviewed) return;
    replay_->shownReviewed = reviewedCount;
    const std::vector<std::string> lines = reviewPanelLines();
    const int total = replay_->review->total();
    const std::string mistakes = std::to_string(lines.size());
    replay_->reviewTitle->setString(
        reviewedCount < total
            ? StringUtil::getString("review_title_running", {{"reviewed", std::to_string(reviewedCount)},
                                                             {"total", std::to_string(total)},
                                                             {"mistakes", mistakes}})
            : StringUtil::getString("review_title", {{"mistakes", mistakes}}));
    // The panel holds its title and the lines it shows, no more.
    const int shown = std::min<int>(static_cast<int>(lines.size()), kPanelLines);
    // 8 of margin above and below, one row for the title and one per shown line: 42 with no
    // mistakes, 94 with two, 198 at the cap.
    const float height = 16 + kLineHeight * static_cast<float>(1 + shown);
    replay_->reviewPanel->setContentSize({kPanelWidth, height});
    replay_->reviewTitle->setPosition(kPanelWidth / 2, height - 8 - kLineHeight / 2);
    for (int i = 0; i < kPanelLines; ++i) {
        // With 9 mistakes, five rows show mistakes and the sixth counts the other 9 - 6 + 1 = 4;
        // with exactly 6, all are listed.
        const bool more = i == kPanelLines - 1 && static_cast<int>(lines.size()) > kPanelLines;
        Label* line = replay_->reviewLines[i];
        line->setString(
            more ? StringUtil::getString("review_more", {{"count", std::to_string(lines.size() - kPanelLines + 1)}})
            : i < shown ? lines[i]
                        : std::string());
        line->setVisible(i < shown);
        // Rows are centred below the title, measured from the bottom: at height 94 the title sits
        // at 73 and the two lines at 47 and 21.
        line->setPosition(14, height - 8 - kLineHeight * (static_cast<float>(i) + 1.5f));
    }
}

}  // namespace tolvane::game
