#include "platform/HeapSettings.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace HeapSettings {

void keepFreedMemory() {
#if defined(__GLIBC__)
    // Setting either threshold turns the heap's own adjustment of both off,
    // so both are set.
    constexpr int kFromHeapUpTo = 32 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kFromHeapUpTo);
    mallopt(M_TRIM_THRESHOLD, 2 * kFromHeapUpTo);
#endif
}

} // namespace HeapSettings
