#include "engine/convert/label_2398.h"

#include <algorithm>

#include "engine/model/timecode.h"
#include "engine/text/text.h"

namespace label2398 {

namespace {

// Count of the first label of a second of the day (0..86399).
std::uint64_t secondStart(std::uint64_t second) {
  const auto hh = static_cast<qint32>(second / 3600);
  const auto mm = static_cast<qint32>(second / 60 % 60);
  const auto ss = static_cast<qint32>(second % 60);
  return fw::toUInt64Sat(Module1::TC_2398_ToFrames(timecode::buildNumString(hh, mm, ss, 0)));
}

}  // namespace

std::uint64_t labelIndex(qint32 numString) {
  const timecode::Fields f = timecode::splitNumString(numString);
  return static_cast<std::uint64_t>(f.hh) * 86400 + static_cast<std::uint64_t>(f.mm) * 1440 +
         static_cast<std::uint64_t>(f.ss) * 24 + static_cast<std::uint64_t>(f.ff);
}

qint32 numStringOfLabelIndex(std::uint64_t index) {
  const std::uint64_t i = index % kLabelsPerDay;
  return timecode::buildNumString(static_cast<qint32>(i / 86400),
                                  static_cast<qint32>(i / 1440 % 60),
                                  static_cast<qint32>(i / 24 % 60), static_cast<qint32>(i % 24));
}

std::uint64_t countOfLabelIndex(std::uint64_t index) {
  return fw::toUInt64Sat(Module1::TC_2398_ToFrames(numStringOfLabelIndex(index)));
}

std::uint64_t labelIndexOfCount(std::uint64_t count) {
  const std::uint64_t c = count % kCountsPerDay;
  // The last second that starts at or before the count (the estimate is at
  // or just past it); every count of a day lies within 0..23 frames of it,
  // as seconds are 23 or 24 counts long.
  std::uint64_t second =
      std::min<std::uint64_t>(fw::toUInt64Sat(static_cast<double>(c) / 23.976) + 1, 86399);
  while (second > 0 && secondStart(second) > c) --second;
  const std::uint64_t frames = std::min<std::uint64_t>(c - secondStart(second), 23);
  return second * 24 + frames;
}

std::uint64_t offsetLabels(std::uint64_t stored, qint32 shownNumString) {
  const std::uint64_t o = stored % kCountsPerDay;
  if (shownNumString >= 0) {
    const std::uint64_t index = labelIndex(shownNumString) % kLabelsPerDay;
    const std::uint64_t count = countOfLabelIndex(index);
    if (count == o) return index;
    if ((o + count) % kCountsPerDay == 0) return (kLabelsPerDay - index) % kLabelsPerDay;
  }
  return labelIndexOfCount(o);
}

}  // namespace label2398
