#pragma once
// tolvane-rules merge FILE…: the summaries of a duel's or a match's shards
// (--shard K/N --summary FILE) folded back into the unsharded run's output.
// The deals are taken in deal order from their shards and folded by the
// run's own figures, so every line the unsharded run prints comes out the
// same, byte for byte; the decision times are the shards' together, which
// equal the unsharded run's only as far as the machines timed alike.
//
// The files must be one run's shards: the same command and arguments, the
// same shard count, every shard once. Otherwise nothing is printed and the
// refusal names the file (or the missing shard).
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvane::console {

// Why the files do not merge, as one line naming the file.
class MergeRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the unsharded run prints, from its shards' summaries at paths; MergeRefused when they do not merge.
std::string mergeSummaries(const std::vector<std::string>& paths);

}  // namespace tolvane::console
