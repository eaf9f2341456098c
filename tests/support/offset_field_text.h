#pragma once
// Whether a text could stand in the tape-offset field: only the characters
// every road into the field lets in, and no more of them than it holds.
#include <QString>
#include <algorithm>

#include "engine/offset/tape_offset.h"

namespace support {

inline bool isAcceptableOffsetText(const QString& text) {
  return text.size() <= tapeoffset::kOffsetFieldMaxLength &&
         std::all_of(text.begin(), text.end(), tapeoffset::isOffsetFieldChar);
}

}  // namespace support
