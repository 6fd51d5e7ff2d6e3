#pragma once
// The table: the screen on which the human plays round after round against
// the two computer seats. It is the view and the controller of one round
// model (Round): it forwards the human's input, the clock's ticks and the
// computer seats' decisions to the round and reacts to the events the round
// reports with drawing, sound, effects, the journal and the saved round, once
// each. It is split by topic into several sources:
//
//   GameMain.cpp          life cycle, the single instance, keys
//   GameMainScene.cpp     building the table, menu buttons, the free-coin button
//   GameMainDraw.cpp      the bars and every drawing of cards
//   GameMainEvents.cpp    the reaction to each event of the round, the saved round
//   GameMainTurns.cpp     the start of a turn, passes and the turn clock
//   GameMainDeal.cpp      table entry, the round start, bidding and the landlord
//   GameMainComputer.cpp  the computer seats' turns
//   GameMainHuman.cpp     the human's touches, play, re-select and the hint button
//   GameMainLogin.cpp     the daily login check at table entry
//   GameMainSettle.cpp    multiplier, score and the end of a round
//   GameMainSound.cpp     the last-cards warnings
//   GameMainEffects.cpp   combination animations and the coin shower
//   GameMainCounter.cpp   the card counter and its purchase
//   Person*.cpp, CardSprites.cpp  the seat's drawing, play and hints
//
// Seats: 0 the human at the bottom, 1 the computer on the right, 2 the one
// on the left; turns pass 0 -> 1 -> 2 -> 0. Everything runs on the main
// thread; the table's clock, the computer turns and the short delays are
// callbacks scheduled on the table, so pausing the table freezes them (and
// the round's clock with them: the table ticks it).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Card.h"
#include "Person.h"
#include "Round.h"
#include "RoundSave.h"
#include "SeatView.h"
#include "input/EventDispatcher.h"
#include "profile/UserData1.h"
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
class ExpertTurn;

class GameMain : public LayerBase {
public:
    // Phases of a round (gameState), as the seats' drawing reads them.
    static constexpr int STATE_DEALING = static_cast<int>(Phase::Dealing);
    static constexpr int STATE_BIDDING = static_cast<int>(Phase::Bidding);
    static constexpr int STATE_PLAYING = static_cast<int>(Phase::Playing);
    static constexpr int STATE_OVER = static_cast<int>(Phase::Over);
    // A round starts only with at least this many coins.
    static constexpr int kMinimumCoins = UserData1::kMinimumCoins;
    static constexpr int kMaxHandSize = kMaxHandCards;

    GameMain();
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
    // shown and enabled and no overlay holds the table), Escape closes the topmost overlay; Back does nothing else.
    void onKeyReleased(tolvane::KeyCode key);

    // Called on the frame after the human's turn has started (autoplay); null for none.
    using HumanTurnObserver = std::function<void(GameMain& table)>;
    static void setHumanTurnObserver(HumanTurnObserver observer);

    // How this run's computer seats play: the level when the run fixes it (else the profile's), and
    // whether an expert's move is waited for at its moment (headless runs, whose virtual time must not
    // depend on how fast the search ran) rather than looked for again on the next frames.
    struct ComputerSeatsDef {
        std::optional<int> level;
        bool waitForExpert = false;
    };
    static void setComputerSeats(ComputerSeatsDef def);
    // The level the next round starts with: the run's, else the profile's (keys::aiLevel).
    static int computerLevel();

    // ---- the round ----
    // The round the table shows.
    const Round& round() const { return round_; }
    // The open result dialog, or null.
    DialogSucceed* resultDialog() const { return dialog_.lock().get(); }
    // The phase as the table's gameState code.
    int gameState() const { return static_cast<int>(round_.phase()); }
    // Shows round on the table as it stands (hands, trick, bottom cards, crown, labels) and starts
    // the turn of its seat to act with a fresh clock: a resumed round, or a test's scenario.
    void seatRound(const Round& round);
    // Draws what the round's events say, in order, then starts the next turn (or ends the round).
    void react(const RoundEvents& events);

