#include "start/GameWellcome1.h"

#include <array>
#include <string>

#include "AnimationCatalogue.h"
#include "actions/Actions.h"
#include "audio/SharedAudio.h"
#include "base/Log.h"
#include "dialogs/HowToPlayPage.h"
#include "dialogs/RecordsPage.h"
#include "dialogs/RulesOfPlayPanel.h"
#include "profile/ProfileKeys.h"
#include "resources/TextureCache.h"
#include "scene/Director.h"
#include "services/OrvoTools.h"
#include "store/SharedStore.h"
#include "ui/CardPictures.h"
#include "ui/KeyboardFocus.h"
#include "ui/Navigation.h"
#include "ui/ShownLanguage.h"
#include "ui/TableLayout.h"
#include "ui/TablePlacement.h"
#include "widgets/LayoutLoader.h"
#include "widgets/Sprite.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

constexpr const char* kTitleMusic = "sound/music/game_music.mp3";

// The logo's stars, each with the wait before its fade in and out.
struct Star {
    const char* name;
    // The wait is part of every cycle, so a star repeats after waitSec + 2 * 0.3 s: 1.6 s for
    // "Sprite_4", 2.1 s for "Sprite_5". The unequal periods keep the stars from blinking in step.
    double waitSec;
};
constexpr std::array<Star, 5> kStars = {{
    {"Sprite_4", 1.0},
    {"Sprite_5", 1.5},
    {"Sprite_6", 2.0},
    {"Sprite_4_0", 1.3},
    {"Sprite_4_0_0", 1.8},
}};
constexpr double kTwinkleSec = 0.3;
constexpr float kStartButtonLift = 0.25f;  // the start button rests at scale 1.25
constexpr double kStartDelaySec = 0.35;    // the click sound plays out before the fade
constexpr double kCrossFadeSec = 0.5;
constexpr const char* kLanguageButton = "LanguageButton";
constexpr Vec2 kLanguageButtonInset{74, 34};  // its centre from the window's top-right corner

Vec2 centreOf(const table_layout::View& v) { return {static_cast<float>(v.W) / 2, static_cast<float>(v.H) / 2}; }

std::shared_ptr<Animation> buildAnimation(const AnimationSpec& spec) {
    auto animation = std::make_shared<Animation>();
    // Both bounds are inclusive: frames 1 to 8 give eight pictures. A lastFrame below firstFrame
    // gives an animation without frames.
    for (int frame = spec.firstFrame; frame <= spec.lastFrame; ++frame) {
        animation->frames.push_back(TextureCache::shared().wholeFrame(animationFrameFile(spec, frame)));
    }
    animation->delayPerFrameSec = spec.delaySec;
    animation->loops = spec.loops;
    return animation;
}

}  // namespace

std::shared_ptr<Scene> GameWellcome1::scene() {
    auto layer = create();
    if (!layer) return nullptr;
    auto scene = Scene::create();
    scene->addChild(std::move(layer));
    return scene;
}

std::shared_ptr<GameWellcome1> GameWellcome1::create() { return createNode<GameWellcome1>(); }

bool GameWellcome1::registerContent() {
    const bool atlas = card_pictures::registerChosenDeck();
    for (const AnimationSpec& spec : animationCatalogue()) {
        AnimationCache::shared().add(std::string(spec.name), buildAnimation(spec));
    }
    return atlas;
}

