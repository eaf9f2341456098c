#pragma once
// The Convert operation on the loaded list.
#include "engine/convert/conversion.h"

struct ListState;

namespace Module1 {

// What Convert and Conform work on: the loaded list's arrays, and its rates
// with the tape offset, which is applied when the main window is open with
// its box ticked (a closed one is not built just to be read: its box would
// show the design state, unticked).
convert::ConversionArrays loadedListArrays(ListState& state);
convert::ConversionSettings loadedListSettings(const ListState& state);

// Rescales every subtitle line's in and out counts from settings.sourceRate to
// settings.targetRate (after the tape offset when it is applied), writes
// lines.resultInCount/lines.resultOutCount and lines.resultInText/lines.resultOutText of those
// lines, then hands over to the list writer. An index past the end of a list array throws
// std::out_of_range.
void ConvertFrameRate(ListState& state);

}  // namespace Module1
