#pragma once
// The table: the screen on which the human plays round after round against
// the two computer seats. It draws a round session (RoundSession), which
// owns the round's life below the screens (the round, who plays each seat,
// the turn clock and the computer seats' waits, the journal, the saved round
// and the payment): the table forwards the human's taps and keys to it and
// draws what it reports, once each. It writes no journal line, no saved
// round and no coin, and schedules no computer decision. It is split by
// topic into several sources:
//
//   GameMain.cpp          life cycle, the single instance, keys
//   GameMainScene.cpp     building the table, menu buttons, the free-coin button, the shop's tiles
//   GameMainDraw.cpp      the bars and every drawing of cards
//   GameMainEvents.cpp    the reaction to each update of the session, a seated or resumed round
//   GameMainTurns.cpp     the start of a turn, passes, the turn clock's face and hosting's banner
//   GameMainDeal.cpp      table entry, the round start, bidding and the landlord
//   GameMainHuman.cpp     the human's touches, play, re-select and the hint button
//   GameMainKeyboard.cpp  the keys, the hand's cursor
//   GameMainLogin.cpp     the daily login check at table entry
//   GameMainSettle.cpp    multiplier, score and the end of a round
//   GameMainSound.cpp     the last-cards warnings
//   GameMainEffects.cpp   combination animations and the coin shower
//   GameMainCounter.cpp   the card counter and its purchase
//   GameMainReplay.cpp    a table built over a replay: its controls, keys, seeks and leaving
//   HandView.cpp, CardSprites.cpp  a seat's cards: the hand, the trick, raising, hints, the play
//
// A replay is the same table built over a kept round (createReplay): its
// session replays the round at the seats' moments with nothing paid,
// journalled or saved; the table draws it as it draws a live round, with
// every hand face up, and shows the replay's controls in the place of the
// menu bar and the human's bars. What only a live table does (the daily
// check, the menu, the free-coin button, the profile's and services' signals,
// the result dialog, the music) is left out of it.
//
// Seats: 0 the human at the bottom, 1 the computer on the right, 2 the one
// on the left; turns pass 0 -> 1 -> 2 -> 0. Everything runs on the main
// thread; the session's time is handed to the table's scheduler, so pausing
// the table freezes the clock and the computer seats' waits with its own
// short delays.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Card.h"
#include "JournalRead.h"
#include "Person.h"
#include "Round.h"
#include "RoundSave.h"
#include "RoundSession.h"
#include "input/EventDispatcher.h"
#include "profile/ProfilePorts.h"
#include "profile/UserData1.h"
#include "table/HandView.h"
#include "ui/LayerBase.h"

namespace tolvane {
class Button;
class Label;
class LoadingBar;
class TextAtlas;
class Sprite;
class Widget;
}  // namespace tolvane

namespace tolvane::game {

class DialogSucceed;
struct ShopTiles;
struct ReplayScreen;

class GameMain : public LayerBase, private SessionListener {
public:
    // Phases of a round (gameState), as the seats' drawing reads them.
    static constexpr int STATE_DEALING = -2;
    static constexpr int STATE_BIDDING = -1;
    static constexpr int STATE_PLAYING = 0;
    static constexpr int STATE_OVER = 1;
    static constexpr int kMaxHandSize = kMaxHandCards;

    GameMain();
    // What a replay is built over: the kept round and what leaving it does (the opener takes it away).
    struct ReplayDef {
        JournalRound kept;
        std::function<void()> onLeave;
    };
    explicit GameMain(ReplayDef replay);
    ~GameMain() override;

