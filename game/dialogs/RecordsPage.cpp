/*
 * Builds a page of tabs, figure lines and a paged list of rounds from the records and kept rounds
 * in the shared store. create() loads the data, picks the level tabs, builds the widgets and then
 * fills them, and each of these steps needs the one before. Later choices only set today_, level_
 * or roundsPage_ and call refresh(), which rewrites texts and button states from the loaded copy;
 * the store is read again only after a reset. The widget pointers are plain ones, valid because
 * the widgets are the page's children.
 */
#include "dialogs/RecordsPage.h"

#include <algorithm>

#include "base/Clock.h"
#include "plugins/LocalLeaderboard.h"
#include "plugins/OverlayParts.h"
#include "store/SharedStore.h"
#include "ui/StringUtil.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

constexpr float kFigureSize = 20;
constexpr float kRowSize = 19;
constexpr float kLineStep = 30;
constexpr float kSmallButton = 0.62f;  // the 56-high answer buttons shown in a row's height

struct LevelName {
    const char* key;
    const char* shown;  // the name of its text
};
// The computer levels by their journal names; 大师 is shown once a round has been played at it.
constexpr LevelName kLevels[] = {
    {"standard", "records_level_standard"}, {"expert", "records_level_expert"}, {"master", "records_level_master"}};

// The point is the middle of the text's height; anchorX 0 starts the text there and 0.5 centres
// it.
std::shared_ptr<Label> line(float size, Vec2 at, float anchorX = 0) {
    LabelDef def;
    def.font = overlay::kTextFont;
    def.fontSize = size;
    def.color = overlay::kInk;
    auto label = Label::create(def);
    label->setAnchorPoint({anchorX, 0.5f});
    label->setPosition(at);
    return label;
}

// A button of a row of choices: orange to choose, green (and still) once chosen.
std::shared_ptr<Button> choice(const std::string& title, float width, Vec2 at) {
    ButtonDef def;
    def.normal = "btn_orange.png";
    def.pressed = "btn_orange-pressed.png";
    // The disabled picture serves as the chosen look, so refresh() marks a choice just by
    // disabling its button.
    def.disabled = "btn_green.png";
    def.capInsets = CapInsets{30, 20, 30, 20};
    def.size = Size{width, 56};
    def.title = title;
    def.titleFont = overlay::kTextFont;
    def.titleSize = 24;
    auto button = Button::create(def);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setScale(kSmallButton);
    button->setPosition(at);
    return button;
}

// Rounds to the nearest whole percent in integers by adding half the divisor: 2 of 3 gives (200 +
// 1) / 3 = 67, and 1 of 8 gives (100 + 4) / 8 = 13. With nothing played it returns a dash and
// avoids dividing by zero.
std::string rate(int won, int played) {
    return played > 0 ? std::to_string((won * 100 + played / 2) / played) + "%" : "-";
}

// Zero gets no sign, and a negative number brings its own.
std::string signedCoins(int64_t coins) { return (coins > 0 ? "+" : "") + std::to_string(coins); }

std::string textOf(const char* name) { return StringUtil::getString(name); }

// A round for which RoundOutcome::of() gives nothing is shown as its time and the unfinished text
// alone.
std::string row(const kept_rounds::KeptRound& kept) {
    const std::optional<RoundOutcome> outcome = RoundOutcome::of(kept.round);
    // "YYYY-MM-DD HH:MM" without the year; the parts apart by two spaces.
    std::string shown = LocalLeaderboard::formatDate(kept.paidAt).substr(5);
    const auto add = [&shown](const std::string& part) { shown += "  " + part; };
    if (!outcome) {
        add(textOf("records_unfinished"));
        return shown;
    }
    add(textOf(outcome->landlord ? "records_landlord" : "records_farmer"));
    add(textOf(outcome->won ? "records_won" : "records_lost"));
    add(StringUtil::getString("records_round_coins", {{"coins", signedCoins(outcome->coins)},
                                                      {"multiple", std::to_string(outcome->multiple)}}));
    if (outcome->spring) add(textOf("records_spring"));
    if (outcome->antispring) add(textOf("records_antispring"));
    // Bombs and rockets share one figure here: two bombs and a rocket show as 3.
    if (outcome->bombs + outcome->rockets > 0) {
        add(StringUtil::getString("records_bombs", {{"count", std::to_string(outcome->bombs + outcome->rockets)}}));
    }
    return shown;
}

}  // namespace

