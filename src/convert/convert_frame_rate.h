#pragma once
// The Convert operation on the loaded list.

namespace Module1 {

// Rescales every subtitle line's in and out counts from LastOpenFrameRate to
// LastConvertFrameRate (after the tape offset when it is applied), writes
// outTCInAsFrames/outTCOutAsFrames and outTcIn/outTcOut of those lines, then
// hands over to the list writer. A rate that is none of the eight leaves
// every result as it was. An index past the end of a list array throws
// std::out_of_range.
void ConvertFrameRate();

}  // namespace Module1
