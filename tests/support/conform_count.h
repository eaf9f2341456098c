#pragma once
// A read count as the Conform operation keeps it, one timecode at a time:
// the reference that tests and fuzz checks hold the whole list's pass
// against.
#include <cstdint>

#include "engine/convert/conversion.h"
#include "engine/convert/conversion_steps.h"

namespace support {

// A read count as conformed: its time of day at the source rate (the count
// modulo one source day), with the offset added first when it is applied
// (see convert::addOffsetWithinDay); at a 23.98 source with the offset
// applied, the count of the read label plus the offset's label
// (convert::sourceCount), as the conversion takes it. readLabelNumber is the
// label as read, or -1 (see convert::sourceCount).
inline std::uint64_t conformCount(std::uint64_t readCount, const convert::ConversionSettings& s,
                                  qint32 readLabelNumber = -1) {
  return convert::sourceCount(readCount, readLabelNumber, s);
}

// The same without the offset's label (s.offsetLabelNumber -1).
inline std::uint64_t conformCount(std::uint64_t readCount, rates::FrameRate sourceRate,
                                  bool offsetApplied, std::uint64_t offset) {
  return conformCount(readCount,
                      convert::ConversionSettings{sourceRate, sourceRate, offsetApplied, offset});
}

}  // namespace support
