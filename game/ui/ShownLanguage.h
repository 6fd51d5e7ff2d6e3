#pragma once
// The language the screens show, put in force in one place: the texts looked
// up by name (StringUtil and the layouts' keyed texts, which read the current
// language at every build) and the pictures that carry text (the content's
// language folder, looked in before the shared pictures). Screens already
// built keep their texts; the next one built speaks the new language.
#include <string>

#include "Language.h"
#include "base/KeyValueStore.h"

namespace tolvane::game {

// The content folder of language's pictures that carry text, in every picture set: "en" for English,
// "" for Chinese (the game's own pictures, in the set's folders themselves).
std::string languagePictureFolder(Language language);
// The language the profile chose (keys::language), Chinese for a fresh profile or a value no language has.
Language storedLanguage(const tolvane::KeyValueStore& store);
// Stores language as the profile's choice (keys::language), as the settings' row does.
void storeLanguage(tolvane::KeyValueStore& store, Language language);
// Makes language the one every text and picture looked up from now on is in.
void showLanguage(Language language);

}  // namespace tolvane::game