    // ---- life cycle ----
    // A new scene holding a new table (key input on), or null when the table could not be built.
    static std::shared_ptr<tolvane::Scene> scene();
    // A new table with every round field cleared and initialised, or null.
    static std::shared_ptr<GameMain> create();
    bool init();
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Keys: Enter plays, Space passes, H hints, R re-selects, 0-3 bid (each only while its button is
    // shown and enabled and no overlay holds the table), F1 opens the rules page (while no dialog is open), Escape
    // closes the topmost overlay; Back does nothing else. A replay's keys: Space plays or pauses, Left and Right a move
    // back or on, Home and End its ends, Escape leaves it.
    void onKeyReleased(tolvane::KeyCode key);

    // ---- a replay ----
    // The round just played, replayed over this table (the result dialog's 回放本局).
    void replayLastRound();
    // A table replaying def.kept (a round read back that begins with its deal), or null.
    static std::shared_ptr<GameMain> createReplay(ReplayDef def);
    // Opens a replay of kept over host, in host's scene above everything of host's, and holds host still
    // until the replay is left; then host runs on and afterLeaving runs. False when it could not be built.
    static bool openReplay(tolvane::Node& host, const JournalRound& kept, std::function<void()> afterLeaving = {});
    bool isReplay() const { return replay_ != nullptr; }
    // The replay's verbs, as its controls and keys give them: play or pause (at the end, play starts it
    // again), moves back (negative) or on at once, a move by number, the speed (1, 2 or 4), leaving.
    void toggleReplayPlaying();
    void stepReplay(int moves);
    void seekReplayTo(int position);
    void setReplaySpeed(int speed);
    void leaveReplay();
    // A key during a replay: Escape leaves, Space plays or pauses, the arrows step, Home and End seek.
    void replayKey(tolvane::KeyCode key);
    // The 复盘 switch: the expert's review of the human's plays, on a worker, shown as it fills in (the mark of
    // the human's latest decision, the panel of mistakes).
    void setReviewing(bool on);
    bool isReviewing() const;
    // The panel's lines as shown ("第 N 手：出了 X，高手会出 Y，胜率 35% → 62%"), and the mark: its text and
    // whether it marks a mistake (shown in the mistakes' ink).
    std::vector<std::string> reviewPanelLines() const;
    struct ReviewMark {
        std::string text;
        bool mistake = false;
    };
    ReviewMark reviewMark() const;
    // True while the replay plays (not paused), and its speed.
    bool isReplayPlaying() const;
    // True once the replay has made its last move (the round is over, or its kept moves have run out).
    bool isReplayFinished() const;
    int replaySpeed() const;

    // Called on the frame after the human's turn has started (autoplay); null for none.
    using HumanTurnObserver = std::function<void(GameMain& table)>;
    static void setHumanTurnObserver(HumanTurnObserver observer);

    // What the run fixes for every table: the computer level (else the profile's), whether a seat still
    // thinking at its moment is waited for (headless runs, whose virtual time must not depend on how fast
    // a search ran) rather than looked for again on the next frames, the run's seed, the rules of play
    // and the turn clock (else the profile's).
    struct TableRunDef {
        std::optional<int> level;
        bool waitForExpert = false;
        // The run's one random seed: an expert seat's search is keyed by it and the round's number alone.
        uint64_t runSeed = 1;
        std::optional<RoundRules> rules;
        std::optional<int> turnSeconds;
        // Outside programs at the computer seats, how they start and a decision's limit (see SessionDef).
        std::array<std::vector<std::string>, kSeatCount> programs;
        LineChannelStarter startProgram;
        double programDecisionSec = 3;
    };
    static void setRun(TableRunDef def);
    // The level the next round starts with: the run's, else the profile's (keys::aiLevel).
    static int computerLevel();
    // The rules the next round is played by: the run's, else the profile's (keys::bidMode and the others).
    static RoundRules roundRules();
    // The human's turn clock of the next round in seconds, 0 for none: the run's, else the profile's.
    static int turnSeconds();
    // Whether the hint button's first press in a turn asks the master level (the profile's 提示).
    static bool hintsByMaster();

    // ---- the round ----
    // The session the table draws.
    RoundSession& session() { return *session_; }
    // The round the table shows.
    const Round& round() const { return session_->round(); }
    // A seat's cards as the table draws them.
    HandView handView(int seat) const { return HandView(nodes_.hands[seat], round().person(seat)); }
    // The open result dialog, or null.
    DialogSucceed* resultDialog() const { return dialog_.lock().get(); }
    // True from a round's deal to its end (before the first deal and between rounds: false).
    bool isRoundInProgress() const {
        return !round().isOver() && !(round().hands()[0].empty() && round().hands()[1].empty());
    }
    // The phase as the table's gameState code.
    int gameState() const { return gameStateOf(round().phase()); }
    static constexpr int gameStateOf(Phase phase) {
        switch (phase) {
            case Phase::Dealing: return STATE_DEALING;
            case Phase::Bidding: return STATE_BIDDING;
            // The landlord holds the bottom cards: the table is drawn as in play while the seats double or show.
            case Phase::Doubling:
            case Phase::Showing:
            case Phase::Playing: return STATE_PLAYING;
            case Phase::Over: return STATE_OVER;
        }
        return STATE_PLAYING;
    }
    // Puts round at the table as it stands (a test's or a tool's scenario) and starts the turn of its
    // seat to act with a fresh clock; such a round has no record, so it is never saved.
    void seatRound(const Round& round);

    // ---- turn cycle ----
    // The start of a turn as the table shows it: the bars for the human (none while hosting plays),
    // nothing more for a computer seat; in play the seat's label and last cards go first, except for
    // the landlord's opening lead (playBegins), whose bid label goes with the others a second later.
    void toPerson(int seat, bool playBegins = false);
    // The human passes (the pass button, the hint that found nothing).
    void buyao(PassSource source);
    void onTouchBuChuAction(tolvane::Widget* sender);
    void hideTag(float dtSec);
    // The status bar's time and battery level (each clock tick, and once when the table is built).
    void refreshStatusBar();
    // The local time as "hh:mm" with at least two digits each.
    static std::string getNowTime();
    // Runs the human's clock out at once: no bid while bidding; in play the computer logic plays for
    // seat 0, or it passes (the autoplay's fallback when a button did not take its choice).
    void humanTimeout();
    // The 托管 button: hosting takes the human's seat, or gives it back.
    void onTouchHostingAction(tolvane::Widget* sender);

    // ---- round start, deal and bidding ----
    // The session deals and opens the bidding; the table draws every card: every round start.
    void startRound();
    // The next round from the result dialog: the flags the dialog clears, then startRound.
    void continueRound();
    // The deal as the table shows it (the session has dealt).
    void fenpai();
    void pokerDeal(float dtSec);
    // The human's bid.
    void showDzScore(int seat, int bid);
    void onTouchZDBuJiaoAction(tolvane::Widget* sender);
    void onTouchZDScore1Action(tolvane::Widget* sender);
    void onTouchZDScore2Action(tolvane::Widget* sender);
    void onTouchZDScore3Action(tolvane::Widget* sender);
    // The landlord is fixed: the bottom cards join its hand, the announcement, play begins.
    void setDZ(int seat);
    // The table's low-balance notice (shade and panel) in place of a round.
    void showLowBalanceNotice();

    // ---- human play ----
    bool onTouchBegan(const tolvane::Touch& touch);
    void onTouchMoved(const tolvane::Touch& touch);
    void onTouchEnded(const tolvane::Touch& touch);
    // Raises or lowers the human's card at index as a tap does (a raise completes its natural group).
    void setCardRaised(int index, bool raised);
    // ---- the keyboard: the hand's cursor ----
    // The cursor moves step cards along the hand (shown from the first key that uses it).
    void moveHandCursor(int step);
    // Draws the cursor over its card once the hand is drawn, while it is shown.
    void drawHandCursor();
    // The card under the cursor, or -1 while none can be: not in play, or no card in hand.
    int handCursorCard();
    void onTouchChuPaiAction(tolvane::Widget* sender);
    void onTouchChongXuanAction(tolvane::Widget* sender);
    void setChongXuanState(const std::array<bool, kMaxHandSize>& selection);
    void setChuPaiState(const std::array<bool, kMaxHandSize>& selection);
    // The hint button while the master thinks: disabled, with a line over it that says so.
    void showHintThinking(bool thinking);
    void updatePoker(float dtSec);
    void onTouchTiShiAction(tolvane::Widget* sender);

    // ---- settlement ----
    void updateMultiple(int code);
    void updateScore(int score);
    void gameOver(const Settlement& settlement);
    // The banner, the winner's voice and the doubled multiple of a spring or an anti-spring.
    void announceSpring(const Settlement& settlement);

    // ---- scene and controls ----
    void _logicShow();
    void intervalTime(float dtSec);
    // Schedules intervalTime every frame (the free-coin button's cooldown display).
    void startCooldownDisplay();
    void displayButton();
    void disPlayDZButton(int score);
    void displayPersonPoker();
    void displayPersonPoker(int seat);
    void displayPersonPoker(bool faceUp);
    void displayThreePoker();
    // Draws the round again for the window's new shape as a table opened at that shape draws it: the
    // cards (a raised selection stays raised), the bottom cards, the crown and the clock, each where it
    // ends, without their flights. What the table places from the visible area alone follows by itself
    // (window placements); this is what the round decides.
    void layOutRoundAgain();
    // The free-coin video button, or null.
    tolvane::Button* freeCoinButton() const;
    // The avatar sprite of computer seat 1 or 2 for its current avatar tag, or null.
    tolvane::Sprite* avatarOf(int seat) const;
    // Plays the avatar animation "<tag><gesture>" of computer seat 1 or 2.
    void playAvatar(int seat, const char* gesture);
    // Shows both computer seats' avatars in their rest pose (a seated round has played no gesture yet).
    void showAvatarsAtRest();

    // ---- audio ----
    void soundLast(int count, int sex);
    void pokerLast1M(float dtSec);
    void pokerLast1W(float dtSec);
    void pokerLast2M(float dtSec);
    void pokerLast2W(float dtSec);

    // ---- effects ----
    // The combination's animation; surprised: the computer seats look surprised at the human's play.
    void cardAnim(int type, bool surprised = false);
    void goldAnimation1(int amount);

    // ---- card counter ----
    void updateJPQ(bool active);
    void onCounterButton();
    void onCounterPurchase();

    // ---- the table's own state (the round's is in round()) ----
    bool handTouchable = false;
    bool handCursorShown = false;  // the keyboard moved it; a touch on the hand hides it again
    int handCursor = 0;            // hand index under the cursor
    HandView::Selection selected{};
    int touchIndex = 0;
    std::vector<int> dragIndices;
    int nameIndex = 0;
    bool jpqOn = false;

private:
    // ---- what the session tells the table ----
    void sessionUpdated(const SessionUpdate& update) override;
    void clockTicks(int seconds) override;
    void hostingChanged(bool on, int turnSeat) override;
    void hintFound(const ComputerMove& move) override;

    void redrawTable(bool withBottomCards);
    void notifyHumanTurn();
    // The reactions to one event of the round.
    void showDecision(const RoundEvent& event);
    void played(const TableEvent& shown);
    void passed(const TableEvent& shown);
    void afterPlay(const TableEvent& shown);
    // Draws the session's round as it stands (hands, trick, bottom cards, crown, labels) and the turn of
    // its seat to act: a resumed round, or a test's scenario.
    void showSeatedRound();
    // Resumes the round found in the profile at entry where it stood; false when there was none.
    bool resumeSavedRound();
    // The seats' names for a new round: the player's, then the computer pair of this table.
    std::array<std::string, kSeatCount> seatNames() const;
    // The hosting button and banner, made once with the round's nodes.
    void buildHostingNodes();
    // Shows or hides the hosting banner and the 托管 / 取消托管 button for the turn now.
    void showHosting();
    // The human's bid, decision or play bar for the turn now (and the hint that nothing beats the trick).
    void showHumanBar();
    // The two buttons of a yes-or-no decision (calling, robbing, doubling, showing) in the bar's place.
    void showDecisionBar(Decision decision);
    // The multiple's flight to its label, showing multiple (a bomb, the rocket, a rob, a shown hand).
    void flyMultiple(int multiple);
    // Presses the shown hosting button (the key T); false when none is shown.
    bool pressHostingButton();
    void scheduleOnceOn(const char* key, void (GameMain::*callback)(float), float delaySec);
    void buildBackground();
    void buildLayouts();
    void wireMenuButtons();
    void wireFreeCoinButton(bool newVideoDay);
    void buildRoundNodes();
    tolvane::Node* buttonPanel() const;
    tolvane::Button* barButton(int tag) const;
    bool pressBarButton(int tag);
    void announceLandlord(int seat);
    void onFreeCoinButton();
    // The free-coin cooldown's remaining milliseconds (0 or less once it has ended).
    int32_t cooldownRemainingMs() const;
    // Why the free-coin button cannot play a video now (cooling down, none ready, the day's used up), or "".
    std::string freeCoinRefusal() const;
    // The daily button's login layer, popped in over host (the table, or the result dialog), which it pauses.
    void openLogin(tolvane::Node& host);
    // What the coin shop's tiles open from this table: the login layer (the wheel, when today's is not
    // taken, and the login calendar) and the free-coin video, as the table's own buttons do. The one
    // place the shop reaches the table's rules.
    ShopTiles shopTiles();
    void openOverlay(std::shared_ptr<tolvane::Node> overlay, bool popIn);

    void showCounter();
    // The replay's controls in the menu bar's place, and the labels its position shows after a seek.
    void buildReplayControls();
    void refreshReplayControls();
    void showReplayLabels();
    void buildReviewNodes();
    void refreshReview();
    // What follows a reward's coins landing: the table resumes, a low-balance notice goes.
    void rewardLanded();
    // The multiplier label from the round; the crown at rest on the landlord's avatar; the bottom
    // cards as the round's phase shows them, without their animations (a seated round).
    void showMultiple();
    void placeCrown(int seat);
    // The crown as it rests on the landlord's avatar: the landlord's medallion on it, its glint coming round.
    struct Crown {
        std::shared_ptr<tolvane::Sprite> crown;
        tolvane::Sprite* badge;  // the medallion, the crown's child
    };
    static Crown restingCrown();
    void placeBottomCards();
    // The profile's and the services' signals, heard while the table is shown.
    void listenToProfileAndServices();
    void stopListening();
    void balanceChanged(const BalanceChange& change);
    void videoRewarded(const std::string& name);
    // The bottom bar's balance: what the profile shows (coins still flying are held back).
    void showBalance();
    // The notice that the profile cannot be saved (and why), shown while that lasts.
    void showSavingState();

    // The table's own nodes, found once when the table is built (they live as long as the table).
    struct Nodes {
        std::array<tolvane::Node*, 3> hands{};
        std::array<tolvane::Node*, 3> played{};
        std::array<tolvane::Sprite*, 3> passLabels{};
        std::array<tolvane::Sprite*, 3> bottomCards{};
        tolvane::Sprite* clock = nullptr;
        tolvane::Label* clockNumber = nullptr;
        tolvane::Label* scoreLabel = nullptr;
        tolvane::Label* multipleLabel = nullptr;
        tolvane::Node* buttonPanel = nullptr;
        tolvane::Node* seats = nullptr;         // the avatars' and card counts' layout
        tolvane::Node* bottomBar = nullptr;     // the menu buttons and the balance
        tolvane::Node* status = nullptr;        // the free-coin button and the status bar
        tolvane::TextAtlas* burst = nullptr;    // the multiplier's flight
        tolvane::TextAtlas* balance = nullptr;  // the bottom bar's balance
        tolvane::Label* timeText = nullptr;
        tolvane::Label* batteryText = nullptr;
        tolvane::LoadingBar* batteryBar = nullptr;
        tolvane::Label* saveNotice = nullptr;        // made when saving first stops
        tolvane::Button* hostingButton = nullptr;    // 托管
        tolvane::Button* unhostingButton = nullptr;  // 取消托管
        tolvane::Sprite* hostingBanner = nullptr;    // 托管中
    };
    Nodes nodes_;
    ProfileWallet wallet_;
    ProfileRoundLog roundLog_;
    NullRoundLog replayLog_;
    std::unique_ptr<ReplayScreen> replay_;  // a replay's own state; null at a live table
    std::unique_ptr<RoundSession> session_;
    std::optional<SavedRound> resumed_;    // the round in progress found at entry, until seated
    bool loginDeferred_ = false;           // the daily check waits for the resumed round's end
    std::weak_ptr<DialogSucceed> dialog_;  // the open result dialog
    uint64_t balanceListener_ = 0, videoListener_ = 0, shieldListener_ = 0, reviewListener_ = 0;
    uint64_t shapeListener_ = 0;
    tolvane::ListenerId touchListener_ = 0;
    tolvane::ListenerId keyListener_ = 0;
};

}  // namespace tolvane::game
