#pragma once
// A list of independent drawing jobs, one per output file (or small group of
// files), that main runs on a pool of threads. Each family of pictures adds its
// jobs; nothing is shared between jobs except the read-only tables and fonts.
// A picture job runs once per picture set (PictureSets.h), drawing at that
// set's scale; a job of other files (property lists) runs once.

#include <functional>
#include <string>
#include <vector>

#include "PictureSets.h"

namespace assetgen {

class Canvas;

// Where a job writes: the content root and the picture set it draws.
struct Output {
    std::string root;  // the content root (the 1x set and every non-picture file)
    int scale = 1;     // scale factor of the picture set being drawn

    // Root of this set's pictures: `root` itself, or root/@2x, root/@3x.
    std::string setRoot() const;
    // True for the run that also writes the files that exist once (property lists).
    bool writesSharedFiles() const { return scale == 1; }
};

struct Job {
    std::string label;                           // what the job writes, for error lines
    std::function<bool(const Output& out)> run;  // draws into the content tree
    bool perSet = true;                          // false: runs once, for the 1x set
};

using Jobs = std::vector<Job>;

// Folder below the content root that holds the picture `name`: pictures in a
// subfolder ("feiji/1q.png") sit beside the animation frames, the rest in res/.
std::string pictureFolder(const std::string& name);

// Stores `canvas` as the picture named `relativePath` below `out`'s set, in the
// smallest file its look allows (PictureStorage.h), declaring its density when
// it is not the set's scale; false with a log line on failure.
bool savePicture(const Canvas& canvas, const Output& out, const std::string& relativePath,
                 tolvane::game::PictureLook look);

// Leaves the picture named `relativePath` to the set below `out`'s (PictureSets.h): removes any file an
// earlier run stored for it in this set; false with a log line when one stays.
bool leaveToSetBelow(const Output& out, const std::string& relativePath);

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
