#pragma once
// The steps of retiming one timecode, which Convert and Conform
// (conversion.h) take for every subtitle line: a source count, reduced to its
// time of day at the source rate (moved by the tape offset first when it is
// applied), rescaled exactly to the target rate.
#include <cstdint>

#include "engine/convert/conversion.h"
#include "engine/rates/frame_rate.h"
#include "engine/timecode/timecode.h"

namespace convert {

// Exact rescaling factor: target count = floor(source count * p / q).
struct Ratio {
  std::uint64_t p = 1;
  std::uint64_t q = 1;
};

// The factor from the frames per real second of each rate (see
// FrameRate::framesPerSecond), so a rate converted to itself keeps every
// count.
Ratio conversionRatio(rates::FrameRate sourceRate, rates::FrameRate targetRate);

// floor(count * p / q), exact; saturates at the top of the std::uint64_t range.
std::uint64_t rescale(std::uint64_t count, Ratio ratio);

// (count + offset) modulo one source day (its 24-hour limit plus one), so
// that an offset carrying past midnight, or subtracted as its day
// complement, lands on the right time of day.
std::uint64_t addOffsetWithinDay(std::uint64_t count, std::uint64_t offset,
                                 rates::FrameRate sourceRate);

// The count that is rescaled: the read count moved by the offset when it is
// applied, and in either case taken modulo one source day, so that the
// offset 0 applied changes nothing.
std::uint64_t countWithinDay(std::uint64_t readCount, const ConversionSettings& s);

// True for 23.98 to 23.98, which keeps labels rather than counts: the result
// is the read label plus the offset's label, both counted 24 a second,
// modulo a day of labels, and its count is that label's 23.98 count.
bool keepsLabels(const ConversionSettings& s);

// True for a 23.98 source with the offset applied. Two 23.98 labels may
// share one count, so counts cannot be added: the read label and the
// offset's label are added (or the offset's subtracted), 24 labels a second
// within a day, and the sum's count is what is converted or conformed, to
// every target. A line L with the offset O then gives what the line L+O
// gives without an offset.
bool addsOffsetLabels(const ConversionSettings& s);

// The 23.98 label index (24 a second, within a day) of a read timecode moved
// by the offset when it is applied; readLabelNumber is the label as read
// (hhmmssff), or -1 to take the label of the read count (the later of two
// that share it).
std::uint64_t labelMovedByOffset(std::uint64_t readCount, qint32 readLabelNumber,
                                 const ConversionSettings& s);

// The source count that Convert rescales and Conform relabels: at a 23.98
// source with the offset applied the count of the label sum
// (addsOffsetLabels), otherwise countWithinDay.
std::uint64_t sourceCount(std::uint64_t readCount, qint32 readLabelNumber,
                          const ConversionSettings& s);

// One timecode at the target rate: its count and the label printed for it.
struct ConvertedTimecode {
  std::uint64_t count = 0;
  timecode::Label fields;
};
// The label road of keepsLabels(s); readLabelNumber as for labelMovedByOffset.
ConvertedTimecode keptLabel(std::uint64_t readCount, qint32 readLabelNumber,
                            const ConversionSettings& s);

// A read count (and its label as read, or -1) to its result count at the
// target rate.
std::uint64_t convertCount(std::uint64_t readCount, const ConversionSettings& s,
                           qint32 readLabelNumber = -1);
// The same with the factor of s's two rates looked up once by the caller
// (conversionRatio(s.sourceRate, s.targetRate)), for a whole list.
std::uint64_t convertCount(std::uint64_t readCount, const ConversionSettings& s, Ratio ratio,
                           qint32 readLabelNumber = -1);

}  // namespace convert
