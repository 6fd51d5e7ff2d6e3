#pragma once
// The voice line each bid, play and pass of a journal should sound, built
// here from the file-naming table rather than by the game's AudioUtil, so a
// slip in either shows. Shared by the run's sound tests.
#include <nlohmann/json.hpp>
#include <string>

#include "AIUtil.h"

namespace tolvane::testing {

inline std::string voiceEnd(int sex) { return sex == 0 ? "M.mp3" : "W.mp3"; }

inline std::string playLine(int type, int value, int sex) {
    using namespace tolvane::game;
    std::string middle;
    switch (type) {
        case TYPE_SINGLE: middle = "single_" + std::to_string(value) + "_"; break;
        case TYPE_DOUBLE: middle = "double_" + std::to_string(value) + "_"; break;
        case TYPE_THREE: middle = "three_"; break;
        case TYPE_THREE_1: middle = "three_1_"; break;
        case TYPE_SHUNZI: middle = "shunzi_"; break;
        case TYPE_DOUBLELINE: middle = "doubleline_"; break;
        case TYPE_PLANE:
        case TYPE_PLANE_2: middle = "plane_"; break;
        case TYPE_BOMB: middle = "bomb_"; break;
        case TYPE_ROCKET: middle = "rocket_"; break;
        case TYPE_THREE_2: middle = "three_2_"; break;
        default: break;  // triple runs and four-with-two share the bare line
    }
    return "sound/card/card_" + middle + voiceEnd(sex);
}

inline std::string bidLine(int bid, int sex) {
    static const char* const kParts[] = {"bj_", "score1_", "score2_", "score3_"};
    return std::string("sound/qdz/dz_") + kParts[bid] + voiceEnd(sex);
}

// The line of a journal's bid, play or pass event in the voice of sex (0 male, 1 female).
inline std::string voiceLineOf(const nlohmann::json& event, int sex) {
    const std::string name = event.at("event");
    if (name == "bid") return bidLine(event.at("bid"), sex);
    if (name == "play") return playLine(event.at("type"), event.at("value"), sex);
    return "sound/card/card_pass_" + voiceEnd(sex);
}

inline bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// True for the voice lines of bids, plays and passes (not the warnings, the spring announcements or the card sounds).
inline bool isVoiceLine(const std::string& name) {
    if (startsWith(name, "sound/qdz/")) return true;
    return startsWith(name, "sound/card/card_") && name.find("last_") == std::string::npos &&
           name.find("spring_") == std::string::npos && name != "sound/card/card_click.mp3" &&
           name != "sound/card/card_deal.mp3";
}

}  // namespace tolvane::testing
