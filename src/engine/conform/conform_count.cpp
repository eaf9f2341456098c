#include "engine/conform/conform_count.h"

#include <utility>

#include "engine/convert/conversion.h"
#include "engine/convert/target_timecode.h"

namespace conform {

std::uint64_t conformCount(std::uint64_t readCount, double sourceRate, bool offsetApplied,
                           std::uint64_t offset) {
  if (!offsetApplied) return readCount;
  return convert::addOffsetWithinDay(readCount, offset, sourceRate).value_or(readCount + offset);
}

std::optional<QString> conformText(std::uint64_t count, double targetRate) {
  auto t = convert::formatTargetTimecode(count, targetRate, convert::kConformDivisor2398);
  if (!t) return std::nullopt;
  return std::move(t->text);
}

bool assignConformText(QString& text, std::uint64_t count, double targetRate) {
  return convert::writeTargetTimecodeText(text, count, targetRate, convert::kConformDivisor2398);
}

bool assignConformText(model::TextColumn& column, qsizetype i, std::uint64_t count,
                       double targetRate) {
  return convert::writeTargetTimecodeText(column, i, count, targetRate,
                                          convert::kConformDivisor2398);
}

}  // namespace conform
