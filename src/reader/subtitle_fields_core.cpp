#include "reader/subtitle_fields_core.h"

#include <QStringView>
#include <algorithm>

#include "framework/text.h"
#include "model/timecode.h"

namespace reader {

namespace {

// The timecode functions hand counts over as signed numbers; a count is
// never below 0.
std::uint64_t countFrom(qint64 v) { return static_cast<std::uint64_t>(std::max<qint64>(v, 0)); }

// Trim (or, with right false, LTrim) on a view: blanks and tabs, as the text
// functions take them. Each field is then copied once, not once per step.
QString trimmedField(QStringView s, bool right) {
  const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  qsizetype begin = 0, end = s.size();
  while (begin < end && blank(s[begin])) ++begin;
  while (right && end > begin && blank(s[end - 1])) --end;
  return s.sliced(begin, end - begin).toString();
}

}  // namespace

std::uint64_t subtitleFrameCount(qint32 numString, double sourceRate) {
  if (sourceRate == 30.0 || sourceRate == 60.0) {
    // The nominal count of the non-drop label as typed.
    const timecode::Fields f = timecode::splitNumString(numString);
    const qint64 r = sourceRate == 30.0 ? 30 : 60;
    return countFrom(qint64(f.hh) * 3600 * r + qint64(f.mm) * 60 * r + qint64(f.ss) * r +
                     qint64(f.ff));
  }
  if (sourceRate == 23.98) return fw::toUInt64Sat(fw::Round(Module1::TC_2398_ToFrames(numString)));
  if (sourceRate == 24.0) return countFrom(Module1::TC_2400_ToFrames(numString));
  if (sourceRate == 25.0) return countFrom(Module1::TC_2500_ToFrames(numString));
  if (sourceRate == 29.97) return countFrom(Module1::TC_2997_ToFrames(numString));
  if (sourceRate == 50.0) return countFrom(Module1::TC_5000_ToFrames(numString));
  if (sourceRate == 59.94) return countFrom(Module1::TC_5994_ToFrames(numString));
  return 0;
}

SubtitleFields readSubtitleFields(const QString& line, double sourceRate) {
  SubtitleFields f;
  const qsizetype first = line.indexOf(u',');
  const qsizetype second = first < 0 ? -1 : line.indexOf(u',', first + 1);

  const QStringView view(line);
  if (first >= 0) f.tcIn = trimmedField(view.first(first), true);
  if (second >= 0) {
    f.tcOut = trimmedField(view.sliced(first + 1, second - first - 1), true);
    // The text starts right after the second comma, whatever the widths of
    // the two timecode fields.
    f.text = trimmedField(view.sliced(second + 1), false);
  }

  f.tcInNumString = timecode::parseNumString(f.tcIn);
  f.tcInFrames = subtitleFrameCount(f.tcInNumString, sourceRate);
  f.tcOutNumString = timecode::parseNumString(f.tcOut);
  f.tcOutFrames = subtitleFrameCount(f.tcOutNumString, sourceRate);
  return f;
}

}  // namespace reader