bool GameWellcome1::init() {
    sharedAudio().playMusic(kTitleMusic, true);
    // Cleared at every start; a profile that already holds the empty name is not written again.
    if (!sharedStore().getString(keys::videoName).empty()) sharedStore().setString(keys::videoName, "");

    using table_layout::View;
    auto background = Sprite::create("background.png");
    table_layout::placeWithView(*background, [](Node& node, const View& v) {
        node.setPosition(centreOf(v));
        node.setScale(table_layout::coverScale(v, node.contentSize(), 1.1f));
    });
    addChild(std::move(background));

    auto layout = LayoutLoader::load("GameWellcome1.csb");
    if (!layout) return false;
    layout->setAnchorPoint({0.5f, 0.5f});
    table_layout::placeWithView(*layout, [](Node& node, const View& v) { node.setPosition(centreOf(v)); });
    Node* screen = layout.get();
    addChild(std::move(layout), 0, "GameWellcome1");

    if (Node* logo = screen->getChildByName("Sprite_1")) {
        auto owned = logo->shared_from_this();
        screen->removeChild(logo, false);
        table_layout::placeWithView(*owned, [](Node& node, const View& v) {
            node.setPosition(0.2f * static_cast<float>(v.W), 0.78f * static_cast<float>(v.H));
        });
        addChild(owned);
        for (const Star& star : kStars) {
            Node* sprite = logo->getChildByName(star.name);
            if (!sprite) continue;
            sprite->setOpacity(0);
            sprite->runAction(RepeatForever::create(Sequence::create(
                DelayTime::create(star.waitSec), FadeIn::create(kTwinkleSec), FadeOut::create(kTwinkleSec))));
        }
    }

    startButton_ = findByName<Button>(screen, "Button_1");
    wireButton(
        startButton_, [this] { onStart(); }, Press::Larger, kStartButtonLift);
    rulesButton_ = findByName<Button>(screen, "Button_Rules");
    wireButton(rulesButton_, [this] { RulesOfPlayPanel::openOver(*this); });
    // The records, on their tab beside the leaderboard; no round is in progress here, so every replay is open.
    wireButton(findByName<Button>(screen, kRecordsButton), [] {
        RecordsPageDef records;
        records.replayAllowed = true;
        records.replay = [](const JournalRound& kept) {
            if (navigation().openReplay) navigation().openReplay(kept);
        };
        OrvoTools::showGameCenter({RecordsPage::tab(std::move(records))}, 1);
    });
    // The other language, stored and shown at once: the start screen is built again in it. The switch
    // keeps to the window's top-right corner at every shape.
    if (Node* language = screen->getChildByName(kLanguageButton)) {
        auto owned = language->shared_from_this();
        screen->removeChild(language, false);
        table_layout::placeWithView(*owned, [](Node& node, const View& v) {
            node.setPosition(static_cast<float>(v.W) - kLanguageButtonInset.x,
                             static_cast<float>(v.H) - kLanguageButtonInset.y);
        });
        addChild(owned);
    }
    wireButton(findByName<Button>(this, kLanguageButton), [] {
        const Language other = currentLanguage() == Language::English ? Language::Chinese : Language::English;
        storeLanguage(sharedStore(), other);
        showLanguage(other);
        if (navigation().toStart) navigation().toStart();
    });
    howToPlayButton_ = findByName<Button>(screen, "Button_HowToPlay");
    wireButton(howToPlayButton_, [this] { openHowToPlay(); });
    return true;
}

void GameWellcome1::openHowToPlay() {
    // F1 asks for it too: not over a panel of this screen, nor once the table is on its way.
    if (isPaused() || (startButton_ && !startButton_->isEnabled())) return;
    // Nothing else on this screen shows cards: the page's pictures take the deck chosen now.
    card_pictures::registerChosenDeck();
    HowToPlayPage::openOver(*this);
}

void GameWellcome1::onEnter() {
    LayerBase::onEnter();
    KeyListener keys;
    keys.onReleased = [this](KeyCode key) {
        if (keyboard_focus::handleKey(key)) return;
        if (key == KeyCode::Back) pressTopmostCloseButton();
        if (key == KeyCode::F1) openHowToPlay();
    };
    Director::shared().eventDispatcher().addKeyListener(std::move(keys), this);
}

void GameWellcome1::onExit() {
    Director::shared().eventDispatcher().removeListenersFor(*this);
    LayerBase::onExit();
}

void GameWellcome1::onStart() {
    // Disabled at once, so a second quick click starts no second change; the rules wait for the next visit.
    for (Button* button : {startButton_, rulesButton_, howToPlayButton_}) {
        if (button) button->setEnabled(false);
    }
    runAction(Sequence::create(DelayTime::create(kStartDelaySec), CallFunc::create([this] {
                                   if (navigation().toTable && navigation().toTable()) return;
                                   for (Button* button : {startButton_, rulesButton_, howToPlayButton_}) {
                                       if (button) button->setEnabled(true);
                                   }
                               })));
}

}  // namespace tolvane::game
