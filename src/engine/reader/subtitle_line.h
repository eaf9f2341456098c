#pragma once
// The one subtitle line test of the program: a line is a subtitle line when
// its first two characters (the whole line when shorter) read as a number.
// Every caller (the reader, the conversion, the conform and the list writers)
// passes the left-trimmed line (readZeilen), never the line as written.
#include <QString>
#include <QStringView>
#include <algorithm>

#include "engine/model/timecode.h"
#include "engine/text/text.h"

namespace reader {

inline bool isSubtitleLine(QStringView line) {
  // Two ASCII digits are by far the common case; skip the text copies for it.
  if (line.size() >= 2) {
    const char16_t a = line[0].unicode(), b = line[1].unicode();
    if (a >= u'0' && a <= u'9' && b >= u'0' && b <= u'9') return true;
  }
  return fw::IsNumeric(line.first(std::min<qsizetype>(line.size(), 2)).toString());
}
inline bool isSubtitleLine(const QString& line) { return isSubtitleLine(QStringView(line)); }

// Whether a subtitle line carries its pair of timecodes: two commas, and
// before each of them a field that holds a timecode. Any other subtitle line
// ("1 Intro", "12 monkeys, 3 apes, text") is written as it was read, never
// rebuilt with timecodes it does not hold.
inline bool hasTimecodePair(QStringView line) {
  const qsizetype first = line.indexOf(u',');
  if (first < 0) return false;
  const qsizetype second = line.indexOf(u',', first + 1);
  return second >= 0 && timecode::isTimecodeText(line.first(first)) &&
         timecode::isTimecodeText(line.sliced(first + 1, second - first - 1));
}

}  // namespace reader
