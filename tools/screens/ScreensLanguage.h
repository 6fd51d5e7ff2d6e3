#pragma once
// The language a screens tool draws in, from its arguments: OUTPUT_DIR [--lang zh|en]. The profile the
// tool plays on is given that language, as the settings panel would store it, and English pictures are
// named with an "-en" suffix beside the Chinese ones ("start-en.png").
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "Language.h"
#include "base/KeyValueStore.h"
#include "profile/ProfileKeys.h"

namespace tolvane::screens {

struct ScreensArguments {
    std::string out;
    game::Language language = game::Language::Chinese;

    // The file of the picture name ("start.png") in out, in this language.
    std::string file(std::string_view name) const {
        std::string shown(name);
        if (language == game::Language::English) shown.insert(shown.rfind('.'), "-en");
        return out + "/" + shown;
    }
    // Stores the language in profile, as the settings panel does.
    void speakIn(KeyValueStore& profile) const {
        profile.setInt(game::keys::language,
                       language == game::Language::English ? game::keys::languageEnglish : game::keys::languageChinese);
    }
};

// The arguments of tool, or none (the usage printed) when they are not OUTPUT_DIR [--lang zh|en].
inline std::optional<ScreensArguments> screensArguments(int argc, char** argv, const char* tool) {
    ScreensArguments arguments;
    std::optional<game::Language> language = game::Language::Chinese;
    if (argc == 4 && std::string_view(argv[2]) == "--lang") language = game::languageFromCode(argv[3]);
    if ((argc != 2 && argc != 4) || !language) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [--lang zh|en]\n", tool);
        return std::nullopt;
    }
    arguments.out = argv[1];
    arguments.language = *language;
    return arguments;
}

}  // namespace tolvane::screens
