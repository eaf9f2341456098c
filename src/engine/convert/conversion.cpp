#include "engine/convert/conversion.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <vector>

#include "engine/convert/list_access.h"
#include "engine/convert/target_timecode.h"
#include "engine/model/rates.h"
#include "engine/reader/subtitle_line.h"

namespace convert {

namespace {

struct Fraction {
  std::uint64_t num, den;
};

// Frames per real second that a source count is divided by, by FrameRate row.
constexpr std::array<Fraction, rates::kRateCount> kSourceRate = {{
    {24, 1},        // 23.98 is counted at 24 frames a second
    {24, 1},        // 24
    {25, 1},        // 25
    {30000, 1001},  // 29.97
    {30000, 1001},  // 30: non-drop labels on 29.97 material
    {50, 1},        // 50
    {60000, 1001},  // 59.94
    {60000, 1001},  // 60: non-drop labels on 59.94 material
}};

// Frames per real second that the seconds are multiplied by, by FrameRate row.
constexpr std::array<Fraction, rates::kRateCount> kTargetFactor = {{
    {24, 1},        // 23.98
    {24, 1},        // 24
    {25, 1},        // 25
    {30000, 1001},  // 29.97
    {30, 1},        // 30: drop-frame labels, 30 a second
    {50, 1},        // 50
    {60000, 1001},  // 59.94
    {60, 1},        // 60: drop-frame labels, 60 a second
}};

}  // namespace

std::optional<Ratio> conversionRatio(double sourceRate, double targetRate) {
  const int from = rates::frameRateIndexOf(sourceRate);
  const int to = rates::frameRateIndexOf(targetRate);
  if (from < 0 || to < 0) return std::nullopt;
  // count / (a / b) * (c / e) = count * (c * b) / (e * a)
  const Fraction src = kSourceRate[from];
  const Fraction tgt = kTargetFactor[to];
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

std::optional<std::uint64_t> convertCount(std::uint64_t readCount, const ConversionSettings& s) {
  const auto ratio = conversionRatio(s.sourceRate, s.targetRate);
  if (!ratio) return std::nullopt;
  return convertCount(readCount, s, *ratio);
}

std::uint64_t convertCount(std::uint64_t readCount, const ConversionSettings& s, Ratio ratio) {
  std::uint64_t x = readCount;
  if (s.offsetApplied) x = *addOffsetWithinDay(readCount, s.offset, s.sourceRate);
  return rescale(x, ratio);
}

void convertListLines(const ConversionArrays& a, qint64 maxZeilen, const ConversionSettings& s,
                      void (*yield)()) {
  const auto ratio = conversionRatio(s.sourceRate, s.targetRate);
  if (!ratio) return;
  // The subtitle test reads each line's own text, a cache miss per line on a
  // long list: it is made once, in the first pass, and kept for the second.
  std::vector<bool> subtitle;
  subtitle.reserve(size_t(std::clamp<qint64>(maxZeilen + 1, 0, a.readZeilen.size() + 1)));
  for (qint64 i = 0; i <= maxZeilen; ++i) {
    const bool isSubtitle = reader::isSubtitleLine(a.readZeilen.view(lineIndex(a.readZeilen, i)));
    subtitle.push_back(isSubtitle);
    if (isSubtitle) {
      lineElement(a.outTCInAsFrames, i) =
          convertCount(lineElement(a.readTCInAsFrames, i), s, *ratio);
      lineElement(a.outTCOutAsFrames, i) =
          convertCount(lineElement(a.readTCOutAsFrames, i), s, *ratio);
    }
    if (yield) yield();
  }
  // Room for the new timecode texts at once, not by repeated growth.
  const qint64 subtitles = std::count(subtitle.begin(), subtitle.end(), true);
  a.outTcIn.reserveStore(11 * subtitles);
  a.outTcOut.reserveStore(11 * subtitles);
  for (qint64 i = 0; i <= maxZeilen; ++i) {
    if (subtitle[size_t(i)]) {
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
                                         const ConversionSettings& s) {
  const auto in = convertCount(readIn, s);
  const auto out = convertCount(readOut, s);
  if (!in || !out) return std::nullopt;
  ConvertedLine line;
  line.inCount = *in;
  line.outCount = *out;
  line.inText = targetTimecodeText(*in, s.targetRate, kConvertDivisor2398);
  line.outText = targetTimecodeText(*out, s.targetRate, kConvertDivisor2398);
  return line;
}

}  // namespace convert
