// assetgen: draws every picture, frame, atlas and particle file of the game into
// a content root (build/assets/). Same input, same bytes: nothing depends on the
// time, the locale or the thread that drew a file.
//
//   assetgen --out DIR [--ui-pictures FILE] [--cjk-font FILE] [--latin-font FILE] [--round-latin-font FILE]
//            [--jobs N] [--only SUBSTRING]... [--lossless] [--cache DIR]
//
// --only keeps the jobs whose label contains one of the given substrings.
// --lossless stores every picture as PNG (PictureStorage.h): the lossless
// pictures a content test measures the lossy ones against.
// --cache DIR keeps the stored files by what they were made from, so a run
// stores again only the pictures whose pixels changed; a run of every job
// forgets the entries it did not use.
// Once every job is done, each set ships each distinct picture once (SamePictures.h).

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Draw.h"
#include "Jobs.h"
#include "PictureSets.h"
#include "PictureStorage.h"
#include "SamePictures.h"
#include "base/Log.h"
#include "base/NumberParse.h"
#include "resources/FileUtils.h"

using namespace tolvane::game;

namespace assetgen {

std::string pictureFolder(const std::string& name) { return name.find('/') != std::string::npos ? "animation" : "res"; }

std::string Output::setRoot() const {
    const std::string folder = tolvane::pictureSetFolder(scale);
    return folder.empty() ? root : root + "/" + folder;
}

namespace {
namespace fs = std::filesystem;

// The file a picture named relativePath takes when stored with extension, below out's set.
fs::path storedPath(const Output& out, const std::string& relativePath, const char* extension) {
    return fs::path(out.setRoot()) / fs::path(relativePath).replace_extension(extension);
}

// Removes the files a picture named relativePath may have in out's set, in either form; false (logged) when one
// stays.
bool removeStoredForms(const Output& out, const std::string& relativePath) {
    for (const char* extension : {tolvane::kPictureName, tolvane::kWebpPicture}) {
        std::error_code error;
        const fs::path file = storedPath(out, relativePath, extension);
        if (fs::remove(file, error); error) {
            tolvane::log("assetgen: cannot remove " + file.string() + ": " + error.message());
            return false;
        }
    }
    return true;
}
}  // namespace

bool savePicture(const Canvas& canvas, const Output& out, const std::string& relativePath, PictureLook look) {
    const std::string density = canvas.density() == out.scale ? std::string() : densityText(canvas.density());
    const std::optional<StoredPicture> stored =
        storePicture(canvas.surface(), look, density, out.setRoot() + "/" + relativePath);
    // An earlier run may have stored the picture in the other form, which the lookup would find first.
    if (!stored || !removeStoredForms(out, relativePath)) return false;
    const fs::path file = storedPath(out, relativePath, stored->extension.c_str());
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::ofstream written(file, std::ios::binary);
    written.write(stored->bytes.data(), static_cast<std::streamsize>(stored->bytes.size()));
    if (!written) {
        tolvane::log("assetgen: cannot write " + file.string());
        return false;
    }
    noteWrittenPicture(out, fs::relative(file, out.setRoot()).string(), stored->identity, look);
    return true;
}

bool leaveToSetBelow(const Output& out, const std::string& relativePath) {
    return removeStoredForms(out, relativePath);
}

bool writeTextFile(const std::string& path, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        tolvane::log("assetgen: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace assetgen

namespace {

struct Options {
    std::string out;
    std::string cjkFont;         // empty: the Debian default path
    std::string roundLatinFont;  // the English captions' face; empty: the Debian default path
    std::string latinFont;
    std::string uiPictures;
    std::vector<std::string> only;  // substrings of the job labels to keep; empty keeps all
    unsigned jobs = 0;
    bool lossless = false;
    std::string cache;
};

constexpr int kMaxJobs = 256;  // more workers than pictures to draw at once gains nothing

bool parse(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options->out = argv[++i];
        } else if (arg == "--ui-pictures" && hasValue) {
            options->uiPictures = argv[++i];
        } else if (arg == "--round-latin-font" && hasValue) {
            options->roundLatinFont = argv[++i];
        } else if (arg == "--cjk-font" && hasValue) {
            options->cjkFont = argv[++i];
        } else if (arg == "--latin-font" && hasValue) {
            options->latinFont = argv[++i];
        } else if (arg == "--cache" && hasValue) {
            options->cache = argv[++i];
        } else if (arg == "--lossless") {
            options->lossless = true;
        } else if (arg == "--only" && hasValue) {
            options->only.push_back(argv[++i]);
        } else if (arg == "--jobs" && hasValue) {
            const auto jobs = tolvane::parseWholeNumber(argv[++i], 1, kMaxJobs);
            if (!jobs) {
                tolvane::log("assetgen: --jobs wants a whole number 1.." + std::to_string(kMaxJobs) + ", not '" +
                             argv[i] + "'");
                return false;
            }
            options->jobs = static_cast<unsigned>(*jobs);
        } else {
            tolvane::log("assetgen: unknown or incomplete argument '" + arg + "'");
            return false;
        }
    }
    if (options->out.empty()) {
        tolvane::log("assetgen: --out DIR is required");
        return false;
    }
    return true;
}

struct Task {
    const assetgen::Job* job;
    assetgen::Output out;
};

// Every job once per picture set it draws, the largest sets first so the long
// tasks start early and the pool drains evenly.
std::vector<Task> tasksOf(const assetgen::Jobs& jobs, const std::string& root) {
    std::vector<Task> tasks;
    for (auto scale = kPictureSetScales.rbegin(); scale != kPictureSetScales.rend(); ++scale) {
        for (const assetgen::Job& job : jobs) {
            if (job.perSet || *scale == 1) tasks.push_back({&job, {root, *scale}});
        }
    }
    return tasks;
}

// Runs every job on `threads` workers; returns the number that failed.
int runAll(const assetgen::Jobs& jobs, const std::string& root, unsigned threads) {
    const std::vector<Task> tasks = tasksOf(jobs, root);
    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < tasks.size(); i = next++) {
            if (!tasks[i].job->run(tasks[i].out)) {
                tolvane::log("assetgen: failed: " + tasks[i].job->label + " at " + std::to_string(tasks[i].out.scale) +
                             "x");
                ++failures;
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    // A build tool logs only its faults, and the build must show every one.
    tolvane::setLogThreshold(tolvane::LogLevel::Debug);
    Options options;
    if (!parse(argc, argv, &options)) return 2;
    assetgen::setFontFiles(options.cjkFont, options.latinFont, options.roundLatinFont);
    assetgen::setStorage(options.lossless ? assetgen::Storage::Lossless : assetgen::Storage::Smallest);
    assetgen::setStorageCache(options.cache);
    if (!assetgen::checkFontFiles()) return 1;
    assetgen::Jobs jobs;
    assetgen::addCardJobs(jobs);
    assetgen::addTableJobs(jobs);
    assetgen::addAvatarJobs(jobs);
    assetgen::addEffectJobs(jobs);
    assetgen::addParticleJobs(jobs);
    if (!options.uiPictures.empty() && !assetgen::addLayoutPictureJobs(jobs, options.uiPictures)) {
        return 1;
    }
    if (!options.only.empty()) {
        std::erase_if(jobs, [&](const assetgen::Job& job) {
            return std::none_of(options.only.begin(), options.only.end(),
                                [&](const std::string& part) { return job.label.find(part) != std::string::npos; });
        });
    }
    const unsigned threads = options.jobs ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    const int failures = runAll(jobs, options.out, threads);
    if (failures > 0) {
        std::fprintf(stderr, "assetgen: %d of %zu jobs failed\n", failures, jobs.size());
        return 1;
    }
    if (options.only.empty()) assetgen::pruneStorageCache();
    return assetgen::shipEachPictureOnce(options.out) ? 0 : 1;
}
