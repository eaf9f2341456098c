#pragma once
// The list reader: reads Module1::myCompleteString at the source rate into
// the ListLine arrays and the tape offset, showing its progress (see
// reader/list_reader_core.h for the work itself).

namespace Module1 {

void TCsToFrames();

// True while TCsToFrames runs: its yield point lets timers and sockets run,
// so a document handed over meanwhile must wait for the read to end.
bool isReadingList();

}  // namespace Module1
