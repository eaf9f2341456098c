#pragma once
// The program's allocator policy.

namespace fw {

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

}  // namespace fw
