#pragma once
// The 11-character text of a label as one string, for tests and fuzz checks
// that compare labels; the program writes labels into its columns instead
// (timecode::writeLabelText).
#include <QString>
#include <cstdint>

#include "engine/timecode/timecode.h"

namespace support {

// "hh:mm:ss:ff" or "hh:mm:ss;ff".
inline QString labelText(const timecode::Label& label) {
  return timecode::formatTimecode(label.hh, label.mm, label.ss, label.ff, label.dropFrame);
}

// The label printed for a count at a rate.
inline QString labelText(std::uint64_t count, rates::FrameRate rate) {
  return labelText(timecode::labelOfCount(count, rate));
}

}  // namespace support
