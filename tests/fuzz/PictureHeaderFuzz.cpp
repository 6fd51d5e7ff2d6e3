// Fuzz target: a picture header (PNG or WebP) from any bytes, and a WebP file given a density from them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "resources/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    (void)tolvane::parsePictureHeader(bytes, &error);
    const std::string dense = tolvane::webpWithDensity(bytes, "1.5");
    // What the writer makes, the reader reads with the density it was given.
    if (!dense.empty()) {
        const auto header = tolvane::parsePictureHeader(dense, &error);
        if (!header || header->density != 1.5) __builtin_trap();
    }
    return 0;
}
