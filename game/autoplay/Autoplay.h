#pragma once
// The autoplay: plays the human's seat and answers every screen a player
// would meet, so whole runs go by themselves (headless in virtual time, or in
// the window as a demo). It only acts through the game's own paths:
//
//   - The human's turn, on the frame after it started: with Human::Timeout it
//     does what the turn clock's timeout does (no bid; the computer logic
//     plays seat 0, or passes); with Human::Buttons it taps the real controls
//     (a random enabled bid; the computer logic's yes or no to calling, robbing,
//     doubling and showing; the cards it would play, then 出牌, or 不出); with
//     Human::Hosting it presses 托管 and hosting plays from then on.
//   - Between frames (the host calls poll()): the start button, the daily
//     login wheel (spin, collect, close), the result dialog's continue once
//     its coins have landed (back to the start screen instead when a new day
//     has begun since the table was entered, so the wheel is reached), the
//     review prompt ("later"), interstitials (closed at once), rewarded clips
//     (closed when they allow it), and the low-balance notice's video.
//   - When the day's low-balance videos are used up and the notice is about
//     to open, it asks the host to move the wall clock on to the moment the
//     next one is allowed, so a run never stalls.
//
// Everything it decides depends only on the game's state, so the same run
// gives the same journal every time.
#include <cstdint>
#include <functional>
#include <memory>

namespace tolvane {
class Button;
class Node;
}  // namespace tolvane

namespace tolvane::game {

class GameMain;
class GameWellcome1;

struct AutoplayDef {
    enum class Human { Timeout, Buttons, Hosting };
    Human human = Human::Timeout;
    // Rounds to play; the run is finished when the last one's result has settled.
    int rounds = 1;
    // Moves the wall clock on by whole seconds without running frames; null where time cannot jump
    // (the window), in which case the autoplay waits.
    std::function<void(int64_t seconds)> jumpClock;
};

class Autoplay {
public:
    // Installs itself as the table's human-turn observer.
    explicit Autoplay(AutoplayDef def);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Looks at what is shown and does the next thing a player would; call after every frame.
    void poll();
    // True once the last round's result has settled.
    bool isFinished() const { return finished_; }
    // Rounds whose result has settled so far.
    int roundsSettled() const { return settled_; }

private:
    void onHumanTurn(GameMain& table);
    void bidByButtons(GameMain& table);
    void decideByButtons(GameMain& table);
    void playByButtons(GameMain& table);
    bool answerPresentation();
    bool answerLogin();
    bool answerDialog(GameMain& table);
    bool answerLowBalance(tolvane::Node& owner);
    // Moves the clock on when the low-balance notice would open with the day's videos used up.
    void waitForNextVideoIfUsedUp();
    // Finds the start screen or the table again when the running scene is another than last time.
    void lookAtRunningScene();

    AutoplayDef def_;
    bool finished_ = false;
    int settled_ = 0;
    std::weak_ptr<tolvane::Node> countedDialog_;
    // The running scene last looked at and its screen: each screen is its scene's child from the
    // scene's creation on, so it is looked for once per scene, not after every frame.
    const tolvane::Node* scene_ = nullptr;
    std::weak_ptr<tolvane::Node> sceneHandle_;
    std::weak_ptr<tolvane::Node> screen_;
    GameWellcome1* start_ = nullptr;
    GameMain* shownTable_ = nullptr;
    std::weak_ptr<tolvane::Node> table_;
};

}  // namespace tolvane::game
