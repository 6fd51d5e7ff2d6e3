#pragma once

namespace tolvane::game {

// The one place where the game's sound events become files on the shared
// audio player: background music, named effects, and the voice lines of bids,
// plays, passes and last-cards warnings in a male (sex 0) or female voice,
// spoken in the current language (`currentLanguage()`, SoundCatalogue.h).
// Voice lines and card sounds are gated by the stored "key_music_ddz"; named
// effects and music are not. Every effect plays once, pitch 1, pan 0, gain 1.
class AudioUtil {
public:
    // Plays "Sound/<name>.mp3" (".wav" with wav) once.
    static void playEffect(const char* name, bool wav = false);
    // Starts "Sound/<name>.mp3" (".wav" with wav) as looping music, replacing any.
    static void playMusic(const char* name, bool wav = false);
    // Stops the music if some is playing.
    static void stopMusic(bool releaseData);
    // Applies the stored music and effect volumes to the player.
    static void setVolume();
    // Resumes music and effects while voice lines are on, else pauses the music; answers the setting.
    static bool getMusicPlay();

    // The voice line of a play of type code `type` ranked `value`.
    static void soundCard(int type, int value, int sex, int cardsLeft);
    // The voice line of a bid of 0 (none) to 3 points.
    static void soundQDZ(int bid, int sex);
    // The voice line of a pass.
    static void soundBuYao(int sex);
    // The warning that a seat holds count (1 or 2) cards.
    static void soundLast(int count, int sex);
    // A card sound: 0 the tap on a card, 1 the deal.
    static void soundControl(int kind);
    // The announcement of a spring ("春天") or an anti-spring ("反春") in the winner's voice.
    static void soundSpring(bool anti, int sex);
    // A seat's answer to a decision of the rules variants ("叫地主", "抢地主", "加倍", "明牌" and their noes): middle
    // names the line under "sound/qdz/dz_".
    static void soundDecision(const char* middle, int sex);
    // "托管" when hosting takes the human's seat, "取消托管" when it gives it back.
    static void soundHosting(bool on, int sex);
};

}  // namespace tolvane::game
