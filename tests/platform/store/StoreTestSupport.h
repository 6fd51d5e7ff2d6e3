#pragma once
// Shared fixtures of the store tests: a fresh folder per test and a capture of
// the log lines written while a test runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "store/SqliteStore.h"

namespace tolvane::store_test {

using testing::LogCapture;
using testing::TempDir;

inline SqliteStoreDef inFolder(const std::string& directory) {
    SqliteStoreDef def;
    def.directory = directory;
    return def;
}

}  // namespace tolvane::store_test
