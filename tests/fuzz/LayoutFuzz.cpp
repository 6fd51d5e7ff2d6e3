// Fuzz target: the layout loader on any bytes, building the node tree it
// accepts (pictures resolve in an empty folder, so every one is missing).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "widgets/LayoutLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tolvane::fuzzing::quietAndIsolated();
    auto root =
        tolvane::LayoutLoader::loadFromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.csb");
    if (root) (void)tolvane::findByName(root.get(), "Button_1");
    return 0;
}
