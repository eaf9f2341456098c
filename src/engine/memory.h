#pragma once
// The program's allocator policy.

namespace fw {

// Large blocks come from the heap and freed memory is kept for reuse, not
// handed back to the system at once: the buffers of a long list (hundreds of
// megabytes) would otherwise be fresh pages again, each faulted in and
// zeroed, every time a list is read, converted or written. The memory a list
// needed stays with the program until the next list uses it. Call once, at
// the start, before anything is allocated in earnest.
void keepFreedMemoryForReuse();

}  // namespace fw
