#pragma once
// The label number (hhmmssff as one qint32) a test reads from a timecode text
// the program wrote or a table names: the field marks ':', ';' and '.'
// deleted, the leading number taken, held to 0..99999999.
#include <QString>
#include <algorithm>

#include "engine/text/text.h"
#include "engine/timecode/timecode_text.h"

namespace support {

inline qint32 labelNumberOfText(QString text) {
  const QString digits = text.removeIf([](QChar c) { return timecode::isFieldMark(c); });
  return text::toInt32Sat(std::clamp(text::leadingNumber(digits), 0.0, 99999999.0));
}

}  // namespace support
