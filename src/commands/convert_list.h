#pragma once
// Convert on the loaded list: the result counts and timecode texts of its
// subtitle lines at the target rate, written into the list state.
#include "engine/convert/conversion.h"

struct ListState;

namespace commands {

// The settings Convert and Conform work with: the state's rates and tape
// offset, the offset applied or not as the caller says (the main window's
// tape-offset box).
convert::ConversionSettings conversionSettings(const ListState& state, bool offsetApplied);

// Rescales every subtitle line's in and out counts from settings.sourceRate
// to settings.targetRate (after the tape offset when it is applied) and
// writes lines.resultInCount/lines.resultOutCount and
// lines.resultInText/lines.resultOutText of those lines. yield (when set) is
// called after each line of each pass. An index past the end of a list array
// throws std::out_of_range.
void convertList(ListState& state, const convert::ConversionSettings& settings,
                 void (*yield)() = nullptr);

}  // namespace commands
