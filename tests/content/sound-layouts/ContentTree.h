#pragma once
// The built content tree, with the platform's resolver set up the way the
// game sets it up at launch.

#include <string>

#include "ContentManifest.h"
#include "resources/FileUtils.h"

// The resolver over build/assets with the four search folders, in order.
inline tolvane::FileUtils& contentFiles() {
  static tolvane::FileUtils files = [] {
    tolvane::FileUtils f;
    f.setRoot(TOLVANE_ASSETS_DIR);
    for (std::string_view folder : kContentSearchFolders) f.addSearchPath(std::string(folder));
    return f;
  }();
  return files;
}
