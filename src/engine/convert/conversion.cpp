#include "engine/convert/conversion.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

#include "engine/convert/conversion_steps.h"
#include "engine/convert/list_access.h"
#include "engine/memory.h"
#include "engine/reader/subtitle_line.h"
#include "engine/timecode/timecode.h"

namespace convert {

namespace {

// The label index of a read timecode at 23.98: its label as read, or the
// label of its count.
std::uint64_t readLabelIndex(std::uint64_t readCount, qint32 readLabelNumber) {
  return readLabelNumber >= 0 ? timecode::ntsc2398::labelIndex(readLabelNumber)
                              : timecode::ntsc2398::labelIndexOfCount(readCount);
}

}  // namespace

Ratio conversionRatio(rates::FrameRate sourceRate, rates::FrameRate targetRate) {
  // A source count is divided by its frames a second and the seconds
  // multiplied by the target's:
  // count / (a / b) * (c / e) = count * (c * b) / (e * a)
  const rates::FramesPerSecond src = sourceRate.framesPerSecond();
  const rates::FramesPerSecond tgt = targetRate.framesPerSecond();
  Ratio r{tgt.num * src.den, tgt.den * src.num};
  const std::uint64_t g = std::gcd(r.p, r.q);
  r.p /= g;
  r.q /= g;
  return r;
}

std::uint64_t rescale(std::uint64_t count, Ratio ratio) {
  if (ratio.q == 0) return 0;
  // The factors are small, so the product nearly always fits 64 bits; the
  // 128-bit division is only needed when it does not.
  std::uint64_t product = 0;
  if (!__builtin_mul_overflow(count, ratio.p, &product)) return product / ratio.q;
  const unsigned __int128 scaled = static_cast<unsigned __int128>(count) * ratio.p / ratio.q;
  constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
  return scaled > kMax ? kMax : static_cast<std::uint64_t>(scaled);
}

std::uint64_t addOffsetWithinDay(std::uint64_t count, std::uint64_t offset,
                                 rates::FrameRate sourceRate) {
  const std::uint64_t day = sourceRate.dayLength();
  // Reduced first, so the sum cannot pass the std::uint64_t range.
  return (count % day + offset % day) % day;
}

std::uint64_t countWithinDay(std::uint64_t readCount, const ConversionSettings& s) {
  if (s.offsetApplied) return addOffsetWithinDay(readCount, s.offset, s.sourceRate);
  return readCount % s.sourceRate.dayLength();
}

bool keepsLabels(const ConversionSettings& s) {
  return s.sourceRate.is2398() && s.targetRate.is2398();
}

bool addsOffsetLabels(const ConversionSettings& s) {
  return s.sourceRate.is2398() && s.offsetApplied;
}

std::uint64_t labelMovedByOffset(std::uint64_t readCount, qint32 readLabelNumber,
                                 const ConversionSettings& s) {
  using namespace timecode::ntsc2398;
  std::uint64_t index = readLabelIndex(readCount, readLabelNumber) % kLabelsPerDay;
  if (s.offsetApplied)
    index = (index + offsetLabels(s.offset, s.offsetLabelNumber)) % kLabelsPerDay;
  return index;
}

std::uint64_t sourceCount(std::uint64_t readCount, qint32 readLabelNumber,
                          const ConversionSettings& s) {
  if (addsOffsetLabels(s))
    return timecode::ntsc2398::countOfLabelIndex(labelMovedByOffset(readCount, readLabelNumber, s));
  return countWithinDay(readCount, s);
}

ConvertedTimecode keptLabel(std::uint64_t readCount, qint32 readLabelNumber,
                            const ConversionSettings& s) {
  const std::uint64_t index = labelMovedByOffset(readCount, readLabelNumber, s);
  // Labels are 24 a second, as the 24 row prints them.
  return {timecode::ntsc2398::countOfLabelIndex(index),
          timecode::labelOfCount(index, rates::FrameRate::Film24)};
}

std::uint64_t convertCount(std::uint64_t readCount, const ConversionSettings& s,
                           qint32 readLabelNumber) {
  return convertCount(readCount, s, conversionRatio(s.sourceRate, s.targetRate), readLabelNumber);
}

std::uint64_t convertCount(std::uint64_t readCount, const ConversionSettings& s, Ratio ratio,
                           qint32 readLabelNumber) {
  if (keepsLabels(s)) return keptLabel(readCount, readLabelNumber, s).count;
  return rescale(sourceCount(readCount, readLabelNumber, s), ratio);
}

void retimeListLines(model::ListLines& lines, qint64 lastLineIndex, const ConversionSettings& s,
                     Retiming retiming, void (*yield)()) {
  // The columns read are read through const references: a column shared
  // with a copy of the lines is never detached (copied) here.
  const model::TextColumn& trimmed = lines.trimmed;
  const QList<std::uint64_t>& inCount = lines.inCount;
  const QList<std::uint64_t>& outCount = lines.outCount;
  const QList<qint32>& inLabels = lines.inLabelNumber;
  const QList<qint32>& outLabels = lines.outLabelNumber;
  QList<std::uint64_t>& resultInCount = lines.resultInCount;
  QList<std::uint64_t>& resultOutCount = lines.resultOutCount;
  model::TextColumn& resultInText = lines.resultInText;
  model::TextColumn& resultOutText = lines.resultOutText;
  // Kept counts are counts rescaled by one.
  const Ratio ratio =
      retiming == Retiming::Rescale ? conversionRatio(s.sourceRate, s.targetRate) : Ratio{};
  const bool labels = keepsLabels(s);
  const auto readInLabel = [&inLabels](qint64 i) { return readLabelElement(inLabels, i); };
  const auto readOutLabel = [&outLabels](qint64 i) { return readLabelElement(outLabels, i); };
  // The subtitle test reads each line's own text, a cache miss per line on a
  // long list: it is made once, in the first pass, and kept for the second.
  std::vector<bool> subtitle;
  subtitle.reserve(size_t(std::clamp<qint64>(lastLineIndex + 1, 0, trimmed.size() + 1)));
  for (qint64 i = 0; i <= lastLineIndex; ++i) {
    const bool isSubtitle = reader::isSubtitleLine(trimmed.view(lineIndex(trimmed, i)));
    subtitle.push_back(isSubtitle);
    if (isSubtitle) {
      lineElement(resultInCount, i) =
          convertCount(lineElement(inCount, i), s, ratio, readInLabel(i));
      lineElement(resultOutCount, i) =
          convertCount(lineElement(outCount, i), s, ratio, readOutLabel(i));
    }
    if (yield) yield();
  }
  // Room for the new timecode texts at once, not by repeated growth.
  const qint64 subtitles = std::count(subtitle.begin(), subtitle.end(), true);
  resultInText.reserveStore(11 * subtitles);
  resultOutText.reserveStore(11 * subtitles);
  memory::PageWarmer warmer;  // the new texts' fresh room, faulted in ahead of them
  warmer.start({resultInText.storeRoom(), resultOutText.storeRoom()});
  for (qint64 i = 0; i <= lastLineIndex; ++i) {
    if (subtitle[size_t(i)] && labels) {
      timecode::writeLabelText(resultInText, lineIndex(resultInText, i),
                               keptLabel(lineElement(inCount, i), readInLabel(i), s).fields);
      timecode::writeLabelText(resultOutText, lineIndex(resultOutText, i),
                               keptLabel(lineElement(outCount, i), readOutLabel(i), s).fields);
    } else if (subtitle[size_t(i)]) {
      timecode::writeLabelText(resultInText, lineIndex(resultInText, i),
                               lineElement(std::as_const(resultInCount), i), s.targetRate);
      timecode::writeLabelText(resultOutText, lineIndex(resultOutText, i),
                               lineElement(std::as_const(resultOutCount), i), s.targetRate);
    }
    if (yield) yield();
  }
}

}  // namespace convert
