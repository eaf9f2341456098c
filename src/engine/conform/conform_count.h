#pragma once
// The conform keeps every frame count as read and only relabels it at the
// target rate; with the tape offset applied the offset is added first.
#include <QString>
#include <cstdint>
#include <optional>

#include "engine/convert/conversion.h"
#include "engine/model/text_column.h"

namespace conform {

// A read count as conformed: its time of day at the source rate (the count
// modulo one source day), with the offset added first when it is applied
// (see convert::addOffsetWithinDay); at a 23.98 source with the offset
// applied, the count of the read label plus the offset's label
// (convert::sourceCount), as the conversion takes it. A source rate that is
// none of the eight has no day to reduce by; the plain count (or sum) is kept
// then. readNumString is the label as read, or -1 (see convert::sourceCount).
std::uint64_t conformCount(std::uint64_t readCount, const convert::ConversionSettings& s,
                           qint32 readNumString = -1);
// The same without the offset's label (s.offsetNumString -1).
std::uint64_t conformCount(std::uint64_t readCount, double sourceRate, bool offsetApplied,
                           std::uint64_t offset);

// The timecode text of a conformed count at the target rate (the conform's
// 23.98 divisor handed on); nullopt when the rate is none of the eight.
std::optional<QString> conformText(std::uint64_t count, double targetRate);
// text = *conformText(count, targetRate), reusing text's buffer where it can;
// false (text left as it is) when the rate is none of the eight.
bool assignConformText(QString& text, std::uint64_t count, double targetRate);
// The same for element i of a column of texts.
bool assignConformText(model::TextColumn& column, qsizetype i, std::uint64_t count,
                       double targetRate);

// One read timecode (its count and its label as read, or -1) conformed: the
// kept count and the label printed for it at the target rate. 23.98 to 23.98
// keeps labels, as the conversion does (convert::keepsLabels). nullopt when
// the target rate is none of the eight.
std::optional<convert::ConvertedTimecode> conformTimecode(std::uint64_t readCount,
                                                          qint32 readNumString,
                                                          const convert::ConversionSettings& s);

// The Conform operation on lines 0..maxZeilen: the kept counts of every
// subtitle line, then the timecode texts of every line (a line that is no
// subtitle line gets the text of whatever count it holds). yield (when set)
// is called after each line of each pass. A target rate that is none of the
// eight writes no text. An index past the end of an array throws
// std::out_of_range once the lines before it are done.
void conformListLines(const convert::ConversionArrays& a, qint64 maxZeilen,
                      const convert::ConversionSettings& s, void (*yield)() = nullptr);

}  // namespace conform
