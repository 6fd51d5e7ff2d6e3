// Replays fuzz inputs through one fuzz target's entry function, so that the
// seed corpus and every crash input that was fixed run in the normal build
// under ctest, with no fuzzing engine. Each argument is a file or a folder
// (searched recursively); a missing folder counts as empty. Exits 1 when an
// argument cannot be read; a crash or a sanitizer report ends the run itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

bool replayFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff length = in.is_open() ? static_cast<std::streamoff>(in.tellg()) : -1;
    // Exactly the input's size, so a read past its end is caught by the sanitizers.
    std::vector<uint8_t> input(length > 0 ? static_cast<size_t>(length) : 0);
    if (length < 0 || !in.seekg(0).read(reinterpret_cast<char*>(input.data()), length)) {
        std::fprintf(stderr, "fuzz replay: cannot read %s\n", path.c_str());
        return false;
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int replayed = 0;
    bool readable = true;
    for (int i = 1; i < argc; ++i) {
        const fs::path argument(argv[i]);
        std::error_code error;
        if (fs::is_regular_file(argument, error)) {
            readable = replayFile(argument) && readable;
            replayed += 1;
            continue;
        }
        if (!fs::is_directory(argument, error)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(argument, error)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            readable = replayFile(file) && readable;
            replayed += 1;
        }
    }
    std::printf("fuzz replay: %d inputs\n", replayed);
    return readable ? 0 : 1;
}
