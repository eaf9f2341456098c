#pragma once
// Reading the tape offset from a timecode-form "$TapeOffset" tag line.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

#include "engine/rates/frame_rate.h"

namespace reader {

struct TapeOffsetTag {
  qint32 numString = 0;      // readTapeOffsetAsNumString
  std::uint64_t frames = 0;  // readTapeOffsetAsFrames
  QString text;              // readTapeOffsetString and MainWindow.offsetField: 11 characters
  QString outLine;           // output of the tag line, ending in CR
};

// The timecode text of a tag line: the 11 characters from the first digit
// after the word "TapeOffset" (whatever stands between, "=", ":" or blanks);
// none when no digit follows the word.
std::optional<QString> tapeOffsetValue(QStringView line);

// The offset of a left-trimmed tag line at the source rate: its timecode text
// read with ":", ";" and "." as field marks, minutes and seconds held to 59,
// frames below the rate, hours wrapped at 24. A tag without a timecode sets
// no offset (none).
std::optional<TapeOffsetTag> readTapeOffsetTag(const QString& line, rates::FrameRate sourceRate);

}  // namespace reader
