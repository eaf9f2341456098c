#pragma once
// Reading the tape offset from a timecode-form "$TapeOffset" tag line.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

#include "engine/rates/frame_rate.h"

namespace reader {

struct TapeOffsetTag {
  qint32 labelNumber = 0;     // offset.labelNumber of the list state
  std::uint64_t frames = 0;   // offset.storedFrames
  QString text;               // offset.shownText and the offset field: 11 characters
  QString outLine;            // output of the tag line, ending in CR
  bool skippedLabel = false;  // a drop-frame label the rate lacks, read as the next
};

// The value of a tag line: from the first digit after the word
// "TapeOffset" (whatever stands between, "=", ":" or blanks; a sign right
// before it included) over the digits, field marks and blanks that follow,
// without blanks at its end; so a remark after it ("// reel 1") is no part
// of it. None when no digit follows the word.
std::optional<QString> tapeOffsetValue(QStringView line);

// The offset of a left-trimmed tag line at the source rate: its value read by
// the one reading of a timecode text (timecode::readTimecodeText, the tag's
// road: four fields, or up to eight digits without marks). A value that is
// no label of the rate (out of range, signed, blanks inside, no digit) sets
// no offset (none), and the reader reports the line.
std::optional<TapeOffsetTag> readTapeOffsetTag(const QString& line, rates::FrameRate sourceRate);

}  // namespace reader
