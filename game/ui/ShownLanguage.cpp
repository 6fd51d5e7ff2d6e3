/*
 * Maps a Language to and from the profile's setting, and points text and picture lookups at the
 * language to show.
 */
#include "ui/ShownLanguage.h"

#include "ContentManifest.h"
#include "profile/SettingChoices.h"
#include "resources/FileUtils.h"
#include "resources/ShownText.h"
#include "ui/StringUtil.h"

namespace tolvane::game {

std::string languagePictureFolder(Language language) {
    return language == Language::English ? std::string(kEnglishPictureFolder) : std::string();
}

Language storedLanguage(const tolvane::KeyValueStore& store) {
    return chosenValue(store, choices::language) == keys::languageEnglish ? Language::English : Language::Chinese;
}

void storeLanguage(tolvane::KeyValueStore& store, Language language) {
    // The row's options are in Language's order.
    storeOption(store, choices::language, language == Language::English ? 1 : 0);
}

void showLanguage(Language language) {
    setCurrentLanguage(language);
    tolvane::FileUtils::shared().setPictureVariant(languagePictureFolder(language));
    // The lambda holds no language: getString reads the current one at each call, so texts looked
    // up later follow a change without a new source.
    tolvane::setTextSource([](const std::string& name) { return StringUtil::getString(name.c_str()); });
}

}  // namespace tolvane::game
