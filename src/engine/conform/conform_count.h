#pragma once
// The conform keeps every frame count as read and only relabels it at the
// target rate; with the tape offset applied the offset is added first.
#include <QString>
#include <cstdint>
#include <optional>

#include "engine/model/text_column.h"

namespace conform {

// A read count as conformed: unchanged, or with the offset added within one
// source day (see convert::addOffsetWithinDay). A source rate that is none of
// the eight has no day to reduce by; the plain sum is kept then.
std::uint64_t conformCount(std::uint64_t readCount, double sourceRate, bool offsetApplied,
                           std::uint64_t offset);

// The timecode text of a conformed count at the target rate, with the
// conform's 23.98 divisor; nullopt when the rate is none of the eight.
std::optional<QString> conformText(std::uint64_t count, double targetRate);
// text = *conformText(count, targetRate), reusing text's buffer where it can;
// false (text left as it is) when the rate is none of the eight.
bool assignConformText(QString& text, std::uint64_t count, double targetRate);
// The same for element i of a column of texts.
bool assignConformText(model::TextColumn& column, qsizetype i, std::uint64_t count,
                       double targetRate);

}  // namespace conform
