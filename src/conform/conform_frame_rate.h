#pragma once
// The Conform operation on the loaded list.

struct ListState;

namespace Module1 {

// Keeps every subtitle line's read counts (plus the tape offset within one
// source day when it is applied) in lines.resultInCount/lines.resultOutCount, writes
// lines.resultInText/lines.resultOutText of every line as timecodes of settings.targetRate, then
// hands over to the conform writer. An index past the end of a list array
// throws std::out_of_range.
void ConformFramRateOldButGood(ListState& state);

}  // namespace Module1
