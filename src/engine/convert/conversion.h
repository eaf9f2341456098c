#pragma once
// Frame-rate conversion of frame counts: a source count, optionally moved by
// the tape offset within one source day, rescaled exactly to the target rate.
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "engine/model/text_column.h"

namespace convert {

// Exact rescaling factor: target count = floor(source count * p / q).
struct Ratio {
  std::uint64_t p = 1;
  std::uint64_t q = 1;
};

// The factor from the frames per second each rate counts at: 23.98 counts
// 24 a second, 29.97 and 59.94 run at 30000/1001 and 60000/1001, and a 30
// (60) source is material that runs at 29.97 (59.94) while a 30 (60) target
// counts drop-frame labels, 30 (60) a second. nullopt when either rate is
// none of the eight FrameRates.
std::optional<Ratio> conversionRatio(double sourceRate, double targetRate);

// floor(count * p / q), exact; saturates at the top of the UInt64 range.
std::uint64_t rescale(std::uint64_t count, Ratio ratio);

// (count + offset) modulo one source day (its 24-hour limit plus one), so
// that an offset carrying past midnight, or subtracted as its day
// complement, lands on the right time of day. nullopt for a source rate that
// is none of the eight.
std::optional<std::uint64_t> addOffsetWithinDay(std::uint64_t count, std::uint64_t offset,
                                                double sourceRate);

struct ConversionSettings {
  double sourceRate = 0.0;
  double targetRate = 0.0;
  bool offsetApplied = false;  // the tape-offset check box
  std::uint64_t offset = 0;    // tape offset in source frames (or its day complement)
};

// A read count to its result count at the target rate; nullopt when either
// rate is none of the eight (the result is then left as it was).
std::optional<std::uint64_t> convertCount(std::uint64_t readCount, const ConversionSettings& s);
// The same with the factor of s's two rates looked up once by the caller
// (conversionRatio(s.sourceRate, s.targetRate)), for a whole list.
std::uint64_t convertCount(std::uint64_t readCount, const ConversionSettings& s, Ratio ratio);

// The ListLine arrays the Convert operation reads and writes.
struct ConversionArrays {
  const model::TextColumn& readZeilen;
  const QList<std::uint64_t>& readTCInAsFrames;
  const QList<std::uint64_t>& readTCOutAsFrames;
  QList<std::uint64_t>& outTCInAsFrames;
  QList<std::uint64_t>& outTCOutAsFrames;
  model::TextColumn& outTcIn;
  model::TextColumn& outTcOut;
};

// The Convert operation on lines 0..maxZeilen: first the result counts of
// every subtitle line, then their timecode texts (23.98 divisor 23.976).
// yield (when set) is called after each line of each pass. Nothing is
// written when either rate is none of the eight. An index past the end of an
// array throws std::out_of_range once the lines before it are done.
void convertListLines(const ConversionArrays& a, qint64 maxZeilen, const ConversionSettings& s,
                      void (*yield)() = nullptr);

struct ConvertedLine {
  std::uint64_t inCount = 0;
  std::uint64_t outCount = 0;
  QString inText;
  QString outText;
};

// Both timecodes of a subtitle line: result counts and their timecode texts
// (23.98 divisor 23.976); nullopt when either rate is none of the eight.
std::optional<ConvertedLine> convertLine(std::uint64_t readIn, std::uint64_t readOut,
                                         const ConversionSettings& s);

}  // namespace convert
