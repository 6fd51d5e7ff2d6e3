#pragma once
// The table: the screen on which the human plays round after round against
// the two computer seats. It owns the round state every round rule reads and
// writes, and it is split by topic into several sources:
//
//   GameMain.cpp          life cycle, the single instance, keys
//   GameMainScene.cpp     building the table, menu buttons, the free-coin button
//   GameMainDraw.cpp      the bars and every drawing of cards
//   GameMainTurns.cpp     the turn cycle, passes and the turn clock
//   GameMainDeal.cpp      table entry, the deal, bidding and the landlord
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
// callbacks scheduled on the table, so pausing the table freezes them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Card.h"
#include "Person.h"
#include "input/EventDispatcher.h"
#include "ui/LayerBase.h"

namespace tolvane {
class Button;
class Sprite;
class Widget;
}  // namespace tolvane

class GameMain : public LayerBase {
public:
    // Phases of a round (gameState).
    static constexpr int STATE_DEALING = -2;
    static constexpr int STATE_BIDDING = -1;
    static constexpr int STATE_PLAYING = 0;
    static constexpr int STATE_OVER = 1;
    // A round starts only with at least this many coins.
    static constexpr int kMinimumCoins = 200;
    static constexpr int kTurnSeconds = 20;
    static constexpr int kMaxHandSize = 20;

    GameMain();
    ~GameMain() override;

    // ---- life cycle ----
    // A new scene holding a new table (key input on), or null when the table could not be built.
    static std::shared_ptr<tolvane::Scene> scene();
    // A new table with every round field cleared and initialised, or null.
    static std::shared_ptr<GameMain> create();
    // The live table, or null.
    static GameMain* shareGameMain();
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

    // ---- turn cycle ----
    void nextPerson();
    void toPerson(int seat);
    void buyao();
    void onTouchBuChuAction(tolvane::Widget* sender);
    void updateClock(float dtSec);
    void hideTag(float dtSec);
    // The status bar's time and battery level (each clock tick, and once when the table is built).
    void refreshStatusBar();
    // The local time as "hh:mm" with at least two digits each.
    static std::string getNowTime();
    // What the clock does when the human's time runs out: no bid while bidding; in play the
    // computer logic plays for seat 0, or it passes.
    void humanTimeout();

    // ---- round start, deal and bidding ----
    // Schedules the clock, deals, draws every card and opens the bidding: every round start.
    void startRound();
    void fenpai();
    void pokerDeal(float dtSec);
    void selectorDZ();
    void showDzScore(int seat, int bid);
    void onTouchZDBuJiaoAction(tolvane::Widget* sender);
    void onTouchZDScore1Action(tolvane::Widget* sender);
    void onTouchZDScore2Action(tolvane::Widget* sender);
    void onTouchZDScore3Action(tolvane::Widget* sender);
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
    void gameOver();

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

    // ---- round state (all zero, false, null or empty when created) ----
    int gameState = 0;
    int nowPerson = 0;
    int dzPerson = 0;
    int dzScore = 0;
    int multiple = 0;
    Card* lastCard = nullptr;
    int turnCount = 0;
    int dzPlayCount = 0;
    std::array<bool, 3> canBid{};
    bool dzDecided = false;
    int clockTime = 0;
    bool handTouchable = false;
    std::array<bool, kMaxHandSize> selected{};
    int touchIndex = 0;
    std::vector<int> dragIndices;
    std::array<int, 54> deck{};
    std::array<int, 3> threePoker{};
    std::array<std::vector<int>, 3> handPokers;
    std::array<Person, 3> persons;
    std::string avatar1, avatar2;
    int nameIndex = 0;
    bool jpqOn = false;
    bool humanPlayedFlag = false;
    bool passAnim1Flag = false, passAnim2Flag = false;
    bool lastThreeOneFlag = false, lastBombFlag = false, bigCardFlag = false;
    bool rapidMusicFlag = false;

    // Where the latest pass came from, for the journal ("button", "hint", "computer", "override", "timeout").
    const char* passSource = "button";

private:
    void setSharedTable();
    void redrawTable(bool withBottomCards);
    void notifyHumanTurn();
    void personAI(int seat);
    // The accepted play of a seat, carried through the table (voice, animation, multiplier, redraw, turn).
    void finishPlay(int seat, Card* card, const char* source);
    void schedulePersonAI(int seat);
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

    tolvane::ListenerId touchListener_ = 0;
    tolvane::ListenerId keyListener_ = 0;
};
