#include "platform/memory.hpp"

#include <malloc.h>

namespace zorv::platform {

void keep_freed_memory() {
    // Blocks up to the largest threshold glibc allows (a 50,000-row project's
    // text is about 26 MB) come from the heap and are reused; the heap is
    // not trimmed after a call.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
}

}  // namespace zorv::platform
