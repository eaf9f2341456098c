#pragma once
// What the reader finds a left-trimmed line to be at a rate, for tests that
// hand the writer lines of their own: the reader's own classification, line
// by line.
#include <QString>

#include "engine/model/list_lines.h"
#include "engine/reader/list_reader.h"
#include "engine/reader/subtitle_line.h"
#include "engine/reader/tape_offset_tag.h"

namespace support {

inline model::LineKind lineKindOf(const QString& trimmed, rates::FrameRate rate) {
  const reader::LineKinds kinds = reader::classifyLine(trimmed);
  const reader::SubtitleVerdict verdict = kinds.subtitle
                                              ? reader::readTimecodePair(trimmed, rate).verdict
                                              : reader::SubtitleVerdict::KeptNoTimecodes;
  const bool tagSetOffset =
      kinds.tapeOffsetTimecode && reader::readTapeOffsetTag(trimmed, rate).has_value();
  return reader::lineKindOf(kinds, verdict, tagSetOffset);
}

}  // namespace support
