#include "engine/memory.h"

#include <cstdlib>  // says whether this is the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#endif

// Under a sanitizer the allocator is the sanitizer's own: the heap is left
// alone.
#if defined(__SANITIZE_ADDRESS__)
#define KADRELLO_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || \
    __has_feature(thread_sanitizer)
#define KADRELLO_OWN_ALLOCATOR 1
#endif
#endif

namespace fw {

#if defined(__GLIBC__) && !defined(KADRELLO_OWN_ALLOCATOR)

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// The size of a transparent huge page when the system gives them to memory
// that asks for them ("always" or "madvise"); 0 otherwise.
std::size_t hugePageSize() {
  std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  if (!std::getline(enabled, modes) || modes.find("[never]") != std::string::npos ||
      (modes.find("[always]") == std::string::npos && modes.find("[madvise]") == std::string::npos))
    return 0;
  std::ifstream sizeFile("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size");
  std::size_t size = 0;
  if (!(sizeFile >> size) || size < 64 * 1024 || (size & (size - 1)) != 0) return 0;
  return size;
}

// The heap's room for large lists: a quarter of the memory, at most 1.5 GiB
// (the allocator's threshold for handing the top back is an int).
std::size_t roomForLists() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  const std::uint64_t memory = std::uint64_t(pages) * std::uint64_t(pageSize);
  return std::size_t(std::min<std::uint64_t>(memory / 4, 1536ull * kMiB));
}

// Grows the heap by `room` of address space without touching it, marks it
// for huge pages and gives it back to the allocator, which keeps it as the
// free top of the heap: the large blocks allocated next are carved from it.
// The heap grows by moving its end, and memory added that way later would
// not carry the mark; memory marked now does, for the program's life.
void reserveHugePageHeap(std::size_t room, std::size_t hugePage) {
  void* block = std::malloc(room);
  if (!block) return;
  const auto begin = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (begin + hugePage - 1) & ~(std::uintptr_t(hugePage) - 1);
  const std::uintptr_t last = (begin + room) & ~(std::uintptr_t(hugePage) - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  std::free(block);
}

}  // namespace

void keepFreedMemoryForReuse() {
  const std::size_t hugePage = hugePageSize();
  const std::size_t room = hugePage ? roomForLists() : 0;
  mallopt(M_MMAP_MAX, 0);  // no block of its own mapping
  // Keep up to 1 GiB of freed top, and the whole room for lists.
  mallopt(M_TRIM_THRESHOLD, int(std::min<std::size_t>(room + 1024 * kMiB, 2047 * kMiB)));
  if (room >= 64 * kMiB) reserveHugePageHeap(room, hugePage);
}

#else

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_MAX, 0);                         // no block of its own mapping
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);  // keep up to 1 GiB of freed top
#endif
}

#endif

}  // namespace fw
