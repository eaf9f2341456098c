#include "engine/convert/conversion.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <vector>

#include "engine/convert/label_2398.h"
#include "engine/convert/list_access.h"
#include "engine/convert/target_timecode.h"
#include "engine/memory.h"
#include "engine/model/rates.h"
#include "engine/reader/subtitle_line.h"

namespace convert {

namespace {

struct Fraction {
  std::uint64_t num, den;
};

// Frames per real second of each FrameRate row: a source count is divided
// by it and the seconds multiplied by the target's, so a rate converted to
// itself keeps every count.
constexpr std::array<Fraction, rates::kRateCount> kFramesPerSecond = {{
    {24, 1},        // 23.98 is counted at 24 frames a second
    {24, 1},        // 24
    {25, 1},        // 25
    {30000, 1001},  // 29.97
    {30000, 1001},  // 30: non-drop labels on 29.97 material
    {50, 1},        // 50
    {60000, 1001},  // 59.94
    {60000, 1001},  // 60: non-drop labels on 59.94 material
}};

// The label index of a read timecode at 23.98: its label as read, or the
// label of its count.
std::uint64_t readLabelIndex(std::uint64_t readCount, qint32 readNumString) {
  return readNumString >= 0 ? label2398::labelIndex(readNumString)
                            : label2398::labelIndexOfCount(readCount);
}

}  // namespace

std::optional<Ratio> conversionRatio(double sourceRate, double targetRate) {
  const int from = rates::frameRateIndexOf(sourceRate);
  const int to = rates::frameRateIndexOf(targetRate);
  if (from < 0 || to < 0) return std::nullopt;
  // count / (a / b) * (c / e) = count * (c * b) / (e * a)
  const Fraction src = kFramesPerSecond[from];
  const Fraction tgt = kFramesPerSecond[to];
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

std::optional<std::uint64_t> addOffsetWithinDay(std::uint64_t count, std::uint64_t offset,
                                                double sourceRate) {
  const int from = rates::frameRateIndexOf(sourceRate);
  if (from < 0) return std::nullopt;
  const std::uint64_t day = rates::DayLimit[from] + 1;
  // Reduced first, so the sum cannot pass the UInt64 range.
  return (count % day + offset % day) % day;
}

std::optional<std::uint64_t> countWithinDay(std::uint64_t readCount, const ConversionSettings& s) {
  const int from = rates::frameRateIndexOf(s.sourceRate);
  if (from < 0) return std::nullopt;
  const std::uint64_t day = rates::DayLimit[from] + 1;
  if (s.offsetApplied) return addOffsetWithinDay(readCount, s.offset, s.sourceRate);
  return readCount % day;
}

bool keepsLabels(const ConversionSettings& s) {
  return rates::is2398(s.sourceRate) && rates::is2398(s.targetRate);
}

bool addsOffsetLabels(const ConversionSettings& s) {
  return rates::is2398(s.sourceRate) && s.offsetApplied;
}

std::uint64_t labelMovedByOffset(std::uint64_t readCount, qint32 readNumString,
                                 const ConversionSettings& s) {
  std::uint64_t index = readLabelIndex(readCount, readNumString) % label2398::kLabelsPerDay;
  if (s.offsetApplied)
    index =
        (index + label2398::offsetLabels(s.offset, s.offsetNumString)) % label2398::kLabelsPerDay;
  return index;
}

std::uint64_t sourceCount(std::uint64_t readCount, qint32 readNumString,
                          const ConversionSettings& s) {
  if (addsOffsetLabels(s))
    return label2398::countOfLabelIndex(labelMovedByOffset(readCount, readNumString, s));
  return countWithinDay(readCount, s).value_or(readCount);
}

ConvertedTimecode keptLabel(std::uint64_t readCount, qint32 readNumString,
                            const ConversionSettings& s) {
  const std::uint64_t index = labelMovedByOffset(readCount, readNumString, s);
  // Labels are 24 a second, as the 24 row prints them.
  return {label2398::countOfLabelIndex(index), *targetTimecodeFields(index, 24.0, 0.0)};
}

std::optional<ConvertedTimecode> convertTimecode(std::uint64_t readCount, qint32 readNumString,
                                                 const ConversionSettings& s) {
  const auto ratio = conversionRatio(s.sourceRate, s.targetRate);
  if (!ratio) return std::nullopt;
  if (keepsLabels(s)) return keptLabel(readCount, readNumString, s);
  ConvertedTimecode t;
  t.count = convertCount(readCount, s, *ratio, readNumString);
  t.fields = *targetTimecodeFields(t.count, s.targetRate, kConvertDivisor2398);
  return t;
}

std::optional<std::uint64_t> convertCount(std::uint64_t readCount, const ConversionSettings& s,
                                          qint32 readNumString) {
  const auto ratio = conversionRatio(s.sourceRate, s.targetRate);
  if (!ratio) return std::nullopt;
  return convertCount(readCount, s, *ratio, readNumString);
}

std::uint64_t convertCount(std::uint64_t readCount, const ConversionSettings& s, Ratio ratio,
                           qint32 readNumString) {
  if (keepsLabels(s)) return keptLabel(readCount, readNumString, s).count;
  return rescale(sourceCount(readCount, readNumString, s), ratio);
}

void convertListLines(const ConversionArrays& a, qint64 maxZeilen, const ConversionSettings& s,
                      void (*yield)()) {
  const auto ratio = conversionRatio(s.sourceRate, s.targetRate);
  if (!ratio) return;
  const bool labels = keepsLabels(s);
  const auto readInLabel = [&a](qint64 i) { return readLabelElement(a.readTCInAsNumString, i); };
  const auto readOutLabel = [&a](qint64 i) { return readLabelElement(a.readTCOutAsNumString, i); };
  // The subtitle test reads each line's own text, a cache miss per line on a
  // long list: it is made once, in the first pass, and kept for the second.
  std::vector<bool> subtitle;
  subtitle.reserve(size_t(std::clamp<qint64>(maxZeilen + 1, 0, a.readZeilen.size() + 1)));
  for (qint64 i = 0; i <= maxZeilen; ++i) {
    const bool isSubtitle = reader::isSubtitleLine(a.readZeilen.view(lineIndex(a.readZeilen, i)));
    subtitle.push_back(isSubtitle);
    if (isSubtitle) {
      if (labels) {
        lineElement(a.outTCInAsFrames, i) =
            keptLabel(lineElement(a.readTCInAsFrames, i), readInLabel(i), s).count;
        lineElement(a.outTCOutAsFrames, i) =
            keptLabel(lineElement(a.readTCOutAsFrames, i), readOutLabel(i), s).count;
      } else {
        lineElement(a.outTCInAsFrames, i) =
            convertCount(lineElement(a.readTCInAsFrames, i), s, *ratio, readInLabel(i));
        lineElement(a.outTCOutAsFrames, i) =
            convertCount(lineElement(a.readTCOutAsFrames, i), s, *ratio, readOutLabel(i));
      }
    }
    if (yield) yield();
  }
  // Room for the new timecode texts at once, not by repeated growth.
  const qint64 subtitles = std::count(subtitle.begin(), subtitle.end(), true);
  a.outTcIn.reserveStore(11 * subtitles);
  a.outTcOut.reserveStore(11 * subtitles);
  fw::PageWarmer warmer;  // the new texts' fresh room, faulted in ahead of them
  warmer.start({a.outTcIn.storeRoom(), a.outTcOut.storeRoom()});
  for (qint64 i = 0; i <= maxZeilen; ++i) {
    if (subtitle[size_t(i)] && labels) {
      setTimecodeText(a.outTcIn, lineIndex(a.outTcIn, i),
                      keptLabel(lineElement(a.readTCInAsFrames, i), readInLabel(i), s).fields);
      setTimecodeText(a.outTcOut, lineIndex(a.outTcOut, i),
                      keptLabel(lineElement(a.readTCOutAsFrames, i), readOutLabel(i), s).fields);
    } else if (subtitle[size_t(i)]) {
      assignTargetTimecodeText(a.outTcIn, lineIndex(a.outTcIn, i),
                               lineElement(a.outTCInAsFrames, i), s.targetRate,
                               kConvertDivisor2398);
      assignTargetTimecodeText(a.outTcOut, lineIndex(a.outTcOut, i),
                               lineElement(a.outTCOutAsFrames, i), s.targetRate,
                               kConvertDivisor2398);
    }
    if (yield) yield();
  }
}

std::optional<ConvertedLine> convertLine(std::uint64_t readIn, std::uint64_t readOut,
                                         const ConversionSettings& s, qint32 readInNumString,
                                         qint32 readOutNumString) {
  const auto in = convertTimecode(readIn, readInNumString, s);
  const auto out = convertTimecode(readOut, readOutNumString, s);
  if (!in || !out) return std::nullopt;
  ConvertedLine line;
  line.inCount = in->count;
  line.outCount = out->count;
  line.inText = timecodeText(in->fields);
  line.outText = timecodeText(out->fields);
  return line;
}

}  // namespace convert
