#pragma once
// The list reader: reads listText at the source rate into
// the ListLine arrays and the tape offset, showing its progress (see
// engine/reader/list_reader_core.h for the work itself).

#include <optional>

#include "engine/reader/list_reader_core.h"

namespace Module1 {

void TCsToFrames();

// Reads the loaded list (listText) again at the source rate
// now in force. Unlike TCsToFrames it leaves the tape offset alone (a
// "$TapeOffset" tag sets the offset when its list is loaded, not when the
// same list is counted again), keeps the frames label, and touches the main
// window only when it is open.
void TCsToFramesAgain();

// A list read for a load, not yet taken into Module1: the reader's result and
// the source rate it was counted at.
struct ReadList {
  reader::ReadResult result;
  rates::FrameRate rate;
};
// Reads `text` as TCsToFrames does, within the load under way (its progress
// window and Cancel button), changing nothing of Module1 or the main window;
// none when the user cancelled the load.
std::optional<ReadList> readForLoad(QString text);
// Takes a list read by readForLoad into Module1 and the main window: the
// arrays, the labels, the offset of its tag, as TCsToFrames ends.
void takeLoadedList(ReadList&& read);

// Takes a read list into Module1: the normalised text, lastLineIndex and every
// ListLine array (the tape offset is left to the caller).
void storeReadList(reader::ReadResult&& r);

// True while TCsToFrames runs: its yield point lets timers and sockets run,
// so a document handed over meanwhile must wait for the read to end.
bool isReadingList();

}  // namespace Module1
