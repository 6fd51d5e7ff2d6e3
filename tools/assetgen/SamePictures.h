#pragma once
// One file per distinct picture in each set. Jobs run on many threads, so
// "the earlier of two equal pictures" cannot mean the first one written: every
// picture is written, and once all jobs are done each set keeps, of the
// pictures whose bytes are equal, the one whose path sorts first, removes the
// others and lists them with their original (PictureAliases.h). The same
// drawing therefore gives the same files and the same list whatever the
// number of threads.
//
// A run limited with --only sees only the pictures it drew: the entries of
// the set's earlier list whose name it did not draw again are kept while
// their original is still there, so a partial run loses no name.

#include <string>

namespace assetgen {

struct Output;

// Records that a picture was written at relativePath below out's set; safe from any thread.
void noteWrittenPicture(const Output& out, const std::string& relativePath);

// Removes, in every set under root, the written pictures equal to one whose
// path sorts first and writes each set's list; false with a log line on failure.
bool shipEachPictureOnce(const std::string& root);

}  // namespace assetgen
