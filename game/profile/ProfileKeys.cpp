/*
 * Holds one fixed table that pairs key names with their stored types and, for text keys, the most
 * code points they may hold. The launch check in ProfileCheck.cpp walks it and inspects each entry
 * under the type given here, so a type changed here without its readers can cost players their
 * stored values.
 */
#include "profile/ProfileKeys.h"

namespace tolvane::game {

namespace keys {

std::span<const KeySpec> catalogue() {
    // A key left out of this table is passed over by the launch check. A text key needs its third
    // value: without one maxLength is 0, and a stored text of even one character would be removed
    // as too long.
    static constexpr KeySpec kAll[] = {
        {coinCount, KeyType::Int},
        {musicVolume, KeyType::Float},
        {effectsVolume, KeyType::Float},
        {voiceOn, KeyType::Bool},
        {playerName, KeyType::String, kMaxPlayerNameLength},
        {aiLevel, KeyType::Int},
        {hostOnTimeouts, KeyType::Bool},
        {turnClock, KeyType::Int},
        {hintLevel, KeyType::Int},
        {bidMode, KeyType::Int},
        {doubling, KeyType::Bool},
        {showCards, KeyType::Bool},
        {noShuffle, KeyType::Bool},
        {cardDeck, KeyType::Int},
        {language, KeyType::Int},
        {counterOwned, KeyType::Bool},
        {counterStamp, KeyType::Double},
        {loginStreak, KeyType::Int},
        {loginStamp, KeyType::Double},
        {loginReceived, KeyType::Bool},
        {loginOpen, KeyType::Bool},
        {loginOpenStartsRound, KeyType::Bool},
        {loginPrize, KeyType::Int},
        {loginBonus, KeyType::Int},
        {loginCollected, KeyType::Bool},
        {resultStamp, KeyType::Double},
        {resultToday, KeyType::Bool},
        {resultsToday, KeyType::Int},
        {intervalKnown, KeyType::Bool},
        {intervalTaken, KeyType::Int},
        {adCount, KeyType::Int},
        {rated, KeyType::Bool},
        {videoName, KeyType::String, 16},  // "FiveVideo" or "ThreeVideo"
        {fiveVideo, KeyType::Int},
        {fiveVideoStamp, KeyType::Double},
        {cooldownDeadline, KeyType::Int},
        {cooldownRunning, KeyType::Bool},
        {threeVideo, KeyType::Int},
        {threeVideoStamp, KeyType::Double},
        {hintStarted, KeyType::Bool},
        {hintTarget, KeyType::Int},
        {hintLast, KeyType::Int},
        // A saved round is a few kilobytes; sixteen times that is no round of ours.
        {roundInProgress, KeyType::String, 65536},
        {records, KeyType::String, kMaxRecordsLength},
        {windowWidth, KeyType::Int},
        {windowHeight, KeyType::Int},
        {windowX, KeyType::Int},
        {windowY, KeyType::Int},
        {windowMaximised, KeyType::Bool},
        {windowFullscreen, KeyType::Bool},
    };
    // The span only points at the table, which stays valid after the return because the array is
    // static.
    return kAll;
}

}  // namespace keys

}  // namespace tolvane::game
