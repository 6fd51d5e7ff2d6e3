#include "base/Memory.h"

#include <cstdlib>  // the C library's identity

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tolvane {

bool returnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    // A fixed threshold also stops the library from raising it after each large free, which is
    // what lets picture-sized blocks back into the heap.
    return mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes)) == 1;
#else
    return false;
#endif
}

void returnFreedPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace tolvane
