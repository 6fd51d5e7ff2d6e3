#pragma once
// Set-up shared by the fuzz targets that reach the platform's resolver: log
// lines are dropped (a fuzzer writes millions) and the resolver looks only in
// an empty folder of its own, so no input can make a target read real files.
#include <filesystem>
#include <string_view>

#include "base/Log.h"
#include "resources/FileUtils.h"

namespace tolvane::fuzzing {

inline void dropLine(std::string_view, void*) {}

// Once per process: silent log, resolver rooted in an empty folder.
inline void quietAndIsolated() {
    static const bool done = [] {
        setLogSink(&dropLine, nullptr);
        const auto root = std::filesystem::temp_directory_path() / "tolvane-fuzz-empty-root";
        std::error_code ignored;
        std::filesystem::create_directories(root, ignored);
        FileUtils::shared().reset();
        FileUtils::shared().setRoot(root.string());
        for (const char* folder : {"res", "ui", "Own", "animation"}) FileUtils::shared().addSearchPath(folder);
        return true;
    }();
    (void)done;
}

}  // namespace tolvane::fuzzing
