// Fuzz target: a particle definition from any bytes, through the property-list
// reader and the particle loader, then the fault check the emitter runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "resources/ParticleDef.h"
#include "resources/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto plist =
        tolvane::parsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.plist", &error);
    if (!plist) return 0;
    const auto def = tolvane::particleDefFromPlist(*plist, &error);
    if (def) (void)tolvane::particleDefFault(*def);
    return 0;
}
