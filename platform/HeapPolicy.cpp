#include "platform/HeapPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

bool HeapPolicy::Apply() {
#if defined(__GLIBC__)
    // Either setting alone already stops glibc moving both bounds; both are set so neither is left at
    // a value nobody chose.
    const bool mapping = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes)) == 1;
    const bool kept = mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptEndBytes)) == 1;
    return mapping && kept;
#else
    return false;
#endif
}

}  // namespace platform
