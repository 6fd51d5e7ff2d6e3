#pragma once
// How the process gets its memory. Pictures are large blocks that come and go
// (decoded on a worker, released when unused, swapped with the picture set);
// the C library's default lets such blocks settle inside its heaps, where a
// freed one cannot go back to the system while a small one lies above it, so
// the resident size only ever climbs. Served from the system page by page,
// a freed picture's memory is returned at once.
#include <cstddef>

namespace tolvane {

// Blocks from this size up are mapped from the system on their own and returned when freed.
constexpr std::size_t kOwnMappingBytes = 128 * 1024;

// Applies the rule above for the whole process; call once at start, before threads. False where the C
// library offers no such control (then nothing changes).
bool returnLargeBlocksToTheSystem();

// Hands the pages the heaps hold free back to the system (the small blocks a finished round freed lie
// scattered among live ones, so the heap cannot shrink from its top alone). Takes about a millisecond;
// call it where a burst of frees has just ended, not every frame.
void returnFreedPages();

}  // namespace tolvane
