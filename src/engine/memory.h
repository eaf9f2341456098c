#pragma once
// The program's allocator policy, and warming the fresh memory of a long list.
#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <thread>

namespace memory {

// Large blocks come from the heap and freed memory is kept for reuse, not
// handed back to the system at once: the buffers of a long list (hundreds of
// megabytes) would otherwise be fresh pages again, each faulted in and
// zeroed, every time a list is read, converted or written. The memory a list
// needed stays with the program until the next list uses it.
//
// Where the system offers transparent huge pages, the heap's room for large
// lists is also set up to be backed by them: a list's first read in a fresh
// program then takes its memory from the system in 2 MiB pages instead of
// 4 KiB ones (some 500 times fewer page faults). The room is address space
// only; memory is taken as it is used.
//
// Call once, at the start, before anything is allocated in earnest.
void keepFreedMemoryForReuse();

// Whether a block of `bytes` can be had from the allocator right now: it is
// asked for and given back at once, never touched, so it costs no memory,
// only the question. Freed memory stays with the heap (see above), so what
// was had is there for the allocations that follow. Where the system limits
// the program's memory (an address-space limit, strict overcommit) the answer
// is honest; where it promises any amount, it is yes.
bool canAllocate(std::size_t bytes);

// A block of memory, for PageWarmer.
struct MemoryRoom {
  const void* begin = nullptr;
  std::size_t bytes = 0;
};

// Makes the system fault in, on a thread of its own, memory that is about to
// be written for the first time. Fresh pages are zeroed by the kernel as
// they are first touched; for the buffers of a long list (a few hundred
// megabytes) that is a good part of reading it. Warmed beforehand, the
// zeroing runs beside the work instead of inside it.
//
// Warming never changes what the memory holds (the kernel only maps the
// pages), so the owner may write any part of it at any time, warmed or not.
// The memory must stay allocated until stop() returns or the warmer is
// destroyed. Where warming is not worth it (small rooms, one processor, a
// system without the populate advice) nothing happens.
class PageWarmer {
 public:
  PageWarmer() = default;
  PageWarmer(const PageWarmer&) = delete;
  PageWarmer& operator=(const PageWarmer&) = delete;
  ~PageWarmer() { stop(); }

  // Starts warming the rooms (stopping an earlier warming first). Several
  // rooms are warmed side by side, each from its start, in steps that keep
  // them at the same share done: arrays filled a line at a time warm at the
  // pace at which they are filled.
  void start(std::initializer_list<MemoryRoom> rooms);
  // Stops and waits for the thread; the rooms may be freed afterwards.
  void stop();

 private:
  std::thread m_thread;
  std::atomic<bool> m_stop{false};
};

}  // namespace memory
