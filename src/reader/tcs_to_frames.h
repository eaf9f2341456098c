#pragma once
// The list reader: reads listText at the source rate into
// the ListLine arrays and the tape offset, showing its progress (see
// engine/reader/list_reader_core.h for the work itself).

#include <optional>

#include "engine/reader/list_reader_core.h"

struct ListState;

namespace Module1 {

void TCsToFrames(ListState& state);

// Reads the loaded list (listText) again at the source rate
// now in force. Unlike TCsToFrames it leaves the tape offset alone (a
// "$TapeOffset" tag sets the offset when its list is loaded, not when the
// same list is counted again), keeps the frames label, and touches the main
// window only when it is open.
void TCsToFramesAgain(ListState& state);

// A list read for a load, not yet taken into the list state: the reader's result and
// the source rate it was counted at.
struct ReadList {
  reader::ReadResult result;
  rates::FrameRate rate;
};
// Reads `text` as TCsToFrames does, within the load under way (its progress
// window and Cancel button), changing nothing of the list state or the main window;
// none when the user cancelled the load.
std::optional<ReadList> readForLoad(ListState& state, QString text);
// Takes a list read by readForLoad into the list state and the main window: the
// arrays, the labels, the offset of its tag, as TCsToFrames ends.
void takeLoadedList(ListState& state, ReadList&& read);

// Takes a read list into the list state: the normalised text, lastLineIndex and every
// ListLine array (the tape offset is left to the caller).
void storeReadList(ListState& state, reader::ReadResult&& r);

// True while TCsToFrames runs: its yield point lets timers and sockets run,
// so a document handed over meanwhile must wait for the read to end.
bool isReadingList();

}  // namespace Module1
