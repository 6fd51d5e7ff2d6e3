#pragma once
// The rules console's line protocol: one command line in, one answer line out.
// Each command parses and checks its arguments, runs one rule over values and
// formats the result; nothing is kept between lines except what a command sets
// up and tears down itself (a fresh hint store, a scripted random draw), so the
// same line always gives the same answer.
#include <string>
#include <string_view>

namespace tolvane::console {

// The answer to one command line (without the newline); bad input answers "error: ...".
std::string answer(std::string_view line);

// The protocol description printed by --help.
std::string_view protocolHelp();

}  // namespace tolvane::console
