#pragma once
// The player's records counted again from journal lines, from outside the
// game: each round's level from the table line before it, the human's role
// from its landlord line, the result and the coins from its over line (a
// round of 0 points a loss), springs and anti-springs as the over line says,
// and the human seat's bombs and rockets from the types of its plays. The
// tests hold the profile's running totals against it.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>

namespace tolvane::testing {

struct TalliedFigures {
    int played = 0, won = 0, landlordPlayed = 0, landlordWon = 0, farmerPlayed = 0, farmerWon = 0;
    int streak = 0, bestStreak = 0, springs = 0, antisprings = 0, bombs = 0, rockets = 0;
    int64_t biggestWin = 0, biggestLoss = 0, coinsWon = 0, coinsLost = 0;
};

struct RecordsTally {
    TalliedFigures all;
    std::map<std::string, TalliedFigures> byLevel;  // "standard", "expert", ...

    // Counts the rounds of journal text (a --journal file, or kept rounds one after another).
    void count(const std::string& text) {
        std::istringstream lines(text);
        std::string line, level = "standard";
        bool landlord = false;
        int bombs = 0, rockets = 0;
        while (std::getline(lines, line)) {
            const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded()) continue;
            const std::string event = j.value("event", "");
            if (event == "table") level = j.value("difficulty", "standard");
            if (event == "deal") bombs = rockets = 0;
            if (event == "landlord") landlord = j["seat"] == 0;
            if (event == "play" && j["seat"] == 0) {
                bombs += j["type"] == 10 ? 1 : 0;
                rockets += j["type"] == 11 ? 1 : 0;
            }
            if (event != "over") continue;
            const int64_t coins = 5 * j["points"][0].get<int64_t>();
            for (TalliedFigures* f : {&all, &byLevel[level]}) {
                const bool won = coins > 0;
                ++f->played;
                f->won += won;
                (landlord ? f->landlordPlayed : f->farmerPlayed) += 1;
                (landlord ? f->landlordWon : f->farmerWon) += won;
                f->streak = won ? f->streak + 1 : 0;
                f->bestStreak = std::max(f->bestStreak, f->streak);
                f->biggestWin = std::max(f->biggestWin, coins);
                f->biggestLoss = std::min(f->biggestLoss, coins);
                f->springs += j["spring"].get<bool>();
                f->antisprings += j["antispring"].get<bool>();
                f->bombs += bombs;
                f->rockets += rockets;
                (coins > 0 ? f->coinsWon : f->coinsLost) += coins > 0 ? coins : -coins;
            }
        }
    }
};

// The figures as one line, to hold two sets of them against each other with a readable failure.
template <class Figures>
std::string figuresText(const Figures& f) {
    std::ostringstream text;
    text << "played " << f.played << " won " << f.won << " landlord " << f.landlordPlayed << "/" << f.landlordWon
         << " farmer " << f.farmerPlayed << "/" << f.farmerWon << " streak " << f.streak << " best " << f.bestStreak
         << " biggest " << f.biggestWin << "/" << f.biggestLoss << " springs " << f.springs << "/" << f.antisprings
         << " bombs " << f.bombs << "/" << f.rockets << " coins " << f.coinsWon << "/" << f.coinsLost;
    return text.str();
}

}  // namespace tolvane::testing
