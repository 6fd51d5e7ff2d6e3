/*
 * Turns game events into file names for the shared audio player. A voice line passes the stored
 * voice setting, gets a middle part chosen by the event, is completed by the sound catalogue for
 * the speaker's voice, and is then swapped for the current language's file. Named effects and
 * music skip both the setting and the language step. Nothing is cached here: settings are read
 * from the shared store on each call, so a changed voice setting counts from the next sound.
 */
#include "audio/AudioUtil.h"

#include <string>

#include "Card.h"
#include "Language.h"
#include "SoundCatalogue.h"
#include "audio/SharedAudio.h"
#include "base/Log.h"
#include "profile/ProfileKeys.h"
#include "store/SharedStore.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

// A profile without the setting counts as on.
bool voiceOn() { return sharedStore().getBool(keys::voiceOn, true); }
// Every value other than 0 selects the female voice.
Voice voiceOf(int sex) { return sex == 0 ? Voice::Male : Voice::Female; }

void effect(const std::string& file) { sharedAudio().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

// A voice line by its Chinese name, played in the current language.
void say(const std::string& file) { effect(localisedVoiceFile(file, currentLanguage())); }

std::string named(const char* name, bool wav) {
    // A null name is looked up as an empty string. For wav the last four characters are cut and
    // replaced, so "Sound/x.mp3" becomes "Sound/x.wav"; this relies on the catalogue's name ending
    // in a four-character extension.
    const std::string mp3 = namedSoundFile(name ? name : "");
    return wav ? mp3.substr(0, mp3.size() - 4) + ".wav" : mp3;
}

// The middle of a play's file name by type code; empty for the kinds that share the bare file.
std::string playMiddle(int type, int value) {
    // Only singles and pairs use the rank: a single of value 9 gives "single_9_", while a bomb
    // gives "bomb_" whatever its value.
    const std::string v = std::to_string(value);
    switch (type) {
        case TYPE_SINGLE: return "single_" + v + "_";
        case TYPE_DOUBLE: return "double_" + v + "_";
        case TYPE_THREE: return "three_";
        case TYPE_THREE_1: return "three_1_";
        case TYPE_SHUNZI: return "shunzi_";
        case TYPE_DOUBLELINE: return "doubleline_";
        case TYPE_PLANE:
        case TYPE_PLANE_2: return "plane_";
        case TYPE_BOMB: return "bomb_";
        case TYPE_ROCKET: return "rocket_";
        case TYPE_THREE_2: return "three_2_";
        default: return "";
    }
}

}  // namespace

void AudioUtil::playEffect(const char* name, bool wav) { effect(named(name, wav)); }

void AudioUtil::playMusic(const char* name, bool wav) { sharedAudio().playMusic(named(name, wav), true); }

void AudioUtil::stopMusic(bool releaseData) {
    if (sharedAudio().isMusicPlaying()) sharedAudio().stopMusic(releaseData);
}

void AudioUtil::setVolume() {
    const float music = sharedStore().getFloat(keys::musicVolume, 1.0f);
    const float effects = sharedStore().getFloat(keys::effectsVolume, 1.0f);
    sharedAudio().setMusicVolume(music);
    sharedAudio().setEffectsVolume(effects);
    logf("音乐音量%f", music);
    logf("音效音量%f", effects);
}

bool AudioUtil::getMusicPlay() {
    const bool on = voiceOn();
    if (on) {
        sharedAudio().resumeMusic();
        sharedAudio().resumeAllEffects();
    } else {
        // Effects already sounding are not paused and play to their end.
        sharedAudio().pauseMusic();
    }
    return on;
}

void AudioUtil::soundCard(int type, int value, int sex, int /*cardsLeft*/) {
    if (!voiceOn()) return;
    say(cardVoiceFile(playMiddle(type, value), voiceOf(sex)));
}

void AudioUtil::soundQDZ(int bid, int sex) {
    if (!voiceOn()) return;
    static constexpr const char* kMiddles[4] = {"bj_", "score1_", "score2_", "score3_"};
    // Must come before the lookup, since bid indexes the four-entry table directly: 2 gives
    // "score2_", while -1 or 4 stays silent.
    if (bid < 0 || bid > 3) return;
    say(bidVoiceFile(kMiddles[bid], voiceOf(sex)));
}

void AudioUtil::soundBuYao(int sex) {
    if (!voiceOn()) return;
    say(cardVoiceFile("pass_", voiceOf(sex)));
}

void AudioUtil::soundLast(int count, int sex) {
    if (count != 1 && count != 2) return;
    if (!voiceOn()) return;
    say(cardVoiceFile(count == 1 ? "last_1_" : "last_2_", voiceOf(sex)));
}

void AudioUtil::soundControl(int kind) {
    if (!voiceOn()) return;
    // Played without the language step, unlike the voice lines; any kind but 0 gives the deal
    // sound.
    effect(kind == 0 ? "sound/card/card_click.mp3" : "sound/card/card_deal.mp3");
}

void AudioUtil::soundDecision(const char* middle, int sex) {
    if (!voiceOn()) return;
    say(bidVoiceFile(middle, voiceOf(sex)));
}

void AudioUtil::soundHosting(bool on, int sex) {
    if (!voiceOn()) return;
    say(cardVoiceFile(on ? "hosting_" : "unhosting_", voiceOf(sex)));
}

void AudioUtil::soundSpring(bool anti, int sex) {
    if (!voiceOn()) return;
    say(cardVoiceFile(anti ? "antispring_" : "spring_", voiceOf(sex)));
}

}  // namespace tolvane::game
