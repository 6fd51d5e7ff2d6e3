// The generator itself: the same input gives the same bytes whatever the
// number of threads, and a malformed layout picture list is refused with one
// line naming the file and line, writing nothing.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "PictureFiles.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using picture_test::readFile;

using tolvane::testing::TempDir;

// Runs assetgen with `arguments`; returns its exit status and its standard error.
int runAssetgen(const std::string& arguments, std::string* errors) {
    const TempDir log("log");
    const fs::path errFile = fs::path(log.path()) / "stderr.txt";
    const std::string command = std::string(ASSETGEN_PATH) + " " + arguments + " 2>" + errFile.string();
    const int status = std::system(command.c_str());
    *errors = readFile(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::string> allFiles(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), root).string()] = readFile(entry.path());
        }
    }
    return files;
}

TEST(Generator, SameInputGivesTheSameBytesOnAnyNumberOfThreads) {
    const TempDir first("a"), second("b");
    std::string errors;
    // The start screen's layout pictures and three frames of the rocket's flash: small jobs
    // with text stored losslessly and large soft ones stored lossy with declared densities, in every set,
    // without drawing all (storing is the slow part).
    const std::string list = std::string(" --ui-pictures ") + TOLVANE_UI_PICTURES +
                             " --only ui/btn_start --only ui/logo --only 'HJguang frame 1'";
    ASSERT_EQ(runAssetgen("--jobs 1 --out " + first.path() + list, &errors), 0) << errors;
    ASSERT_EQ(runAssetgen("--jobs 4 --out " + second.path() + list, &errors), 0) << errors;
    const auto a = allFiles(first.path()), b = allFiles(second.path());
    ASSERT_GT(a.size(), 20u);
    EXPECT_TRUE(a.count("@3x/animation/huojian/guang-1.webp")) << "the scaled sets are drawn";
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        ASSERT_NE(other, b.end()) << name << " is missing from the second run";
        EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
}

struct BadList {
    const char* behaviour;
    const char* line;
    const char* message;
};

TEST(Generator, MalformedLayoutPictureListIsRefusedWithItsLine) {
    const BadList cases[] = {
        {"too few fields", "logo.png 460 220", ":2: expected NAME WIDTH HEIGHT KIND"},
        {"size not a number", "logo.png wide 220 label", ":2: size must be"},
        {"zero size", "logo.png 0 220 label", ":2: size must be"},
        {"unknown kind", "logo.png 460 220 sticker", ":2: unknown kind 'sticker'"},
    };
    for (const BadList& c : cases) {
        const TempDir dir("bad");
        const fs::path list = fs::path(dir.path()) / "ui-pictures.txt";
        std::FILE* f = std::fopen(list.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "# a comment\n%s\n", c.line);
        std::fclose(f);
        std::string errors;
        const fs::path out = fs::path(dir.path()) / "out";
        EXPECT_EQ(runAssetgen("--out " + out.string() + " --ui-pictures " + list.string(), &errors), 1) << c.behaviour;
        EXPECT_NE(errors.find(list.string() + c.message), std::string::npos) << c.behaviour << ": " << errors;
        EXPECT_FALSE(fs::exists(out)) << c.behaviour << ": wrote output despite the fault";
    }
    std::string errors;
    EXPECT_EQ(runAssetgen("--out /tmp/x --ui-pictures /no/such/list.txt", &errors), 1);
    EXPECT_NE(errors.find("/no/such/list.txt"), std::string::npos) << errors;
}

}  // namespace
