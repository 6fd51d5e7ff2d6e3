// A table built over a replay: opening it over whatever screen asks, its
// controls in the menu bar's place (leave, a move back, play or pause, a move
// on, the speed, the seek bar and the position), its verbs, the labels its
// position shows after a seek, and leaving. The session replays; the table
// draws and forwards the controls.
#include <algorithm>
#include <string>

#include "RoundEvents.h"
#include "scene/Director.h"
#include "table/GameMain.h"
#include "table/ReplayScreen.h"
#include "ui/TableLayout.h"
#include "ui/TableNodes.h"
#include "ui/TablePlacement.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Slider.h"
#include "widgets/Sprite.h"

using namespace tolvane;

namespace tolvane::game {

using namespace table_nodes;

namespace {

// Above everything of the screen it opens over (the table's dialog and shields), below the services'
// presentations.
constexpr int kReplayZ = 100;
constexpr const char* kReplaySeekBar = "ReplaySeek";
constexpr float kControlScale = 0.8f;
constexpr float kBarHeight = 64;
constexpr int kSpeeds[3] = {1, 2, 4};
constexpr const char* kBidPictures[4] = {"score_fold.png", "score_one.png", "score_two.png", "score_three.png"};

// Where a control stands on the bar: x as on the 1138-wide table, kept about the window's middle.
Vec2 onBar(const table_layout::View& v, double x1138) {
    return {static_cast<float>(v.W / 2 + (x1138 - 569)), static_cast<float>(v.Y + kBarHeight / 2)};
}

std::shared_ptr<Button> controlButton(const char* picture, double x1138) {
    const std::string name = picture;
    auto button = Button::create(name + ".png", name + "1.png", name + "2.png");
    button->setScale(kControlScale);
    table_layout::placeWithView(
        *button, [x1138](Node& node, const table_layout::View& v) { node.setPosition(onBar(v, x1138)); });
    return button;
}

}  // namespace

std::shared_ptr<GameMain> GameMain::createReplay(ReplayDef def) {
    if (def.kept.deals.empty()) return nullptr;
    auto table = std::make_shared<GameMain>(std::move(def));
    Director::shared().scheduler().attachTimeline(*table, "session", table->session_->timeline());
    if (!table->init()) return nullptr;
    return table;
}

bool GameMain::openReplay(Node& host, const JournalRound& kept, std::function<void()> afterLeaving) {
    Node* scene = &host;
    while (scene->parent()) scene = scene->parent();
    std::weak_ptr<Node> heldHost = host.weak();
    ReplayDef def;
    def.kept = kept;
    def.onLeave = [heldHost, afterLeaving = std::move(afterLeaving)] {
        if (auto live = heldHost.lock()) live->resume();
        if (afterLeaving) afterLeaving();
    };
    auto replay = createReplay(std::move(def));
    if (!replay) return false;
    // The screen beneath stands still while the replay is shown (its clock, its dialog's coins).
    host.pause();
    scene->addChild(replay, kReplayZ);
    return true;
}

void GameMain::replayLastRound() {
    std::string lines;
    for (const std::string& line : session_->roundLines()) lines += line;
    JournalReading reading = readJournal(lines);
    if (reading.rounds.empty() || reading.rounds.front().deals.empty()) return;
    openReplay(*this, reading.rounds.front());
}

void GameMain::buildReplayControls() {
    auto bar = Panel::create({{1, kBarHeight}, {24, 40, 30}, 220, false});
    bar->setAnchorPoint({0.5f, 0});
    table_layout::placeWithView(*bar, [](Node& node, const table_layout::View& v) {
        node.setContentSize({static_cast<float>(v.W), kBarHeight});
        node.setPosition(static_cast<float>(v.W / 2), static_cast<float>(v.Y));
    });
    addChild(bar, 2);

    auto leave = controlButton("replay_leave", 70);
    wireButton(leave.get(), [this] { leaveReplay(); });
    registerCloseButton(leave.get());
    addChild(leave, 3);
    auto back = controlButton("replay_back", 190);
    wireButton(back.get(), [this] { stepReplay(-1); });
    addChild(back, 3);
    auto play = controlButton("replay_play", 300);
    wireButton(play.get(), [this] { toggleReplayPlaying(); });
    replay_->playButton = play.get();
    addChild(play, 3);
    auto pause = controlButton("replay_pause", 300);
    wireButton(pause.get(), [this] { toggleReplayPlaying(); });
    replay_->pauseButton = pause.get();
    addChild(pause, 3);
    auto forward = controlButton("replay_forward", 410);
    wireButton(forward.get(), [this] { stepReplay(1); });
    addChild(forward, 3);
    for (int i = 0; i < 3; ++i) {
        auto speed = controlButton(("replay_speed" + std::to_string(kSpeeds[i])).c_str(), 520);
        const int next = kSpeeds[(i + 1) % 3];
        wireButton(speed.get(), [this, next] { setReplaySpeed(next); });
        replay_->speedButtons[i] = speed.get();
        addChild(speed, 3);
    }

    auto seek = Slider::create({"slider_bar.png", "slider_fill.png", "slider_ball.png", 0});
    table_layout::placeWithView(*seek,
                                [](Node& node, const table_layout::View& v) { node.setPosition(onBar(v, 755)); });
    seek->addEventListener([this](Slider* slider, SliderEvent) {
        const int length = session_->replayLength();
        seekReplayTo((slider->percent() * length + 50) / 100);
    });
    seek->setName(kReplaySeekBar);
    replay_->seekBar = seek.get();
    addChild(seek, 3);

    LabelDef text;
    text.font = "MarkerFelt";
    text.fontSize = 20;
    text.color = {255, 244, 214};
    auto position = Label::create(text);
    table_layout::placeWithView(*position,
                                [](Node& node, const table_layout::View& v) { node.setPosition(onBar(v, 960)); });
    replay_->position = position.get();
    addChild(position, 3);
    buildReviewNodes();
    refreshReplayControls();
}

void GameMain::refreshReplayControls() {
    if (!replay_ || !replay_->seekBar) return;
    const int position = session_->replayPosition();
    const int length = session_->replayLength();
    const bool atEnd = position >= length || round().isOver();
    const bool playing = replay_->playing && !atEnd;
    replay_->playButton->setVisible(!playing);
    replay_->pauseButton->setVisible(playing);
    for (int i = 0; i < 3; ++i) replay_->speedButtons[i]->setVisible(kSpeeds[i] == replay_->speed);
    refreshReview();
    if (position == replay_->shownPosition) return;
    replay_->shownPosition = position;
    replay_->seekBar->setPercent(length > 0 ? position * 100 / length : 0);
    replay_->position->setString(std::to_string(position) + " / " + std::to_string(length));
}

bool GameMain::isReplayPlaying() const { return replay_ && replay_->playing; }

bool GameMain::isReplayFinished() const {
    // Before the table has entered, its session has not begun the replay.
    return replay_ && session_->isReplay() &&
           (round().isOver() || session_->replayPosition() >= session_->replayLength());
}

int GameMain::replaySpeed() const { return replay_ ? replay_->speed : 1; }

void GameMain::toggleReplayPlaying() {
    if (!replay_) return;
    const bool atEnd = session_->replayPosition() >= session_->replayLength() || round().isOver();
    if (atEnd) {
        // Played to the end: play starts it again.
        replay_->playing = true;
        seekReplayTo(0);
    } else {
        replay_->playing = !replay_->playing;
    }
    session_->setReplayRate(replay_->playing ? replay_->speed : 0);
    refreshReplayControls();
}

void GameMain::setReplaySpeed(int speed) {
    if (!replay_ || std::find(std::begin(kSpeeds), std::end(kSpeeds), speed) == std::end(kSpeeds)) return;
    replay_->speed = speed;
    if (replay_->playing) session_->setReplayRate(speed);
    refreshReplayControls();
}

void GameMain::stepReplay(int moves) {
    if (!replay_) return;
    seekReplayTo(session_->replayPosition() + moves);
}

void GameMain::seekReplayTo(int position) {
    if (!replay_) return;
    session_->seekReplay(position);
    showSeatedRound();
    showReplayLabels();
    if (round().isOver()) gameOver(*round().settlement());
    refreshReplayControls();
}

void GameMain::showReplayLabels() {
    // The labels the table shows at this point: each seat's bid or no while bidding, and in play the passes
    // made on the trick under way (a seat's label goes when its turn comes round again).
    const std::vector<RoundMove>& moves = session_->record().moves();
    const Phase phase = round().phase();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        Sprite* label = nodes_.passLabels[seat];
        if (!label) continue;
        const auto latest =
            std::find_if(moves.rbegin(), moves.rend(), [seat](const RoundMove& m) { return m.seat == seat; });
        if (latest == moves.rend()) continue;
        if (phase == Phase::Bidding && latest->kind == RoundMove::Kind::Bid) {
            label->setTexture(kBidPictures[std::clamp(latest->bid, 0, 3)]);
            label->setVisible(true);
        } else if (phase == Phase::Playing && latest->kind == RoundMove::Kind::Pass && round().trick() &&
                   seat != round().seatToAct()) {
            label->setTexture("text_buchu.png");
            label->setVisible(true);
        }
    }
}

void GameMain::leaveReplay() {
    if (!replay_ || replay_->left) return;
    replay_->left = true;
    session_->leave();
    // The review's worker stops at the decision it is on.
    unschedule("review");
    replay_->review.reset();
    // Held by the call: the opener takes the table away.
    const std::shared_ptr<Node> hold = shared_from_this();
    removeFromParent(true);
    if (replay_->onLeave) replay_->onLeave();
}

void GameMain::replayKey(KeyCode key) {
    switch (key) {
        // Whatever opened the replay hears Escape too and presses the topmost close button, the replay's
        // own leave; leaving is once, however many press it.
        case KeyCode::Back: leaveReplay(); break;
        case KeyCode::Space: toggleReplayPlaying(); break;
        case KeyCode::Left: stepReplay(-1); break;
        case KeyCode::Right: stepReplay(1); break;
        case KeyCode::Home: seekReplayTo(0); break;
        case KeyCode::End: seekReplayTo(session_->replayLength()); break;
        default: break;
    }
}

}  // namespace tolvane::game
