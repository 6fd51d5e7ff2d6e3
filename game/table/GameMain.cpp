/*
 * Ties a table's life to its round session. A constructor builds the session, from the run's
 * settings and the profile for a live table or from a kept round for a replay, and registers the
 * table as its listener. create() then hands the session's timeline to the scheduler before
 * init(). Entering the scene subscribes to touches, keys and shape changes; leaving it ends the
 * session and drops those subscriptions. The run settings and the turn observer are file-level
 * state shared by every table.
 */
#include "table/GameMain.h"

#include "table/ReplayScreen.h"

#include "base/Log.h"
#include "profile/ProfileKeys.h"
#include "profile/SettingChoices.h"
#include "scene/Director.h"
#include "store/SharedStore.h"
#include "ui/TableNodes.h"
#include "widgets/Button.h"

using namespace tolvane;

namespace tolvane::game {

using namespace table_nodes;

namespace {

GameMain::HumanTurnObserver gHumanTurnObserver;

}  // namespace

namespace {

GameMain::TableRunDef gRun;

}  // namespace

// Seed, programs and waiting are copied into the session here, so a later setRun() changes them
// only for tables built afterwards. Level, rules and turn clock are looked up again at each call.
GameMain::GameMain() {
    SessionDef def;
    def.runSeed = gRun.runSeed;
    def.waitForThinking = gRun.waitForExpert;
    def.hostOnTimeouts = sharedStore().getBool(keys::hostOnTimeouts, false);
    def.programs = gRun.programs;
    def.startProgram = gRun.startProgram;
    def.programDecisionSec = gRun.programDecisionSec;
    // wallet_ and roundLog_ are declared before session_, so they exist by now and are destroyed
    // after it.
    session_ = std::make_unique<RoundSession>(def, wallet_, roundLog_);
    session_->setListener(this);
}

GameMain::GameMain(ReplayDef replay) : replay_(std::make_unique<ReplayScreen>()) {
    replay_->kept = std::move(replay.kept);
    replay_->onLeave = std::move(replay.onLeave);
    // Nothing of a replay reaches the journal, the saved round or the wallet.
    session_ = std::make_unique<RoundSession>(SessionDef{}, wallet_, replayLog_);
    session_->setListener(this);
}

// A table that was never entered gets no onExit(), so the session is told to leave here too.
GameMain::~GameMain() {
    session_->leave();
    log("退出1");
}

void GameMain::setRun(TableRunDef def) { gRun = std::move(def); }

int GameMain::computerLevel() { return gRun.level.value_or(chosenValue(sharedStore(), choices::computerLevel)); }

// Rules set for the run replace the profile's as a whole; the two are never mixed field by field.
RoundRules GameMain::roundRules() {
    if (gRun.rules) return *gRun.rules;
    const KeyValueStore& store = sharedStore();
    RoundRules rules;
    if (store.getInt(keys::bidMode, keys::bidModeScore) == keys::bidModeRob) rules.bidding = RoundRules::Bidding::Rob;
    rules.doubling = store.getBool(keys::doubling, false);
    rules.showCards = store.getBool(keys::showCards, false);
    rules.noShuffle = store.getBool(keys::noShuffle, false);
    return rules;
}

bool GameMain::hintsByMaster() { return chosenValue(sharedStore(), choices::hintLevel) == keys::aiLevelMaster; }

int GameMain::turnSeconds() { return gRun.turnSeconds.value_or(chosenValue(sharedStore(), choices::turnClock)); }

std::shared_ptr<Scene> GameMain::scene() {
    auto table = create();
    if (!table) return nullptr;
    auto scene = Scene::create();
    scene->addChild(table);
    return scene;
}

std::shared_ptr<GameMain> GameMain::create() {
    auto table = std::make_shared<GameMain>();
    // The session's clock and waits run on the table's own frames: they stop while it is paused.
    Director::shared().scheduler().attachTimeline(*table, "session", table->session_->timeline());
    if (!table->init()) return nullptr;
    return table;
}

void GameMain::setHumanTurnObserver(HumanTurnObserver observer) { gHumanTurnObserver = std::move(observer); }

void GameMain::notifyHumanTurn() {
    if (!gHumanTurnObserver || isReplay()) return;
    // On the next frame, never inside toPerson: a trick's free-lead reset in buyao runs after it.
    scheduleOnce(
        "humanTurn",
        [this](float) {
            // Tested again because the observer may have been cleared between scheduling and this
            // frame.
            if (gHumanTurnObserver) gHumanTurnObserver(*this);
        },
        0);
}

void GameMain::onEnter() {
    LayerBase::onEnter();
    EventDispatcher& events = Director::shared().eventDispatcher();
    TouchListener touches;
    if (isReplay()) {
        // Over whatever opened it, a replay keeps every touch its controls do not take.
        touches.swallow = true;
        // Returning true claims the touch, which is what lets swallow keep it from the listeners
        // below.
        touches.onBegan = [](const Touch&) { return true; };
    } else {
        touches.swallow = false;
        touches.onBegan = [this](const Touch& touch) { return onTouchBegan(touch); };
        touches.onMoved = [this](const Touch& touch) { onTouchMoved(touch); };
        touches.onEnded = [this](const Touch& touch) { onTouchEnded(touch); };
    }
    touchListener_ = events.addTouchListener(std::move(touches), *this);
    KeyListener keys;
    keys.onReleased = [this](KeyCode key) { onKeyReleased(key); };
    keyListener_ = events.addKeyListener(std::move(keys), this);
    if (!isReplay()) listenToProfileAndServices();
    // The callback captures this, so the id is kept for onExit() to unsubscribe; removing the
    // dispatcher's listeners does not cover this signal.
    shapeListener_ = Director::shared().designResolutionChanged().subscribe([this](Size) { layOutRoundAgain(); });
}

void GameMain::onExit() {
    stopListening();
    session_->leave();
    Director::shared().designResolutionChanged().unsubscribe(shapeListener_);
    shapeListener_ = 0;
    Director::shared().eventDispatcher().removeListenersFor(*this);
    touchListener_ = keyListener_ = 0;
    log("退出");
    LayerBase::onExit();
}

Node* GameMain::buttonPanel() const { return nodes_.buttonPanel; }

// Null when there is no panel, no child with that tag, or the child is not a Button.
Button* GameMain::barButton(int tag) const {
    Node* panel = buttonPanel();
    return panel ? dynamic_cast<Button*>(panel->getChildByTag(tag)) : nullptr;
}

bool GameMain::pressBarButton(int tag) {
    Button* button = barButton(tag);
    return button && button->activate();
}

}  // namespace tolvane::game