    // ---- turn cycle ----
    // The start of the turn of the round's seat to act: the bars for the human, the computer's
    // scheduled move; in play the seat's label and last cards go first, except for the landlord's
    // opening lead (playBegins), whose bid label goes with the others a second later.
    void toPerson(int seat, bool playBegins = false);
    // The seat to act passes (the human's pass button, the hint that found nothing).
    void buyao(PassSource source);
    void onTouchBuChuAction(tolvane::Widget* sender);
    void updateClock(float dtSec);
    void hideTag(float dtSec);
    // The status bar's time and battery level (each clock tick, and once when the table is built).
    void refreshStatusBar();
    // The local time as "hh:mm" with at least two digits each.
    static std::string getNowTime();
    // Runs the human's clock out at once: no bid while bidding; in play the computer logic plays for
    // seat 0, or it passes (the autoplay's fallback when a button did not take its choice).
    void humanTimeout();

    // ---- round start, deal and bidding ----
    // Schedules the clock, deals, draws every card and opens the bidding: every round start.
    void startRound();
    // The next round from the result dialog: the flags the dialog clears, then startRound.
    void continueRound();
    void fenpai();
    void pokerDeal(float dtSec);
    void selectorDZ();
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

    // ---- computer turns ----
    void PersonAI1(float dtSec);
    void PersonAI2(float dtSec);

    // ---- human play ----
    bool onTouchBegan(const tolvane::Touch& touch);
    void onTouchMoved(const tolvane::Touch& touch);
    void onTouchEnded(const tolvane::Touch& touch);
    void onTouchChuPaiAction(tolvane::Widget* sender);
    void onTouchChongXuanAction(tolvane::Widget* sender);
    void setChongXuanState(const std::array<bool, kMaxHandSize>& selection);
    void setChuPaiState(const std::array<bool, kMaxHandSize>& selection);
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
    void cardAnim(int type);
    void goldAnimation1(int amount);

    // ---- card counter ----
    void updateJPQ(bool active);
    void onCounterButton();
    void onCounterPurchase();

    // ---- the table's own state (the round's is in round()) ----
    bool handTouchable = false;
    std::array<bool, kMaxHandSize> selected{};
    int touchIndex = 0;
    std::vector<int> dragIndices;
    int nameIndex = 0;
    bool jpqOn = false;

private:
    void redrawTable(bool withBottomCards);
    void notifyHumanTurn();
    void personAI(int seat);
    // The reactions to one event of the round.
    void played(const RoundEvent& event);
    void passed(const RoundEvent& event);
    void afterPlay(const RoundEvent& event);
    // Writes the round in progress to the profile (nothing once it is over).
    void saveRound();
    // Seats the round found in the profile at entry, as it stood; false when there was none.
    bool resumeSavedRound();
    void schedulePersonAI(int seat, float delaySec);
    // A new or seated round: its computer level and the key the expert's search is seeded with.
    void beginComputerRound();
    void startExpertTurn(int seat);
    void scheduleOnceOn(const char* key, void (GameMain::*callback)(float), float delaySec);
    void buildBackground();
    void buildLayouts();
    void wireMenuButtons();
    void wireFreeCoinButton();
    void buildRoundNodes();
    void placeAvatarsFromVisibleArea();
    tolvane::Node* buttonPanel() const;
    tolvane::Button* barButton(int tag) const;
    bool pressBarButton(int tag);
    void announceLandlord(int seat);
    void onFreeCoinButton();
    void openOverlay(std::shared_ptr<tolvane::Node> overlay, bool popIn);

    void showCounter();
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
        tolvane::Label* saveNotice = nullptr;  // made when saving first stops
    };
    Nodes nodes_;
    Round round_;
    expert::TableHistory history_;  // what every seat has seen of round_, for the expert
    int roundLevel_ = 0;
    uint64_t roundKey_ = 0;
    uint64_t roundsBegun_ = 0;
    std::unique_ptr<ExpertTurn> expertTurn_;  // the expert seat's search under way, if any
    std::optional<SavedRound> resumed_;       // the round in progress found at entry, until seated
    bool loginDeferred_ = false;              // the daily check waits for the resumed round's end
    std::weak_ptr<DialogSucceed> dialog_;     // the open result dialog
    uint64_t balanceListener_ = 0, videoListener_ = 0, shieldListener_ = 0, reviewListener_ = 0;
    tolvane::ListenerId touchListener_ = 0;
    tolvane::ListenerId keyListener_ = 0;
};

}  // namespace tolvane::game
