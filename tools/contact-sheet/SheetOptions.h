#pragma once
// The command line of contact-sheet and layout-preview: --assets DIR --out DIR,
// both required. An unknown option, a missing value or a stray word is a usage
// error (exit 2), never silently ignored.
#include <cstdio>
#include <optional>
#include <string>

struct SheetOptions {
    std::string assets;  // the built content tree
    std::string out;     // where the pictures go
};

// The options, or nothing after one usage line on standard error.
inline std::optional<SheetOptions> parseSheetOptions(int argc, char** argv, const char* program) {
    SheetOptions options;
    bool valid = true;
    for (int i = 1; i < argc && valid; ++i) {
        const std::string arg = argv[i];
        std::string* target = arg == "--assets" ? &options.assets : arg == "--out" ? &options.out : nullptr;
        valid = target != nullptr && i + 1 < argc && argv[i + 1][0] != '\0';
        if (valid) *target = argv[++i];
    }
    if (!valid || options.assets.empty() || options.out.empty()) {
        std::fprintf(stderr, "usage: %s --assets DIR --out DIR\n", program);
        return std::nullopt;
    }
    return options;
}
