#pragma once
// Every key the game keeps in the profile store, with its type and the
// default its readers pass. Code names keys through these constants, never by
// a bare string, so a typo cannot create a second key. Where two readers pass
// different defaults both are listed. A text key also carries the most it may
// hold, so a hostile profile cannot hand the game a name of a hundred
// megabytes to copy at every move; the ranges of the number keys are in
// ProfileCheck.cpp.
#include <cstddef>
#include <span>
#include <string_view>

#include "ComputerLevel.h"

namespace tolvane::game {

namespace keys {

// Profile and sound.
inline constexpr const char* coinCount = "coinCount";           // int, 200: the balance
inline constexpr const char* musicVolume = "Music_volume";      // float, 1.0
inline constexpr const char* effectsVolume = "Effects_volume";  // float, 1.0
inline constexpr const char* voiceOn = "key_music_ddz";         // bool, true: voice lines and card sounds
inline constexpr const char* playerName = "key_name";           // string, the text "no_name"
// The longest player name the table shows, in Unicode code points.
inline constexpr std::size_t kMaxPlayerNameLength = 32;
// The computer seats' level, applied from the next round: aiLevelStandard, aiLevelExpert or aiLevelMaster.
inline constexpr const char* aiLevel = "aiLevel";  // int, 0
inline constexpr int aiLevelStandard = static_cast<int>(ComputerLevel::Standard);
inline constexpr int aiLevelExpert = static_cast<int>(ComputerLevel::Expert);
inline constexpr int aiLevelMaster = static_cast<int>(ComputerLevel::Master);
// 超时托管: two timeouts of the human in a row in a round hand the seat to hosting.
inline constexpr const char* hostOnTimeouts = "hostOnTimeouts";  // bool, false
// 提示: the hint button's first press in a turn asks the master level (aiLevelMaster) or only
// goes through the hint's own suggestions (aiLevelStandard).
inline constexpr const char* hintLevel = "hintLevel";  // int, 0
// The human's turn clock in seconds, applied from the next round: 20, 40, or 0 for none.
inline constexpr const char* turnClock = "turnClock";  // int, 20
// The rules of play (玩法), applied from the next round: bidding by score or by calling and robbing,
// doubling, show cards, no shuffle. Every default is the table's own game.
inline constexpr const char* bidMode = "bidMode";  // int, 0
inline constexpr int bidModeScore = 0;
inline constexpr int bidModeRob = 1;
inline constexpr const char* doubling = "doubling";    // bool, false
inline constexpr const char* showCards = "showCards";  // bool, false
inline constexpr const char* noShuffle = "noShuffle";  // bool, false
// The card deck the table draws (牌面), from the next time a table is opened: classic, four colours or
// large indices (CardDecks.h holds what each looks like).
inline constexpr const char* cardDeck = "cardDeck";  // int, 0
inline constexpr int cardDeckClassic = 0;
inline constexpr int cardDeckFourColour = 1;
inline constexpr int cardDeckLargeIndex = 2;
// The language of the texts and pictures (中文 / English), from the next screen built: languageChinese
// or languageEnglish (Language.h's order). A run's --lang overrides it without storing.
inline constexpr const char* language = "language";  // int, 0
inline constexpr int languageChinese = 0;
inline constexpr int languageEnglish = 1;
// Card counter.
inline constexpr const char* counterOwned = "key_jpq";   // bool, false
inline constexpr const char* counterStamp = "time_jpq";  // double, 0: day stamp of the purchase
// Daily login reward.
inline constexpr const char* loginStreak = "numoftimes";         // int, 1 (table) / 0 (login layer)
inline constexpr const char* loginStamp = "datetime";            // double, 0
inline constexpr const char* loginReceived = "Receive";          // bool, true (table) / false (login layer)
inline constexpr const char* loginOpen = "qiandao";              // bool, false
inline constexpr const char* loginOpenStartsRound = "qiandao1";  // bool, false
inline constexpr const char* loginPrize = "zhongjiang";          // int, 0
inline constexpr const char* loginBonus = "denglu";              // int, 0
inline constexpr const char* loginCollected = "rreceiveuccess";  // bool, false
// Result pacing and the review prompt.
inline constexpr const char* resultStamp = "over";        // double, 0
inline constexpr const char* resultToday = "OVER";        // bool, false
inline constexpr const char* resultsToday = "m_over";     // int, 0
inline constexpr const char* intervalKnown = "bianHua";   // bool, false
inline constexpr const char* intervalTaken = "bianhuan";  // int, 0
inline constexpr const char* adCount = "m_count";         // int, 0
inline constexpr const char* rated = "is_Comment";        // bool, false
// Rewarded videos.
inline constexpr const char* videoName = "videoName";        // string, empty
inline constexpr const char* fiveVideo = "fiveVideo";        // int, 1: ordinal of the next free-coin video
inline constexpr const char* fiveVideoStamp = "fivevide";    // double, 0: video day stamp
inline constexpr const char* cooldownDeadline = "time";      // int, 0: millisecond deadline (low 32 bits)
inline constexpr const char* cooldownRunning = "m_time";     // bool, false
inline constexpr const char* threeVideo = "threeVideo";      // int, 0: low-balance videos today
inline constexpr const char* threeVideoStamp = "threevide";  // double, 0: video day stamp
// Play-hint memory.
inline constexpr const char* hintStarted = "paizhi";  // bool, false
inline constexpr const char* hintTarget = "value";    // int, 0
inline constexpr const char* hintLast = "Value";      // int, the value to beat
// The round in progress: its saved state (JSON with a format version), empty when none.
inline constexpr const char* roundInProgress = "roundInProgress";  // string, empty
// The player's records (战绩), running totals counted on with each round paid (JSON, PlayerRecords.h);
// the rounds themselves are the store's list "rounds" (KeptRounds.h). Empty: none yet.
inline constexpr const char* records = "records";  // string, empty
inline constexpr std::size_t kMaxRecordsLength = 64 * 1024;
// The desktop window as the player left it (screen units; its size and place while neither maximised
// nor fullscreen). Written by window runs only; no place: centred.
inline constexpr const char* windowWidth = "windowWidth";            // int, 1138
inline constexpr const char* windowHeight = "windowHeight";          // int, 640
inline constexpr const char* windowX = "windowX";                    // int, none
inline constexpr const char* windowY = "windowY";                    // int, none
inline constexpr const char* windowMaximised = "windowMaximised";    // bool, false
inline constexpr const char* windowFullscreen = "windowFullscreen";  // bool, false

enum class KeyType { Bool, Int, Float, Double, String };

struct KeySpec {
    std::string_view name;
    KeyType type;
    std::size_t maxLength = 0;  // a string key: the most Unicode code points its text may hold
};

// Every key above, for tests that walk the whole catalogue.
std::span<const KeySpec> catalogue();

}  // namespace keys

}  // namespace tolvane::game
