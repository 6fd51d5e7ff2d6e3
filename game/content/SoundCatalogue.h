#pragma once
// The catalogue of every sound file the game can play: voice lines for both
// voices, card sounds, named effects and music, each with what it holds.
//
// The game's audio code builds its file names from the same pieces the table
// is made of (the path helpers below), and the sound generator makes one file
// per row, so a name can only exist in both places or in neither.
//
// Voice rows carry the Mandarin line the voice speaks, and where the speech
// synthesiser misses a tone change (不 before a falling tone is "bú"; 一 inside
// a phrase is "yì" before a level tone and "yí" before a falling one) the same
// line with those syllables in numbered pinyin. The two bare files
// "sound/card/card_M.mp3" and "sound/card/card_W.mp3" (played for triple
// sequences without attachments and four-with-two) hold a neutral card sound
// rather than a spoken line: no single word fits both combinations.

#include <span>
#include <string>
#include <string_view>

#include "Language.h"

namespace tolvane::game {

// What a row holds; the generator makes each kind its own way.
enum class SoundKind {
    Voice,   // a spoken line, male or female
    Effect,  // a short synthesised effect
    Music,   // a looping background track of 20 to 40 seconds
};

// The two voices; the file name ends in "M.mp3" or "W.mp3".
enum class Voice { None, Male, Female };

struct SoundSpec {
    std::string_view file;  // path below the "res" search folder
    SoundKind kind = SoundKind::Effect;
    Voice voice = Voice::None;
    std::string_view line;                  // the spoken line (voice rows only)
    std::string_view pronunciation;         // what the speech synthesiser reads when
                                            // it would misread `line`; empty: `line`
    std::string_view recipe;                // how an effect or track sounds (effect and music rows)
    Language language = Language::Chinese;  // the language the line is spoken in (voice rows only)
};

// All rows: voice lines of both voices, Chinese then English, then card sounds, effects and music.
std::span<const SoundSpec> soundCatalogue();

// The row for `file`, or null when the game never plays such a file.
const SoundSpec* findSound(std::string_view file);

// "sound/card/card_<middle>M.mp3" or "...W.mp3": the path of a play's voice line
// (and of the pass and last-cards warnings, whose middles are "pass_", "last_1_").
std::string cardVoiceFile(std::string_view middle, Voice voice);

// "sound/qdz/dz_<middle>M.mp3" or "...W.mp3": the path of a bid's voice line.
std::string bidVoiceFile(std::string_view middle, Voice voice);

// "Sound/<name>.mp3": the path of a named effect or music track.
std::string namedSoundFile(std::string_view name);

// The file to play for the voice line `file` (a Chinese name the helpers above
// build) in `language`: its twin in the language's folder when the catalogue
// has one, otherwise `file` itself (always in Chinese; the bare card sounds).
std::string localisedVoiceFile(std::string_view file, Language language);

}  // namespace tolvane::game
