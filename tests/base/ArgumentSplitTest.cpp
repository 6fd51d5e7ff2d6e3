// A program's command written as one text, split into its arguments as a shell would, with no shell.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/ArgumentSplit.h"

namespace tolvane {
namespace {

// Feeds a table of command texts to splitArguments and compares each result with the exact words
// expected, or with nullopt where the text has an open quote, a trailing backslash or no word.
TEST(ArgumentSplit, WordsAreSplitAsAShellSplitsThemWithNothingExpanded) {
    using Words = std::vector<std::string>;
    // An empty expected means the split must be refused, which differs from a list holding one
    // empty word.
    struct Row {
        const char* what;
        const char* command;
        std::optional<Words> expected;
    };
    const Row rows[] = {
        {"blanks separate words, runs of them once", "  bot  --level\texpert ", Words{"bot", "--level", "expert"}},
        {"single quotes keep everything", "python3 'my bot.py' '$HOME \\n'",
         Words{"python3", "my bot.py", "$HOME \\n"}},
        {"double quotes keep blanks", "run \"a b\"", Words{"run", "a b"}},
        {"a backslash in double quotes keeps a quote or a backslash", R"("a\"b\\c\d")", Words{R"(a"b\c\d)"}},
        {"a backslash outside quotes keeps the next character", R"(a\ b c\'d)", Words{"a b", "c'd"}},
        {"quotes join the parts of one word", R"(pre'fix'"ed" x)", Words{"prefixed", "x"}},
        {"an empty quoted word is a word", "prog '' \"\"", Words{"prog", "", ""}},
        {"globs, variables and tildes stay as written", "~/bot *.py $X", Words{"~/bot", "*.py", "$X"}},
        {"an unterminated single quote", "bot 'oops", std::nullopt},
        {"an unterminated double quote", "bot \"oops", std::nullopt},
        {"a backslash at the end", "bot \\", std::nullopt},
        {"no word at all", "   ", std::nullopt},
    };
    // The error string is new for each row, so a message from an earlier refusal cannot leak into
    // the second check: error text must be present exactly when no words come back.
    for (const Row& row : rows) {
        std::string error;
        EXPECT_EQ(splitArguments(row.command, &error), row.expected) << row.what;
        EXPECT_EQ(error.empty(), row.expected.has_value()) << row.what << ": " << error;
    }
}

}  // namespace
}  // namespace tolvane