std::shared_ptr<RecordsPage> RecordsPage::create(Size area, RecordsPageDef def, std::function<void()> close) {
    auto page = std::make_shared<RecordsPage>();
    page->setName(kName);
    page->def_ = std::move(def);
    page->close_ = std::move(close);
    // Has to precede the loop below, which looks in the all-time records to decide on the master
    // tab.
    page->load();
    // The levels' tabs: all, the standard and the expert, and the master once it has been played at.
    page->levels_ = {""};
    for (const LevelName& level : kLevels) {
        const bool played = page->records_.allTime.byLevel.count(level.key) > 0;
        if (played || std::string(level.key) != "master") page->levels_.push_back(level.key);
    }
    page->build(area);
    page->refresh();
    return page;
}

BoardPage RecordsPage::tab(RecordsPageDef def) {
    return {textOf("records_tab"),
            [def = std::move(def)](Size area, std::function<void()> close) -> std::shared_ptr<Node> {
                // def is copied rather than moved, so the same tab can build its page again.
                return create(area, def, std::move(close));
            }};
}

void RecordsPage::load() {
    records_ = kept_rounds::records(sharedStore());
    kept_ = kept_rounds::read(sharedStore());
    // From here on index 0 is the newest round, which the page arithmetic in refresh() and in the
    // replay handlers relies on.
    std::reverse(kept_.begin(), kept_.end());
}

