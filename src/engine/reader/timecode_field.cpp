/*
 * Reads a subtitle line's timecode field as exactly four groups of one or two digits joined by
 * ':', ';' or '.', packs them as hhmmssff and checks each against its range at the source rate;
 * any other shape returns a default NoTimecode field.
 */
#include "engine/reader/timecode_field.h"

#include "engine/text/text.h"

namespace reader {

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isFieldMark(char16_t c) { return c == u':' || c == u';' || c == u'.'; }

}  // namespace

TimecodeField readTimecodeField(QStringView field, rates::FrameRate sourceRate) {
  const QStringView s = text::Trim(field);
  qint32 values[4] = {0, 0, 0, 0};
  int count = 0;
  qsizetype i = 0;
  for (;;) {
    int digits = 0;
    qint32 value = 0;
    while (i < s.size() && isDigit(s[i].unicode())) {
      if (++digits > 2) return {};  // a field of three digits or more
      value = value * 10 + (s[i].unicode() - u'0');
      ++i;
    }
    if (digits == 0 || count == 4) return {};  // an empty field, or a fifth
    values[count++] = value;
    if (i == s.size()) break;
    if (!isFieldMark(s[i].unicode())) return {};
    ++i;
  }
  if (count != 4) return {};

  TimecodeField f;
  // Two digits per group keep this within 99999999, so qint32 holds it; "1:02:03:04" packs to
  // 1020304.
  f.numString = values[0] * 1000000 + values[1] * 10000 + values[2] * 100 + values[3];
  // Frames must stay below labelsPerSecond: at 25 labels a second, frame 25 is OutOfRange.
  const bool inRange = values[0] < 24 && values[1] < 60 && values[2] < 60 &&
                       values[3] < sourceRate.labelsPerSecond();
  f.check = inRange ? TimecodeCheck::Timecode : TimecodeCheck::OutOfRange;
  return f;
}

bool isTimecodeLike(QStringView field) {
  const QStringView s = text::Trim(field);
  bool digit = false;
  for (const QChar c : s) {
    if (isDigit(c.unicode()))
      digit = true;
    else if (!isFieldMark(c.unicode()))
      return false;
  }
  // Marks alone, like ":", have no digit and do not count.
  return digit;
}

}  // namespace reader
