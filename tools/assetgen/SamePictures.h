#pragma once
// One file per distinct picture in each set. Jobs run on many threads, so
// "the earlier of two equal pictures" cannot mean the first one written: every
// picture is written, and once all jobs are done each set keeps, of the
// pictures of one identity (equal pixels and density: StoredPicture), the one
// whose path sorts first, removes the others and lists them with their
// original (PictureAliases.h). The same drawing therefore gives the same files
// and the same list whatever the number of threads. A hard-edged picture and a
// soft effect may be one picture (the storm cloud's still opens its lightning);
// the soft one may be stored lossy and the hard one never is, so of such a pair
// the hard-edged one is the one kept.
//
// A run limited with --only sees only the pictures it drew: the entries of
// the set's earlier list whose name it did not draw again are kept while
// their original is still there, so a partial run loses no name.

#include <string>

#include "PictureSets.h"

namespace assetgen {

struct Output;

// Records that a picture of identity and look was written at relativePath below out's set; safe from any
// thread.
void noteWrittenPicture(const Output& out, const std::string& relativePath, const std::string& identity,
                        tolvane::game::PictureLook look);

// Removes, in every set under root, the written pictures equal to one whose
// path sorts first and writes each set's list; false with a log line on failure.
bool shipEachPictureOnce(const std::string& root);

}  // namespace assetgen
