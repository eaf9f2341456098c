/*
 * Works out a read count as conformed by handing it to convert::sourceCount; the second form
 * builds settings with the source rate as both rates and passes no read label.
 */
#include "engine/conform/conform_count.h"

namespace conform {

std::uint64_t conformCount(std::uint64_t readCount, const convert::ConversionSettings& s,
                           qint32 readLabelNumber) {
  return convert::sourceCount(readCount, readLabelNumber, s);
}

std::uint64_t conformCount(std::uint64_t readCount, rates::FrameRate sourceRate, bool offsetApplied,
                           std::uint64_t offset) {
  return conformCount(readCount,
                      convert::ConversionSettings{sourceRate, sourceRate, offsetApplied, offset});
}

}  // namespace conform