void RecordsPage::build(Size area) {
    // The page's origin is its centre, so a width of 800 puts left at -380. Heights below are all
    // measured down from top.
    const float left = -area.width / 2 + 20, top = area.height / 2;
    for (int i = 0; i < 2; ++i) {
        // Scaled by kSmallButton, 150 becomes 93 wide, which fits the step of 100; the level tabs'
        // 120 becomes about 74 in a step of 82. Index 0 is all time and 1 is today, as refresh()
        // assumes.
        auto span = choice(textOf(i == 0 ? "records_all_time" : "records_today"), 150,
                           {left + 50 + 100 * static_cast<float>(i), top - 20});
        span->addClickEventListener([this, i](Widget*) { showSpan(i == 1); });
        spanTabs_.push_back(span.get());
        addChild(std::move(span));
    }
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        // The empty level matches no key below and so keeps this title.
        std::string title = textOf("records_all_levels");
        for (const LevelName& level : kLevels) {
            if (levels_[i] == level.key) title = textOf(level.shown);
        }
        auto tab = choice(title, 120, {left + 260 + 82 * static_cast<float>(i), top - 20});
        tab->addClickEventListener([this, key = levels_[i]](Widget*) { showLevel(key); });
        levelTabs_.push_back(tab.get());
        addChild(std::move(tab));
    }
    auto reset = choice(textOf("records_reset"), 120, {area.width / 2 - 50, top - 20});
    reset->addClickEventListener([this](Widget*) { askReset(); });
    resetButton_ = reset.get();
    addChild(std::move(reset));

    // Four lines in two columns.
    for (int i = 0; i < 8; ++i) {
        // Fills the left column first: i = 5 is the second line of the right column, at top - 95.
        // The order must match that of the lines in refresh().
        auto figure = line(kFigureSize, {i < 4 ? left : 20.0f, top - 65 - kLineStep * static_cast<float>(i % 4)});
        figures_.push_back(figure.get());
        addChild(std::move(figure));
    }
    auto title = line(kFigureSize, {left, top - 200});
    roundsTitle_ = title.get();
    addChild(std::move(title));
    for (int i = 0; i < kRoundsPerPage; ++i) {
        const float y = top - 235 - (kLineStep + 2) * static_cast<float>(i);
        auto text = line(kRowSize, {left, y});
        rows_.push_back(text.get());
        addChild(std::move(text));
        // The rows and their buttons are made once, and refresh() fills or hides them for
        // whichever page is shown.
        auto replay = overlay::answerButton(textOf("records_replay"), true, 120);
        replay->setScale(kSmallButton);
        replay->setPosition(area.width / 2 - 50, y);
        replay->addClickEventListener([this, i](Widget*) {
            // Worked out at the click, not when the button is built, so it follows the page being
            // shown: row 3 on page index 2 is round 13. The test below covers a row past the last
            // round and a page built without a replay function.
            const std::size_t at = static_cast<std::size_t>(roundsPage_) * kRoundsPerPage + static_cast<std::size_t>(i);
            if (at >= kept_.size() || !def_.replay) return;
            // Closing the panel takes the page with it: what the replay needs is copied out first.
            const JournalRound round = kept_[at].round;
            const auto openReplay = def_.replay;
            if (close_) close_();
            openReplay(round);
        });
        replays_.push_back(replay.get());
        addChild(std::move(replay));
    }
    const float pagesY = top - 235 - (kLineStep + 2) * kRoundsPerPage;
    for (int step : {-1, 1}) {
        auto turn = overlay::answerButton(textOf(step < 0 ? "records_previous_page" : "records_next_page"), false, 130);
        turn->setScale(kSmallButton);
        turn->setPosition(static_cast<float>(step) * 110, pagesY);
        // No limit is checked here: going back from page 0 asks for -1, and refresh() brings it to
        // 0 again.
        turn->addClickEventListener([this, step](Widget*) { showRoundsPage(roundsPage_ + step); });
        addChild(std::move(turn));
    }
    auto number = line(kRowSize, {0, pagesY}, 0.5f);
    pageNumber_ = number.get();
    addChild(std::move(number));

    // The confirmation, over the figures while it is asked.
    auto confirmation = Panel::create({{area.width - 40, 150}, {250, 236, 204}, 250, true});
    confirmation->setAnchorPoint({0.5f, 0.5f});
    // At 150 high it reaches from top - 40 to top - 190, over the figures but clear of the tabs'
    // centres and the rounds' title at top - 200.
    confirmation->setPosition(0, top - 115);
    confirmation->addChild(line(22, {(area.width - 40) / 2, 105}, 0.5f));
    // The label was handed over in the line above, so it is fetched back as the last child.
    // Nothing may be added to the panel between the two lines, or the cast would be applied to
    // another node.
    static_cast<Label*>(confirmation->children().back().get())->setString(textOf("records_reset_question"));
    auto yes = overlay::answerButton(textOf("records_reset_confirm"), false, 160);
    // Inside the panel x counts from its left edge, so half its width is the middle, with the two
    // answers 110 to either side.
    yes->setPosition((area.width - 40) / 2 - 110, 45);
    yes->addClickEventListener([this](Widget*) { confirmReset(); });
    confirmButton_ = yes.get();
    confirmation->addChild(std::move(yes));
    auto no = overlay::answerButton(textOf("records_reset_cancel"), true, 160);
    no->setPosition((area.width - 40) / 2 + 110, 45);
    no->addClickEventListener([this](Widget*) { confirmation_->setVisible(false); });
    confirmation->addChild(std::move(no));
    confirmation->setVisible(false);
    confirmation_ = confirmation.get();
    addChild(std::move(confirmation), 1);
}

