#include "engine/reader/tape_offset_tag_core.h"

#include <algorithm>

#include "engine/text/text.h"
#include "engine/timecode/timecode.h"

namespace reader {

std::optional<QString> tapeOffsetValue(QStringView line) {
  static const QString word = QStringLiteral("TapeOffset");
  // The name is matched ignoring letter case, as the reader finds the tag.
  const qsizetype at = line.indexOf(word, 0, Qt::CaseInsensitive);
  if (at < 0) return std::nullopt;
  for (qsizetype i = at + word.size(); i < line.size(); ++i) {
    if (line[i] >= u'0' && line[i] <= u'9') return line.sliced(i).left(11).toString();
  }
  return std::nullopt;
}

std::optional<TapeOffsetTag> readTapeOffsetTag(const QString& line, rates::FrameRate sourceRate) {
  const std::optional<QString> value = tapeOffsetValue(line);
  if (!value) return std::nullopt;

  // The parse keeps the number within 0..99999999, so no field is negative.
  const timecode::Fields f = timecode::splitNumString(timecode::parseNumString(*value));
  qint64 hh = f.hh, mm = f.mm, ss = f.ss, ff = f.ff;
  if (mm > 59) mm = 59;
  if (ss > 59) ss = 59;
  // Frames past the rate's last (23 at 23.98 and at 24) are held to it.
  ff = std::min<qint64>(ff, sourceRate.largestFrame());
  // A drop-frame label that the counting skips names the next one that
  // exists, and is written so.
  const timecode::Fields e = timecode::existingDropFrameLabel(
      {text::toInt32Sat(hh), text::toInt32Sat(mm), text::toInt32Sat(ss), text::toInt32Sat(ff)},
      sourceRate.skippedLabels());
  const qint32 h = e.hh, m = e.mm, s = e.ss, fr = e.ff;

  TapeOffsetTag tag;
  tag.numString = timecode::buildNumString(h, m, s, fr);
  // Counted as the list's own timecodes and the offset field count a label.
  tag.frames = timecode::countOfLabel(tag.numString, sourceRate);

  tag.text = timecode::formatTimecode(h, m, s, fr, sourceRate.isDropFrame());
  tag.outLine = QStringLiteral("$TapeOffset = ") + tag.text + QChar(u'\r');
  return tag;
}

}  // namespace reader
