#pragma once
// Conform on the loaded list: the read counts kept and relabelled at the
// target rate, written into the list state.
#include "engine/convert/conversion.h"

struct ListState;

namespace commands {

// Keeps every subtitle line's read counts in lines.resultInCount/
// lines.resultOutCount and writes lines.resultInText/lines.resultOutText of
// those lines as timecodes of settings.targetRate (commands::conversionSettings
// gives the settings). With the tape offset applied a count is moved by it
// first, within one source day: the offset's count is added, but at a 23.98
// source the read label and the offset's label are added and the sum's count
// is kept, as two 23.98 labels may share one count. yield (when set) is
// called after each line of each pass. An index past the end of a list array
// throws std::out_of_range.
void conformList(ListState& state, const convert::ConversionSettings& settings,
                 void (*yield)() = nullptr);

}  // namespace commands
