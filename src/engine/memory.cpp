#include "engine/memory.h"

#include <cstdlib>  // says whether this is the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fw {

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_MAX, 0);                         // no block of its own mapping
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);  // keep up to 1 GiB of freed top
#endif
}

}  // namespace fw
