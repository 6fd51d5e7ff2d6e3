#pragma once
// The built content tree, with the platform's resolver set up the way the
// game sets it up at launch.

#include <string>

#include "ContentManifest.h"
#include "resources/FileUtils.h"

// The shared resolver, pointed once at build/assets with the four search
// folders in the game's order.
inline tolvane::FileUtils& contentFiles() {
    static tolvane::FileUtils& files = [&]() -> tolvane::FileUtils& {
        tolvane::FileUtils& shared = tolvane::FileUtils::shared();
        shared.reset();
        shared.setRoot(TOLVANE_ASSETS_DIR);
        for (std::string_view folder : kContentSearchFolders) shared.addSearchPath(std::string(folder));
        return shared;
    }();
    return files;
}
