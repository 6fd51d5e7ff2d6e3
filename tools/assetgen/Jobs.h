#pragma once
// A list of independent drawing jobs, one per output file (or small group of
// files), that main runs on a pool of threads. Each family of pictures adds its
// jobs; nothing is shared between jobs except the read-only tables and fonts.

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Job {
    std::string label;                                 // what the job writes, for error lines
    std::function<bool(const std::string& root)> run;  // draws into the content root
};

using Jobs = std::vector<Job>;

// Folder below the content root that holds the picture `name`: pictures in a
// subfolder ("feiji/1q.png") sit beside the animation frames, the rest in res/.
std::string pictureFolder(const std::string& name);

// Full output path of picture `name` below `root`.
std::string picturePath(const std::string& root, const std::string& name);

// Writes `text` to `path` (creating folders); false with a log line on failure.
bool writeTextFile(const std::string& path, const std::string& text);

void addCardJobs(Jobs& jobs);
void addTableJobs(Jobs& jobs);
void addAvatarJobs(Jobs& jobs);
void addEffectJobs(Jobs& jobs);
void addParticleJobs(Jobs& jobs);
// Reads the layout picture list at `listPath`; false with a log line when it is malformed.
bool addLayoutPictureJobs(Jobs& jobs, const std::string& listPath);

}  // namespace assetgen
