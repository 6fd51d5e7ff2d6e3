#pragma once
// A command written as one text (an option's PROGRAM) split into the argument
// list a program is started from, as a shell would split it but with no shell
// run and nothing expanded: blanks separate words; inside single quotes every
// character stands as it is; inside double quotes a backslash keeps only a
// double quote, a backslash, a dollar or a backquote after it; elsewhere a
// backslash keeps the character after it. Globs, variables and tildes are left
// as they are written, since a program seat must start the same on every shell.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The words of command, or nothing with the reason in *error (an unterminated quote, a backslash at the end,
// no word at all).
std::optional<std::vector<std::string>> splitArguments(std::string_view command, std::string* error = nullptr);

}  // namespace tolvane
