// Fuzz target: the property-list reader on any bytes, and every accessor on
// what it accepts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "resources/PropertyList.h"

namespace {

// Touches every value the way the loaders do, depth first.
size_t visit(const tolvane::PlistValue& value) {
    size_t seen = value.asString().size() + static_cast<size_t>(value.asInteger() & 1) +
                  static_cast<size_t>(value.asReal() > 0) + static_cast<size_t>(value.asBoolean());
    for (const tolvane::PlistValue& item : value.items()) seen += visit(item);
    for (const auto& [key, entry] : value.entries()) seen += key.size() + visit(entry);
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto value =
        tolvane::parsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.plist", &error);
    if (value) {
        volatile size_t sink = visit(*value);
        (void)sink;
    }
    return 0;
}
