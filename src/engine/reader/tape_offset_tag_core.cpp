#include "engine/reader/tape_offset_tag_core.h"

#include <algorithm>
#include <cmath>

#include "engine/model/rates.h"
#include "engine/model/timecode.h"
#include "engine/text/text.h"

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

std::optional<TapeOffsetTag> readTapeOffsetTag(const QString& line, double sourceRate) {
  const std::optional<QString> value = tapeOffsetValue(line);
  if (!value) return std::nullopt;

  // The parse keeps the number within 0..99999999, so no field is negative.
  const timecode::Fields f = timecode::splitNumString(timecode::parseNumString(*value));
  qint64 hh = f.hh, mm = f.mm, ss = f.ss, ff = f.ff;
  if (mm > 59) mm = 59;
  if (ss > 59) ss = 59;
  if (static_cast<double>(ff) >= sourceRate) {
    // The largest whole number below the rate (23 at 23.98 and at 24).
    ff = std::max<qint64>(0, fw::toInt64Sat(std::ceil(sourceRate) - 1.0));
  }
  const qint32 h = fw::toInt32Sat(hh), m = fw::toInt32Sat(mm), s = fw::toInt32Sat(ss),
               fr = fw::toInt32Sat(ff);

  TapeOffsetTag tag;
  tag.numString = timecode::buildNumString(h, m, s, fr);

  if (sourceRate == 23.98) {
    // Each field is scaled by 23.976 before it is multiplied out; the sum is
    // taken in this order and its fraction dropped.
    double total = (hh * 23.976) * 3600;
    total = total + (mm * 23.976) * 60;
    total = total + ss * 23.976;
    total = total + ff;
    tag.frames = fw::toUInt64Sat(total);
  } else if (sourceRate == 24.0 || sourceRate == 25.0 || sourceRate == 30.0 || sourceRate == 50.0 ||
             sourceRate == 60.0) {
    const qint64 r = static_cast<qint64>(sourceRate);
    tag.frames = static_cast<std::uint64_t>(hh * r * 3600 + mm * r * 60 + ss * r + ff);
  } else if (sourceRate == 29.97) {
    tag.frames =
        static_cast<std::uint64_t>(std::max<qint64>(0, Module1::TC_2997_ToFrames(tag.numString)));
  } else if (sourceRate == 59.94) {
    tag.frames =
        static_cast<std::uint64_t>(std::max<qint64>(0, Module1::TC_5994_ToFrames(tag.numString)));
  }

  tag.text = timecode::formatTimecode(h, m, s, fr, rates::isDropFrame(sourceRate));
  tag.outLine = QStringLiteral("$TapeOffset = ") + tag.text + QChar(u'\r');
  return tag;
}

QString tapeOffsetFramesLabel(std::uint64_t frames) {
  return QStringLiteral("= ") + QString::number(frames) + QStringLiteral(" Frames");
}

}  // namespace reader
