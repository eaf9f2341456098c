#pragma once
// Target-rate timecode formatting: a frame count at the target rate to the
// timecode fields and the 11-character text of the new list. One row per
// FrameRate, shared by the conversion and the conform.
#include <QString>
#include <cstdint>
#include <optional>

#include "engine/model/text_column.h"

namespace convert {

// The 23.98 divisors that Convert and Conform hand the formatting. The 23.98
// row no longer divides by them: it prints the label whose count, as the
// list reader counts a 23.98 label, is the count to print (the later of two
// labels that share one), so both give every count of a day its own label.
inline constexpr double kConvertDivisor2398 = 23.976;
inline constexpr double kConformDivisor2398 = 23.976023976023978;

struct TimecodeFields {
  qint32 hh = 0;           // 0..23
  qint32 mm = 0;           // 0..59
  qint32 ss = 0;           // 0..59
  qint32 ff = 0;           // 0..frames per second - 1 (0..23 at 23.98)
  bool dropFrame = false;  // 29.97 and 59.94: ';' before the frames
};

struct TargetTimecode : TimecodeFields {
  QString text;  // "hh:mm:ss:ff" (or "hh:mm:ss;ff"), always 11 characters
};

// The row is chosen by exact equality of targetRate with a FrameRate;
// nullopt when it equals none. Hours wrap at 24 (at 23.98 a count is taken
// modulo the count of 24:00:00:00); defined for every count.
std::optional<TargetTimecode> formatTargetTimecode(std::uint64_t count, double targetRate,
                                                   double divisor2398);

// The same fields without building the text.
std::optional<TimecodeFields> targetTimecodeFields(std::uint64_t count, double targetRate,
                                                   double divisor2398);

// Just the text (empty when the rate selects no row).
QString targetTimecodeText(std::uint64_t count, double targetRate, double divisor2398);

// text = targetTimecodeText(count, targetRate, divisor2398), written into
// text's own buffer when it is an unshared 11-character text (a list
// converted again), so no text is allocated for it.
void assignTargetTimecodeText(QString& text, std::uint64_t count, double targetRate,
                              double divisor2398);
// The same, except that text is left as it is (and false returned) when the
// rate selects no row.
bool writeTargetTimecodeText(QString& text, std::uint64_t count, double targetRate,
                             double divisor2398);

// The same two for element i of a column of texts; a text of at least 11
// characters in the column's store is written over, so a list converted
// again needs no new room.
void assignTargetTimecodeText(model::TextColumn& column, qsizetype i, std::uint64_t count,
                              double targetRate, double divisor2398);
bool writeTargetTimecodeText(model::TextColumn& column, qsizetype i, std::uint64_t count,
                             double targetRate, double divisor2398);

// The text of given fields, and the same written into element i of a column.
QString timecodeText(const TimecodeFields& fields);
void setTimecodeText(model::TextColumn& column, qsizetype i, const TimecodeFields& fields);

}  // namespace convert
