#include "ui/StringUtil.h"

#include "base/Log.h"
#include "resources/FileUtils.h"
#include "resources/PropertyList.h"

using namespace tolvane;

namespace tolvane::game {

std::string StringUtil::getString(const char* name) {
    std::string key = name ? name : "";
    const auto table = sharedPropertyList(FileUtils::shared(), "strings.xml");
    if (table) {
        if (const PlistValue* text = table->find(key); text && text->kind() == PlistValue::Kind::String) {
            return text->asString();
        }
    }
    logf("strings.xml has no text \"%s\"; showing the name", key.c_str());
    return key;
}

}  // namespace tolvane::game
