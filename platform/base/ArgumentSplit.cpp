/*
 * Walks the command once from left to right, gathering the current word and storing it at each
 * blank, with quotes and backslashes handled as they are met.
 */
#include "ArgumentSplit.h"

namespace tolvane {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Returns nullopt so that a caller can give the reason and leave in one return; error may be null.
std::nullopt_t refuse(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::string>> splitArguments(std::string_view command, std::string* error) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;  // a word has begun (an empty quoted word counts)
    for (std::size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (isBlank(c)) {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has no promised content, so it is cleared before reuse.
            word.clear();
            inWord = false;
            continue;
        }
        // Set before quotes are looked at, so '' gives an empty word, while a'b c'd joins into the
        // one word ab cd.
        inWord = true;
        if (c == '\\') {
            if (++i == command.size()) return refuse(error, "a backslash ends the command");
            word += command[i];
        } else if (c == '\'') {
            const std::size_t close = command.find('\'', i + 1);
            if (close == std::string_view::npos) return refuse(error, "a single quote is not closed");
            word.append(command.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '"') {
            for (++i;; ++i) {
                if (i == command.size()) return refuse(error, "a double quote is not closed");
                if (command[i] == '"') break;
                // Before any other character the backslash itself is kept: "\n" gives a backslash
                // and an n.
                const bool escapes = command[i] == '\\' && i + 1 < command.size() &&
                                     std::string_view("\"\\$`").find(command[i + 1]) != std::string_view::npos;
                if (escapes) ++i;
                word += command[i];
            }
        } else {
            word += c;
        }
    }
    if (inWord) words.push_back(std::move(word));
    if (words.empty()) return refuse(error, "the command is empty");
    return words;
}

}  // namespace tolvane
