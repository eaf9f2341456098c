// The conversion and the conform of any list at any pair of rates, with and
// without the tape offset, for any offset value.
// Input: source rate (byte mod 8), target rate (byte mod 8), flags (bit 0 the
// offset applied, bit 1 subtracted), the offset (8 bytes, little-endian), then
// the list as UTF-8.
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/conform/conform_count.h"
#include "engine/convert/conversion.h"
#include "engine/convert/target_timecode.h"
#include "engine/model/rates.h"
#include "engine/offset/tape_offset_core.h"
#include "engine/reader/list_reader_core.h"
#include "engine/reader/subtitle_fields_core.h"
#include "engine/reader/subtitle_line.h"
#include "engine/text/encodings.h"
#include "fuzz_support.h"

namespace {

using fuzz::check;

// Counts below these print within the first 24 hours of each row, where a
// larger count never prints an earlier time.
constexpr std::uint64_t kPrintDay[rates::kRateCount] = {2071526, 2073600, 2160000, 2589408,
                                                        2592000, 4320000, 5178816, 5184000};

std::uint64_t printDay(int rateIndex, double) { return kPrintDay[rateIndex]; }

// The exact reference of the conversion, kept here apart from the program:
// frames per real second of each row as num / den, 23.98 counted as 24 (its
// labels show time at 23.976, but the scaling counts it as 24), 30 and 60
// running at 29.97 and 59.94. A count converts to floor(count x target /
// source).
struct PerSecond {
  std::uint64_t num, den;
};
constexpr PerSecond kPerSecond[rates::kRateCount] = {
    {24, 1}, {24, 1}, {25, 1}, {30000, 1001}, {30000, 1001}, {50, 1}, {60000, 1001}, {60000, 1001}};

std::uint64_t referenceCount(std::uint64_t count, int from, int to) {
  const unsigned __int128 scaled = static_cast<unsigned __int128>(count) * kPerSecond[to].num *
                                   kPerSecond[from].den /
                                   (static_cast<unsigned __int128>(kPerSecond[to].den) *
                                    kPerSecond[from].num);
  return static_cast<std::uint64_t>(scaled);
}

// 23.98 labels counted 24 a second within a day, from a NumString's fields as
// they stand (hours wrapping at 24), and the list reader's count of one.
constexpr std::int64_t kLabels2398 = 24 * 86400;
constexpr std::uint64_t kDay2398 = 2071526;  // the count of 24:00:00:00
std::int64_t labels2398(qint32 numString) {
  if (numString < 0) return 0;
  return std::int64_t(numString / 1000000 % 24) * 86400 + numString / 10000 % 100 * 1440 +
         numString / 100 % 100 * 24 + numString % 100;
}
qint32 numString2398(std::int64_t labels) {
  labels = (labels % kLabels2398 + kLabels2398) % kLabels2398;
  return qint32(labels / 86400 * 1000000 + labels / 1440 % 60 * 10000 + labels / 24 % 60 * 100 +
                labels % 24);
}
std::uint64_t readCount2398(qint32 numString) {
  return reader::subtitleFrameCount(numString, 23.98);
}

// A printed count as a label of its row, matching the row's own fields; where
// a label names one frame (every row but 23.98), reading the label back gives
// the count within its day.
void checkPrinted(std::uint64_t count, int rateIndex, double divisor, const char* where) {
  const double rate = rates::FrameRate[rateIndex];
  const auto t = convert::formatTargetTimecode(count, rate, divisor);
  check(t.has_value(), where, QStringLiteral("no timecode for one of the eight rates"));
  const fuzz::Label l = fuzz::checkLabel(t->text, rateIndex, false, where);
  check(l.hh == t->hh && l.mm == t->mm && l.ss == t->ss && l.ff == t->ff, where,
        QStringLiteral("fields differ from the text ") + t->text);

  const std::uint64_t seconds = std::uint64_t(l.hh) * 3600 + l.mm * 60 + l.ss;
  if (rateIndex == 0) {
    // The label the list reader reads back as the count within its day.
    const qint32 numString = l.hh * 1000000 + l.mm * 10000 + l.ss * 100 + l.ff;
    check(readCount2398(numString) == count % kDay2398, where,
          QStringLiteral("%1 does not read back as %2").arg(t->text).arg(count));
  }
  // Counts whose whole seconds pass the Int32 range (never from a list) may
  // print any valid label.
  if ((rateIndex == 1 || rateIndex == 2 || rateIndex == 4 || rateIndex == 5 || rateIndex == 7) &&
      count < (std::uint64_t{1} << 31)) {
    const std::uint64_t r = fuzz::kLabelsPerSecond[rateIndex];
    check(seconds * r + l.ff == count % (86400 * r), where,
          QStringLiteral("%1 does not read back as %2").arg(t->text).arg(count));
  } else if (rateIndex == 3 || rateIndex == 6) {
    // Standard drop-frame counting: every minute not divisible by ten skips
    // its first 2 (4) labels.
    const std::uint64_t f = fuzz::kLabelsPerSecond[rateIndex], d = rateIndex == 3 ? 2 : 4;
    const std::uint64_t minutes = std::uint64_t(l.hh) * 60 + l.mm;
    const std::uint64_t frame = seconds * f + l.ff - d * (minutes - minutes / 10);
    const std::uint64_t day = rates::DayLimit[rateIndex] + 1;
    check(frame == count % day, where,
          QStringLiteral("%1 does not read back as %2").arg(t->text).arg(count));
  }

  // Printing never runs backwards within the row's day.
  const std::uint64_t bound = printDay(rateIndex, divisor);
  if (count < bound - 1) {
    const QString next = convert::targetTimecodeText(count + 1, rate, divisor);
    check(t->text <= next, where,
          QStringLiteral("count %1 prints %2, the next %3").arg(count).arg(t->text, next));
  }
}

void checkOrder(std::uint64_t a, std::uint64_t b, int rateIndex, double divisor) {
  if (a > b) std::swap(a, b);
  if (b >= printDay(rateIndex, divisor)) return;
  const double rate = rates::FrameRate[rateIndex];
  const QString ta = convert::targetTimecodeText(a, rate, divisor);
  const QString tb = convert::targetTimecodeText(b, rate, divisor);
  check(ta <= tb, "later count prints an earlier timecode",
        QStringLiteral("%1 -> %2, %3 -> %4").arg(a).arg(ta).arg(b).arg(tb));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const int from = in.byte() % rates::kRateCount;
  const int to = in.byte() % rates::kRateCount;
  const std::uint8_t flags = in.byte();
  const bool applied = flags & 1;
  const bool subtract = flags & 2;
  std::uint64_t offset = in.u64();
  const QString text = fw::decodeText(in.rest(), fw::TextEncoding::UTF8);

  const double source = rates::FrameRate[from], target = rates::FrameRate[to];
  const std::uint64_t limit = rates::DayLimit[from], day = limit + 1;
  // A 23.98 offset is a label, as the offset field holds it: the count of
  // the label with that many labels at 24 a second.
  qint32 offsetNumString = -1;
  if (from == 0) {
    offsetNumString = numString2398(std::int64_t(offset % kLabels2398));
    offset = readCount2398(offsetNumString);
  }
  // What the main window stores for the offset: itself, or while subtracting
  // with the box ticked its day complement.
  const std::uint64_t stored = tapeoffset::deriveStoredOffset(offset, !subtract, applied, limit);
  const convert::ConversionSettings settings{source, target, applied, stored, offsetNumString};
  check(convert::conversionRatio(source, target).has_value(),
        "no ratio for two of the eight rates");

  // Any count at all, as the rows must print every count as a label.
  for (int row = 0; row < rates::kRateCount; ++row) {
    checkPrinted(offset, row, convert::kConvertDivisor2398, "any count, conversion row");
    checkPrinted(offset, row, convert::kConformDivisor2398, "any count, conform row");
  }

  const reader::ReadResult r = reader::readList(text, source, from);
  for (qint32 i = 0; i <= r.maxZeilen; ++i) {
    if (!reader::isSubtitleLine(r.readZeilen[i])) continue;
    const std::uint64_t read[2] = {r.readTCInAsFrames[i], r.readTCOutAsFrames[i]};
    const qint32 labels[2] = {r.readTCInAsNumString[i], r.readTCOutAsNumString[i]};
    for (int k = 0; k < 2; ++k) {
      // What is converted: the count within its source day, moved by the
      // offset; at a 23.98 source the label moved by the offset's label
      // (and to 23.98 the label itself), counted 24 labels a second.
      std::uint64_t source = read[k] % day;
      if (from == 0 && (applied || to == 0)) {
        const std::int64_t o = applied ? labels2398(offsetNumString) : 0;
        source = readCount2398(numString2398(labels2398(labels[k]) + (subtract ? -o : o)));
      } else if (applied) {
        const std::uint64_t o = offset % day;
        source = subtract ? (source + day - o) % day : (source + o) % day;
      }
      const auto c = convert::convertTimecode(read[k], labels[k], settings);
      check(c.has_value(), "no conversion between two of the eight rates");
      check(c->count == referenceCount(source, from, to), "conversion differs from the reference",
            QStringLiteral("%1 (%2) from %3 to %4%5: %6, the reference %7 of %8")
                .arg(read[k])
                .arg(labels[k])
                .arg(source)
                .arg(target)
                .arg(applied ? QStringLiteral(" with offset %1%2")
                                   .arg(subtract ? '-' : '+')
                                   .arg(offset)
                             : QString())
                .arg(c->count)
                .arg(referenceCount(source, from, to))
                .arg(source));
      const auto kept = conform::conformTimecode(read[k], labels[k], settings);
      check(kept.has_value() && kept->count == source, "conform differs from the reference",
            QStringLiteral("%1 (%2): %3, the reference %4")
                .arg(read[k])
                .arg(labels[k])
                .arg(kept ? kept->count : 0)
                .arg(source));
    }
    std::uint64_t converted[2], conformed[2];
    for (int k = 0; k < 2; ++k) {
      const std::uint64_t x = read[k];
      const auto c = convert::convertCount(x, settings);
      check(c.has_value(), "no conversion between two of the eight rates");
      converted[k] = *c;
      checkPrinted(converted[k], to, convert::kConvertDivisor2398, "converted timecode");

      conformed[k] = conform::conformCount(x, source, applied, stored);
      const auto conformedText = conform::conformText(conformed[k], target);
      check(conformedText.has_value() &&
                *conformedText ==
                    convert::targetTimecodeText(conformed[k], target, convert::kConformDivisor2398),
            "conform text is not the conform row's label");
      checkPrinted(conformed[k], to, convert::kConformDivisor2398, "conformed timecode");

      if (!applied) {
        // Without the offset a count is only taken at its time of day.
        check(conformed[k] == x % day, "conform without the offset changed a count");
        if (from == to)
          check(converted[k] == x % day, "conversion to the same rate changed a count",
                QStringLiteral("%1 -> %2").arg(x).arg(converted[k]));
      } else if (from != 0) {  // 23.98 adds labels: the reference above
        check(conformed[k] < day, "offset count beyond one source day");
        const std::uint64_t o = offset % day;
        const std::uint64_t expected = subtract ? (x % day + day - o) % day : (x % day + o) % day;
        check(conformed[k] == expected, "offset not added or subtracted within one day",
              QStringLiteral("%1 %2 %3 gives %4")
                  .arg(x)
                  .arg(subtract ? '-' : '+')
                  .arg(offset)
                  .arg(conformed[k]));
      }
    }
    const auto line = convert::convertLine(read[0], read[1], settings);
    const auto in = convert::convertTimecode(read[0], -1, settings);
    const auto out = convert::convertTimecode(read[1], -1, settings);
    check(line && in && out && line->inCount == converted[0] && line->outCount == converted[1] &&
              in->count == converted[0] && out->count == converted[1] &&
              line->inText == convert::timecodeText(in->fields) &&
              line->outText == convert::timecodeText(out->fields),
          "convertLine differs from its two timecodes");
    // Apart from 23.98 to itself, which keeps labels, a result prints as the
    // target row prints its count.
    if (!convert::keepsLabels(settings))
      check(line->inText == convert::targetTimecodeText(converted[0], target,
                                                        convert::kConvertDivisor2398) &&
                line->outText ==
                    convert::targetTimecodeText(converted[1], target, convert::kConvertDivisor2398),
            "convertLine differs from its two counts");
    // Rescaling keeps the order of two counts within a day, and so does
    // printing them; a count of a day or more is taken at its time of day.
    if (!applied && read[0] < day && read[1] < day) {
      const bool inFirst = read[0] <= read[1];
      check(inFirst ? converted[0] <= converted[1] : converted[1] <= converted[0],
            "conversion swapped the order of TC In and TC Out");
      checkOrder(converted[0], converted[1], to, convert::kConvertDivisor2398);
      checkOrder(conformed[0], conformed[1], to, convert::kConformDivisor2398);
    }
  }
  return 0;
}
