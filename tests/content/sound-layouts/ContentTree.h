#pragma once
// The built content tree, with the platform's resolver set up the way the
// game sets it up at launch.

#include <string>

#include "ContentManifest.h"
#include "resources/FileUtils.h"
#include "resources/FontResolver.h"

using namespace tolvane::game;

// The shared resolver, pointed once at build/assets with the four search
// folders in the game's order and the game's font aliases.
inline tolvane::FileUtils& contentFiles() {
    static tolvane::FileUtils& files = [&]() -> tolvane::FileUtils& {
        tolvane::FileUtils& shared = tolvane::FileUtils::shared();
        shared.reset();
        shared.setRoot(TOLVANE_ASSETS_DIR);
        for (std::string_view folder : kContentSearchFolders) shared.addSearchPath(std::string(folder));
        for (const FontAlias& font : kFontAliases)
            tolvane::setFontAlias(std::string(font.alias), std::string(font.file));
        return shared;
    }();
    return files;
}

// True when the font `name` (a file or a system name) opens a file of the
// content tree rather than a stand-in from the machine.
inline bool isShippedFont(const std::string& name) {
    return tolvane::resolveFontFile(contentFiles(), name).starts_with(TOLVANE_ASSETS_DIR);
}
