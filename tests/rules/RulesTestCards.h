#pragma once
// Writing hands by rank in tests: "3 4 5 10 J Q K A 2 SJ BJ". Suits are handed
// out per rank from the lowest code upwards, so "7 7" is codes 16 and 17; the
// result is in descending code order, as every rule expects.
#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace rulestest {

inline int rankValueOf(const std::string& token) {
    static const std::map<std::string, int> named = {{"J", 11}, {"Q", 12},  {"K", 13}, {"A", 14},
                                                     {"2", 15}, {"SJ", 16}, {"BJ", 17}};
    if (auto it = named.find(token); it != named.end()) return it->second;
    const int value = std::stoi(token);
    if (value < 3 || value > 10) throw std::invalid_argument("not a rank: " + token);
    return value;
}

// Card codes for ranks written as text, descending; a fifth card of a rank is an error.
inline std::vector<int> cards(const std::string& ranks) {
    std::istringstream in(ranks);
    std::map<int, int> used;
    std::vector<int> codes;
    for (std::string token; in >> token;) {
        const int value = rankValueOf(token);
        const int n = used[value]++;
        if (value >= 16) {
            if (n > 0) throw std::invalid_argument("one card per joker: " + ranks);
            codes.push_back(value == 16 ? 52 : 53);
        } else {
            if (n > 3) throw std::invalid_argument("four cards per rank: " + ranks);
            codes.push_back((value - 3) * 4 + n);
        }
    }
    std::sort(codes.begin(), codes.end(), std::greater<>());
    return codes;
}

// Ranks of card codes as text, in the given order: the inverse of cards() up to suits.
inline std::string ranks(const std::vector<int>& codes) {
    static const char* names[] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2", "SJ", "BJ"};
    std::string text;
    for (int code : codes) {
        if (!text.empty()) text += ' ';
        const int index = code == 52 ? 13 : code == 53 ? 14 : code / 4;
        text += (code >= 0 && code <= 53) ? names[index] : "?" + std::to_string(code);
    }
    return text;
}

}  // namespace rulestest