void RecordsPage::refresh() {
    // Asks for the time on each refresh, so today's figures are those of the moment they are
    // drawn.
    const RecordSpan span = today_ ? records_.todayAsOf(clock::nowSeconds()) : records_.allTime;
    const auto found = span.byLevel.find(level_);
    // A level with no entry in this span shows zeros; the empty level takes the totals.
    const RecordFigures f = level_.empty() ? span.all : found != span.byLevel.end() ? found->second : RecordFigures{};
    using std::to_string;
    // Takes played before won, while rate() takes won first. With 8 played and 3 won the rate is
    // (300 + 4) / 8 = 38%.
    const auto rounds = [](const char* name, int played, int won) {
        return StringUtil::getString(
            name, {{"played", to_string(played)}, {"won", to_string(won)}, {"rate", rate(won, played)}});
    };
    const std::string lines[8] = {
        rounds("records_played", f.played, f.won),
        rounds("records_as_landlord", f.landlordPlayed, f.landlordWon),
        rounds("records_as_farmer", f.farmerPlayed, f.farmerWon),
        StringUtil::getString("records_streaks", {{"streak", to_string(f.streak)}, {"best", to_string(f.bestStreak)}}),
        StringUtil::getString("records_biggest",
                              {{"win", signedCoins(f.biggestWin)}, {"loss", to_string(f.biggestLoss)}}),
        StringUtil::getString("records_springs",
                              {{"springs", to_string(f.springs)}, {"antisprings", to_string(f.antisprings)}}),
        StringUtil::getString("records_bombs_rockets",
                              {{"bombs", to_string(f.bombs)}, {"rockets", to_string(f.rockets)}}),
        StringUtil::getString("records_coins", {{"won", signedCoins(f.coinsWon)}, {"lost", to_string(f.coinsLost)}}),
    };
    for (int i = 0; i < 8; ++i) figures_[i]->setString(lines[i]);
    // Disables the chosen tab: with today_ false, i = 0 gives false != false, so all time is off
    // and today can be clicked.
    for (int i = 0; i < 2; ++i) spanTabs_[i]->setEnabled((i == 1) != today_);
    for (std::size_t i = 0; i < levelTabs_.size(); ++i) levelTabs_[i]->setEnabled(levels_[i] != level_);

    // Rounds up, so 11 rounds give (11 + 4) / 5 = 3 pages. No rounds still count as one page,
    // which keeps the upper bound of the clamp below from falling under 0.
    const int pages = std::max(1, static_cast<int>((kept_.size() + kRoundsPerPage - 1) / kRoundsPerPage));
    roundsPage_ = std::clamp(roundsPage_, 0, pages - 1);
    roundsTitle_->setString(kept_.empty()
                                ? textOf("records_none_kept")
                                : StringUtil::getString("records_kept", {{"count", to_string(kept_.size())}}));
    for (int i = 0; i < kRoundsPerPage; ++i) {
        const std::size_t at = static_cast<std::size_t>(roundsPage_) * kRoundsPerPage + static_cast<std::size_t>(i);
        const bool shown = at < kept_.size();
        // Unused rows get an empty text, which is how roundRows() knows to leave them out.
        rows_[i]->setString(shown ? row(kept_[at]) : std::string());
        replays_[i]->setVisible(shown);
        replays_[i]->setEnabled(def_.replayAllowed);
    }
    pageNumber_->setString(std::to_string(roundsPage_ + 1) + " / " + std::to_string(pages));
}

// Changes the figures only: the list of rounds is filtered by neither span nor level, and its page
// stays where it was.
void RecordsPage::showSpan(bool today) {
    today_ = today;
    refresh();
}

void RecordsPage::showLevel(const std::string& level) {
    level_ = level;
    refresh();
}

void RecordsPage::showRoundsPage(int page) {
    roundsPage_ = page;
    refresh();
}

void RecordsPage::askReset() { confirmation_->setVisible(true); }

// Clears the store before loading, so the page shows what is really left there. refresh() then
// pulls roundsPage_ back into range. The level tabs are not rebuilt, so a master tab stays and
// shows zeros if its entry is gone.
void RecordsPage::confirmReset() {
    kept_rounds::reset(sharedStore());
    confirmation_->setVisible(false);
    load();
    refresh();
}

std::vector<std::string> RecordsPage::figureLines() const {
    std::vector<std::string> lines;
    for (const Label* figure : figures_) lines.push_back(figure->string());
    return lines;
}

std::vector<std::string> RecordsPage::roundRows() const {
    std::vector<std::string> rows;
    for (const Label* row : rows_) {
        if (!row->string().empty()) rows.push_back(row->string());
    }
    return rows;
}

// row counts within the shown page, from 0; outside the built rows the result is null. The button
// of an unused row is returned too, though hidden.
Button* RecordsPage::replayButton(int row) const {
    return row >= 0 && row < static_cast<int>(replays_.size()) ? replays_[row] : nullptr;
}

}  // namespace tolvane::game
