/*
 * Looks a text up in the current language's table, then in kStringTableFile, and failing both
 * returns the key itself, so a gap shows on screen and in the log.
 */
#include "ui/StringUtil.h"

#include <optional>

#include "ContentManifest.h"
#include "base/Log.h"
#include "resources/FileUtils.h"
#include "resources/PropertyList.h"
#include "resources/ShownText.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

// An unreadable table, a missing key and a value that is not a string all give nullopt, so the
// caller falls back the same way for each.
std::optional<std::string> textIn(std::string_view file, const std::string& name) {
    const auto table = sharedPropertyList(FileUtils::shared(), std::string(file));
    if (!table) return std::nullopt;
    const PlistValue* text = table->find(name);
    if (!text || text->kind() != PlistValue::Kind::String) return std::nullopt;
    return text->asString();
}

}  // namespace

std::string StringUtil::getString(const char* name) {
    // Building a std::string from a null pointer is undefined, so null is replaced first.
    std::string key = name ? name : "";
    const std::string_view file = stringTableFile(currentLanguage());
    if (auto text = textIn(file, key)) return *std::move(text);
    // If the current table is already kStringTableFile, a second look would only repeat the miss.
    if (file != kStringTableFile) {
        if (auto text = textIn(kStringTableFile, key)) {
            logWarningf("%s has no text \"%s\"; showing the Chinese one", std::string(file).c_str(), key.c_str());
            return *std::move(text);
        }
    }
    logWarningf("%s has no text \"%s\"; showing the name", std::string(kStringTableFile).c_str(), key.c_str());
    return key;
}

std::string StringUtil::getString(const char* name, const std::map<std::string, std::string>& values) {
    // Values are filled in after the fallback, so a key returned as text passes through filledText
    // too.
    return filledText(getString(name), values);
}

}  // namespace tolvane::game
