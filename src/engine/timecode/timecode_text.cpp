#include "engine/timecode/timecode_text.h"

#include "engine/text/text.h"

namespace timecode {

namespace {

using text::isBlank;
using text::isDigit;
bool isSign(char16_t c) { return c == u'+' || c == u'-'; }

// Digits paired from the right into four fields: "1000000" is 01:00:00:00.
bool readDigitsOnly(QStringView s, qint32 values[4]) {
  if (s.size() > 8) return false;
  qint32 n = 0;
  for (const QChar c : s) n = n * 10 + (c.unicode() - u'0');
  values[0] = n / 1000000;
  values[1] = n / 10000 % 100;
  values[2] = n / 100 % 100;
  values[3] = n % 100;
  return true;
}

// Fields of one or two digits between marks, at most four; fewer stand for
// the last fields (frames upward) where the road allows it.
bool readMarkedFields(QStringView s, bool fewerAllowed, qint32 values[4]) {
  qint32 read[4] = {0, 0, 0, 0};
  int count = 0;
  qsizetype i = 0;
  for (;;) {
    int digits = 0;
    qint32 value = 0;
    while (i < s.size() && isDigit(s[i].unicode())) {
      if (++digits > 2) return false;
      value = value * 10 + (s[i].unicode() - u'0');
      ++i;
    }
    if (digits == 0 || count == 4) return false;  // an empty field, or a fifth
    read[count++] = value;
    if (i == s.size()) break;
    ++i;  // a mark: the text holds digits and marks only
  }
  if (count != 4 && !fewerAllowed) return false;
  for (int k = 0; k < 4; ++k) values[k] = k < 4 - count ? 0 : read[k - (4 - count)];
  return true;
}

}  // namespace

TimecodeReading readTimecodeText(QStringView text, rates::FrameRate rate, TextRoad road) {
  TimecodeReading r;
  const QStringView s = text::trim(text);
  bool digit = false, mark = false, blank = false, sign = false;
  for (const QChar ch : s) {
    const char16_t c = ch.unicode();
    if (isDigit(c))
      digit = true;
    else if (isFieldMark(c))
      mark = true;
    else if (isBlank(c))
      blank = true;
    else if (isSign(c))
      sign = true;
    else
      return r;  // a word, or any other character: text
  }
  if (!digit) return r;
  if (sign) {
    r.verdict = TextVerdict::Signed;
    return r;
  }
  if (blank) {
    // Numbers apart ("12 3") are no timecode meant; a mark among them is.
    if (mark) r.verdict = TextVerdict::BlanksInside;
    return r;
  }

  qint32 v[4] = {0, 0, 0, 0};
  const bool read = mark ? readMarkedFields(s, road == TextRoad::OffsetField, v)
                         : road != TextRoad::SubtitleLine && readDigitsOnly(s, v);
  if (!read) {
    r.verdict = TextVerdict::NotTimecode;
    return r;
  }
  r.fields = {v[0], v[1], v[2], v[3]};
  if (v[0] > 23 || v[1] > 59 || v[2] > 59 || v[3] >= rate.labelsPerSecond()) {
    r.verdict = TextVerdict::OutOfRange;
    return r;
  }
  r.verdict = TextVerdict::Label;
  const Fields existing = existingDropFrameLabel(r.fields, rate.skippedLabels());
  r.skippedLabel = existing.ff != r.fields.ff;
  r.fields = existing;
  return r;
}

}  // namespace timecode
