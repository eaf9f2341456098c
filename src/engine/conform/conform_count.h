#pragma once
// The conform keeps every frame count as read and only relabels it at the
// target rate; with the tape offset applied the offset is added first.
#include <cstdint>

#include "engine/convert/conversion.h"
#include "engine/model/list_lines.h"

namespace conform {

// A read count as conformed: its time of day at the source rate (the count
// modulo one source day), with the offset added first when it is applied
// (see convert::addOffsetWithinDay); at a 23.98 source with the offset
// applied, the count of the read label plus the offset's label
// (convert::sourceCount), as the conversion takes it. readLabelNumber is the
// label as read, or -1 (see convert::sourceCount).
std::uint64_t conformCount(std::uint64_t readCount, const convert::ConversionSettings& s,
                           qint32 readLabelNumber = -1);
// The same without the offset's label (s.offsetLabelNumber -1).
std::uint64_t conformCount(std::uint64_t readCount, rates::FrameRate sourceRate, bool offsetApplied,
                           std::uint64_t offset);

// The Conform operation: convert::retimeListLines with
// convert::Retiming::KeepCounts.
inline void conformListLines(model::ListLines& lines, qint64 lastLineIndex,
                             const convert::ConversionSettings& s, void (*yield)() = nullptr) {
  convert::retimeListLines(lines, lastLineIndex, s, convert::Retiming::KeepCounts, yield);
}

}  // namespace conform
