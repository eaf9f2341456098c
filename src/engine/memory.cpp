#include "engine/memory.h"

#include <cstdlib>  // says whether this is the GNU C library
#include <system_error>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older systems answer EINVAL
#endif
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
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

namespace memory {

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
// (the allocator's threshold for handing the top back is an int), and at
// most a quarter of the address space the program may have: under a limit
// (ulimit -v) the room kept for lists would otherwise leave none for the
// toolkit's threads, and the program would hang instead of saying that
// memory ran short.
std::size_t roomForLists() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  std::uint64_t room = std::uint64_t(pages) * std::uint64_t(pageSize) / 4;
  if (rlimit limit{}; getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    room = std::min<std::uint64_t>(room, std::uint64_t(limit.rlim_cur) / 4);
  return std::size_t(std::min<std::uint64_t>(room, 1536ull * kMiB));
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

bool canAllocate(std::size_t bytes) {
  // Kept in a volatile so the compiler cannot drop the pair of calls.
  void* volatile block = std::malloc(bytes);
  if (!block) return false;
  std::free(block);
  return true;
}

// Warming a long list's fresh memory.

namespace {

// Rooms smaller than this in all are faulted in by their owner as before:
// a thread costs more than it saves.
constexpr std::size_t kWorthWarming = 16u << 20;
// Bytes warmed a step, over all rooms.
constexpr std::size_t kStep = 4u << 20;

#if defined(__linux__)
std::atomic<bool> g_populateRefused{false};

// Faults in [begin, end) writable, whole pages; false when the system
// refuses (which stops the warming).
bool populate(std::uintptr_t begin, std::uintptr_t end) {
  static const std::uintptr_t page =
      std::uintptr_t(sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096);
  begin &= ~(page - 1);
  end = (end + page - 1) & ~(page - 1);
  if (end <= begin) return true;
  if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0) return true;
  if (errno == EINVAL) g_populateRefused = true;  // no such advice here
  return false;
}
#endif

}  // namespace

void PageWarmer::start(std::initializer_list<MemoryRoom> rooms) {
  stop();
#if defined(__linux__)
  std::size_t total = 0;
  for (const MemoryRoom& r : rooms)
    if (r.begin) total += r.bytes;
  if (total < kWorthWarming || g_populateRefused || std::thread::hardware_concurrency() < 2) return;
  std::vector<MemoryRoom> todo;
  for (const MemoryRoom& r : rooms)
    if (r.begin && r.bytes) todo.push_back(r);
  const std::size_t steps = (total + kStep - 1) / kStep;
  m_stop = false;
  try {
    m_thread = std::thread([this, todo = std::move(todo), steps] {
      for (std::size_t k = 0; k < steps; ++k) {
        for (const MemoryRoom& r : todo) {
          if (m_stop.load(std::memory_order_relaxed)) return;
          const auto begin = reinterpret_cast<std::uintptr_t>(r.begin);
          // The k-th of `steps` equal shares of this room.
          const std::uintptr_t from = begin + std::uintptr_t(r.bytes * k / steps);
          const std::uintptr_t to = begin + std::uintptr_t(r.bytes * (k + 1) / steps);
          if (!populate(from, to)) return;
        }
      }
    });
  } catch (const std::system_error&) {
    // No thread to spare: the owner faults the pages in itself.
  }
#else
  (void)rooms;
#endif
}

void PageWarmer::stop() {
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
}

}  // namespace memory
