#pragma once
// The conform keeps every frame count as read and only relabels it at the
// target rate; with the tape offset applied the offset is added first.
#include <cstdint>

#include "engine/convert/conversion.h"
#include "engine/model/text_column.h"

namespace conform {

// A read count as conformed: its time of day at the source rate (the count
// modulo one source day), with the offset added first when it is applied
// (see convert::addOffsetWithinDay); at a 23.98 source with the offset
// applied, the count of the read label plus the offset's label
// (convert::sourceCount), as the conversion takes it. readNumString is the
// label as read, or -1 (see convert::sourceCount).
std::uint64_t conformCount(std::uint64_t readCount, const convert::ConversionSettings& s,
                           qint32 readNumString = -1);
// The same without the offset's label (s.offsetNumString -1).
std::uint64_t conformCount(std::uint64_t readCount, rates::FrameRate sourceRate, bool offsetApplied,
                           std::uint64_t offset);

// The Conform operation on lines 0..lastLineIndex: the kept counts of every
// subtitle line, then the timecode texts of every line (a line that is no
// subtitle line gets the text of whatever count it holds). yield (when set)
// is called after each line of each pass. An index past the end of an array throws
// std::out_of_range once the lines before it are done.
void conformListLines(const convert::ConversionArrays& a, qint64 lastLineIndex,
                      const convert::ConversionSettings& s, void (*yield)() = nullptr);

}  // namespace conform
