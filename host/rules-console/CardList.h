#pragma once
// Reading and writing the console's card lists. A list is written as card
// codes 0..53 separated by spaces, or "-" for the empty list. Parsing checks
// every code where it enters the console, so the rules below never see a code
// they would misread.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::console {

// A malformed command; its message is the text after "error: ".
class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Tokens = std::vector<std::string>;

// The token in single quotes, control bytes written as \xNN, for error lines.
std::string quoted(std::string_view text);

// The integer in token, which must lie in lo..hi; throws ProtocolError naming what.
int parseInt(const std::string& token, std::string_view what, int lo, int hi);

// The card list in tokens ("-" alone is empty); throws on a bad or repeated code.
std::vector<int> parseCardList(const Tokens& tokens, std::string_view what);

// One card code; throws on a bad code.
int parseCardCode(const std::string& token, std::string_view what);

// The cards in descending code order, or "-" when there are none.
std::string formatDescending(std::vector<int> cards);

// The cards in the order given, or "-" when there are none.
std::string formatInOrder(const std::vector<int>& cards);

}  // namespace tolvane::console
