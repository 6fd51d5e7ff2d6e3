#include "ui/ShownLanguage.h"

#include "ContentManifest.h"
#include "profile/SettingChoices.h"
#include "resources/FileUtils.h"
#include "ui/StringUtil.h"
#include "widgets/LayoutLoader.h"

namespace tolvane::game {

std::string languagePictureFolder(Language language) {
    return language == Language::English ? std::string(kEnglishPictureFolder) : std::string();
}

Language storedLanguage(const tolvane::KeyValueStore& store) {
    return chosenValue(store, choices::language) == keys::languageEnglish ? Language::English : Language::Chinese;
}

void showLanguage(Language language) {
    setCurrentLanguage(language);
    tolvane::FileUtils::shared().setPictureVariant(languagePictureFolder(language));
    tolvane::LayoutLoader::setTextSource([](const std::string& key) { return StringUtil::getString(key.c_str()); });
}

}  // namespace tolvane::game
