// Fuzz target: the string table ("strings.xml") read the way the game reads
// it: a property list whose root dict maps each text name to a string; any
// other shape is refused, and every name is looked up again.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "resources/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto table =
        tolvane::parsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size), "strings.xml", &error);
    if (!table || !table->isDict()) return 0;
    std::map<std::string, std::string> texts;
    for (const auto& [name, value] : table->entries()) {
        if (value.kind() != tolvane::PlistValue::Kind::String) return 0;
        texts.emplace(name, value.asString());
    }
    for (const auto& [name, text] : texts) {
        const tolvane::PlistValue* found = table->find(name);
        if (!found || found->asString() != text) __builtin_trap();  // the table answers what it read
    }
    return 0;
}
