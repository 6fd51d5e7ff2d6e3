#include "dialogs/GameSettings1.h"

#include "audio/AudioUtil.h"
#include "audio/SharedAudio.h"
#include "dialogs/ChoiceRow.h"
#include "dialogs/HowToPlayPage.h"
#include "dialogs/OverlayParts.h"
#include "dialogs/RulesOfPlayPanel.h"
#include "profile/ProfileKeys.h"
#include "profile/SettingChoices.h"
#include "store/SharedStore.h"
#include "ui/ShownLanguage.h"
#include "widgets/LayoutLoader.h"
#include "widgets/Slider.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

// A stored volume as the slider's whole percent, truncated. A float cannot hold
// most hundredths exactly (0.53f is 0.52999997...), so the product is nudged by
// far less than a percent before it is cut: a volume stored from percent p
// shows p again, and a stored 0.999 still shows 99.
int percentOf(float volume) { return static_cast<int>(static_cast<double>(volume) * 100.0 + 1e-4); }

// One volume row: its slider, and its icon with the muted one shown in its place at 0.
struct VolumeRow {
    const char* slider;
    const char* icon;
    const char* mutedIcon;
    const char* key;
    void (AudioEngine::*apply)(float);
};

// Sets the row's slider from the stored key and makes every touch change apply and store the volume.
void wireVolume(Node& panel, const VolumeRow& row) {
    auto* slider = findByName<Slider>(&panel, row.slider);
    if (!slider) return;
    Node* icon = findByName(&panel, row.icon);
    Node* muted = findByName(&panel, row.mutedIcon);
    const auto showMuted = [icon, muted](int percent) {
        if (icon) icon->setVisible(percent > 0);
        if (muted) muted->setVisible(percent == 0);
    };
    slider->setPercent(percentOf(sharedStore().getFloat(row.key, 1.0f)));
    showMuted(slider->percent());
    slider->addEventListener([key = row.key, apply = row.apply, showMuted](Slider* sender, SliderEvent event) {
        if (event != SliderEvent::PercentChanged) return;
        const float volume = static_cast<float>(sender->percent()) / 100.0f;
        (sharedAudio().*apply)(volume);
        sharedStore().setFloat(key, volume);
        showMuted(sender->percent());
    });
}

}  // namespace

std::shared_ptr<GameSettings1> GameSettings1::create() { return createNode<GameSettings1>(); }

GameSettings1::~GameSettings1() = default;

bool GameSettings1::init() {
    overlay::addShield(*this, 0);
    Node* panel = overlay::addRowPanel(*this, "Game.csb", "Game", 1);
    if (!panel) return false;  // nothing could close it

    wireVolume(*panel, {"Slider_1", "MusicIcon", "MusicMutedIcon", keys::musicVolume, &AudioEngine::setMusicVolume});
    wireVolume(*panel,
               {"Slider_1_0", "EffectsIcon", "EffectsMutedIcon", keys::effectsVolume, &AudioEngine::setEffectsVolume});
    wireChoiceRow(findByName(panel, "LevelRow"), choices::computerLevel);
    wireChoiceRow(findByName(panel, "HostingRow"), choices::hostOnTimeouts);
    wireChoiceRow(findByName(panel, "HintRow"), choices::hintLevel);
    wireChoiceRow(findByName(panel, "ClockRow"), choices::turnClock);
    wireChoiceRow(findByName(panel, "DeckRow"), choices::cardDeck);
    // The panel and the screen beneath keep the language they were built in; the next screen speaks the new one.
    wireChoiceRow(findByName(panel, "LanguageRow"), choices::language,
                  [](std::size_t) { showLanguage(storedLanguage(sharedStore())); });
    wireButton(findByName<Button>(panel, "Button_Rules"), [this] { RulesOfPlayPanel::openOver(*this); });
    wireButton(findByName<Button>(panel, "Button_HowToPlay"), [this] { HowToPlayPage::openOver(*this); });

    auto* close = findByName<Button>(panel, "Button_1");
    wireButton(close, [this] { overlay::close(*this, parent()); });
    registerCloseButton(close);

    // The about page; its button hides it again.
    Node* about = findByName(panel, "Panel_1");
    auto* aboutOk = about ? findByName<Button>(about, "Button_4") : nullptr;
    wireButton(findByName<Button>(panel, "Button_2_0"), [about] {
        if (about) about->setVisible(true);
    });
    if (aboutOk) {
        aboutOk->addClickEventListener([about](Widget*) {
            AudioUtil::playEffect("uiclick");
            about->setVisible(false);
        });
    }
    // Registered after the close button, so Escape shuts the about page first while it shows.
    registerCloseButton(aboutOk);
    return true;
}

}  // namespace tolvane::game
