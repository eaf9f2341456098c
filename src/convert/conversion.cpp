#include "convert/conversion.h"

#include <array>
#include <limits>
#include <numeric>

#include "convert/target_timecode.h"
#include "model/rates.h"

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
  std::uint64_t x = readCount;
  if (s.offsetApplied) x = *addOffsetWithinDay(readCount, s.offset, s.sourceRate);
  return rescale(x, *ratio);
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
