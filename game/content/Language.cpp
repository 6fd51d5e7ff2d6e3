/*
 * Converts languages to codes and back and keeps the current one, Chinese until it is set. Codes
 * match exactly, so "EN" gives no language rather than a default.
 */
#include "Language.h"

namespace tolvane::game {

namespace {
Language current = Language::Chinese;
}  // namespace

std::string_view languageCode(Language language) { return language == Language::English ? "en" : "zh"; }

std::optional<Language> languageFromCode(std::string_view code) {
    if (code == "zh") return Language::Chinese;
    if (code == "en") return Language::English;
    return std::nullopt;
}

Language currentLanguage() { return current; }
void setCurrentLanguage(Language language) { current = language; }

}  // namespace tolvane::game
