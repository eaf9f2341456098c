#pragma once
// 23.98 labels and counts. A 23.98 label names 24 frames a second, but its
// count is real time at 23.976 frames a second plus its frames, cut to a
// whole frame: now and then a second's last label and the next second's
// first share one count. Where a label must come back unchanged (the same
// rate, the tape-offset field, a line moved by the offset) the labels
// themselves are counted, 24 a second; a count is printed as the label that
// counts to it, the later of two that share it.
#include <QtGlobal>
#include <cstdint>

namespace label2398 {

// Labels of a day at 24 a second: 00:00:00:00 to 23:59:59:23.
inline constexpr std::uint64_t kLabelsPerDay = 24 * 86400;
// The count of 24:00:00:00, one more than the count of 23:59:59:23: the day
// a 23.98 count is reduced by.
inline constexpr std::uint64_t kCountsPerDay = 2071526;

// The label index of a NumString (hhmmssff): hh*86400 + mm*1440 + ss*24 +
// ff, the fields as they stand (a frames field above 23 carries on).
std::uint64_t labelIndex(qint32 numString);
// The NumString of a label index, taken modulo one day of labels.
qint32 numStringOfLabelIndex(std::uint64_t index);
// The count of a label index (modulo one day of labels), as the list reader
// counts the label.
std::uint64_t countOfLabelIndex(std::uint64_t index);
// The label index whose count is `count` (modulo kCountsPerDay). Where two
// labels share the count, the later one (a whole second) is taken.
std::uint64_t labelIndexOfCount(std::uint64_t count);

// The tape offset in labels at 24 a second, within one day of labels, from
// the value stored for it (its count, or that count's day complement while
// it is subtracted) and the label the field shows. When the label's count
// is neither, the stored value is taken as an added count.
std::uint64_t offsetLabels(std::uint64_t stored, qint32 shownNumString);

}  // namespace label2398
