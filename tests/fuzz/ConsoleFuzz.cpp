// Fuzz target: the rules console's line protocol, one input line per run (the
// console reads lines, so a newline ends the command as it would there).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size);
    line = line.substr(0, line.find('\n'));
    const std::string answer = tolvane::console::answer(line);
    if (answer.find('\n') != std::string::npos) __builtin_trap();  // one answer line per command
    return 0;
}
