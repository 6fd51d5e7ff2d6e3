/*
 * Turns command tokens into checked integers and card codes, and card lists back into text. A list
 * goes token by token through the single-card parser, which settles form and range before repeats
 * are looked for. A failed check throws ProtocolError, so a caller never gets half a list.
 */
#include "CardList.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>

namespace tolvane::console {

std::string quoted(std::string_view text) {
    // Control bytes are written as \xNN so that an answer about them is still one printable line.
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "'";
    for (const char c : text) {
        // As a signed char, a byte from 0x80 up would be negative and pass for a control byte;
        // unsigned, UTF-8 text goes through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out + "'";
}

int parseInt(const std::string& token, std::string_view what, int lo, int hi) {
    int value = 0;
    const char* end = token.data() + token.size();
    const auto [ptr, ec] = std::from_chars(token.data(), end, value);
    // The ptr test refuses trailing text: 12x yields 12 but stops at the x.
    if (ec != std::errc() || ptr != end || value < lo || value > hi) {
        throw ProtocolError(std::string(what) + " must be an integer " + std::to_string(lo) + ".." +
                            std::to_string(hi) + ", got " + quoted(token));
    }
    return value;
}

int parseCardCode(const std::string& token, std::string_view what) {
    int value = 0;
    const char* end = token.data() + token.size();
    const auto [ptr, ec] = std::from_chars(token.data(), end, value);
    // On overflow ptr still ends past the digits, so 99999999999 gets the range message below,
    // while 5x or an empty token is not a number.
    const bool isNumber = ptr == end && (ec == std::errc() || ec == std::errc::result_out_of_range);
    if (!isNumber) throw ProtocolError("card " + quoted(token) + " in " + std::string(what) + " is not a number");
    if (ec != std::errc() || value < 0 || value > 53) {
        throw ProtocolError("card " + token + " in " + std::string(what) + " is outside 0..53");
    }
    return value;
}

std::vector<int> parseCardList(const Tokens& tokens, std::string_view what) {
    if (tokens.empty()) throw ProtocolError("missing " + std::string(what) + " (write - for no cards)");
    if (tokens.size() == 1 && tokens[0] == "-") return {};
    std::vector<int> cards;
    bool seen[54] = {};
    for (const std::string& token : tokens) {
        const int code = parseCardCode(token, what);
        // Repeats are matched by code, not spelling, so 7 and 07 clash.
        if (seen[code]) throw ProtocolError("card " + token + " appears twice in " + std::string(what));
        seen[code] = true;
        cards.push_back(code);
    }
    return cards;
}

std::string formatInOrder(const std::vector<int>& cards) {
    if (cards.empty()) return "-";
    std::string text;
    for (const int code : cards) {
        if (!text.empty()) text += ' ';
        text += std::to_string(code);
    }
    return text;
}

// Sorts its own copy, leaving the caller's order alone: 3 17 5 is written 17 5 3.
std::string formatDescending(std::vector<int> cards) {
    std::sort(cards.begin(), cards.end(), std::greater<int>());
    return formatInOrder(cards);
}

}  // namespace tolvane::console
