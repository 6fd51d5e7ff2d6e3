// The languages the game speaks, and the one it speaks now. Texts, pictures
// that carry text and voice lines are looked up in the current language first;
// the profile's setting (or a run's option) chooses it, Chinese by default.
#pragma once

#include <optional>
#include <string_view>

namespace tolvane::game {

enum class Language { Chinese, English };

// "zh" or "en": the profile's value and the command line's word.
std::string_view languageCode(Language language);
// The language a code names, or none for any other text.
std::optional<Language> languageFromCode(std::string_view code);

Language currentLanguage();
void setCurrentLanguage(Language language);

}  // namespace tolvane::game
