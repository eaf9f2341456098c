// The conversion and the conform of any list at any pair of rates, with and
// without the tape offset, for any offset value: each count against an exact
// reference, and the list passes of Convert and Conform against it.
// Input: source rate (byte mod 8), target rate (byte mod 8), flags (bit 0 the
// offset applied, bit 1 subtracted), the offset (8 bytes, little-endian), then
// the list as UTF-8.
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/convert/conversion.h"
#include "engine/convert/conversion_steps.h"
#include "engine/offset/tape_offset.h"
#include "engine/rates/frame_rate.h"
#include "engine/reader/list_reader.h"
#include "engine/reader/subtitle_line.h"
#include "engine/text/encodings.h"
#include "engine/timecode/timecode.h"
#include "fuzz_support.h"
#include "support/conform_count.h"
#include "support/label_text.h"

namespace {

using fuzz::check;

// Counts below these print within the first 24 hours of each row, where a
// larger count never prints an earlier time.
constexpr std::uint64_t kPrintDay[rates::FrameRate::kRowCount] = {
    2071526, 2073600, 2160000, 2589408, 2592000, 4320000, 5178816, 5184000};

rates::FrameRate rateAt(int rateIndex) { return rates::FrameRate::all()[rateIndex]; }

// The exact reference of the conversion, kept here apart from the program:
// frames per real second of each row as num / den, 23.98 counted as 24 (its
// labels show time at 23.976, but the scaling counts it as 24), 30 and 60
// running at 29.97 and 59.94. A count converts to floor(count x target /
// source).
struct PerSecond {
  std::uint64_t num, den;
};
constexpr PerSecond kPerSecond[rates::FrameRate::kRowCount] = {
    {24, 1}, {24, 1}, {25, 1}, {30000, 1001}, {30000, 1001}, {50, 1}, {60000, 1001}, {60000, 1001}};

std::uint64_t referenceCount(std::uint64_t count, int from, int to) {
  const unsigned __int128 scaled =
      static_cast<unsigned __int128>(count) * kPerSecond[to].num * kPerSecond[from].den /
      (static_cast<unsigned __int128>(kPerSecond[to].den) * kPerSecond[from].num);
  return static_cast<std::uint64_t>(scaled);
}

// 23.98 labels counted 24 a second within a day, from a label number's fields as
// they stand (hours wrapping at 24), and the count of one: its seconds at
// 23.976 frames a second, cut, plus its frames, in integers.
constexpr std::int64_t kLabels2398 = 24 * 86400;
std::int64_t labels2398(qint32 labelNumber) {
  if (labelNumber < 0) return 0;
  return std::int64_t(labelNumber / 1000000 % 24) * 86400 + labelNumber / 10000 % 100 * 1440 +
         labelNumber / 100 % 100 * 24 + labelNumber % 100;
}
qint32 labelNumber2398(std::int64_t labels) {
  labels = (labels % kLabels2398 + kLabels2398) % kLabels2398;
  return qint32(labels / 86400 * 1000000 + labels / 1440 % 60 * 10000 + labels / 24 % 60 * 100 +
                labels % 24);
}
std::uint64_t count2398(qint32 labelNumber) {
  if (labelNumber < 0) return 0;
  const std::uint64_t seconds = std::uint64_t(labelNumber / 1000000 % 24) * 3600 +
                                std::uint64_t(labelNumber / 10000 % 100) * 60 +
                                std::uint64_t(labelNumber / 100 % 100);
  return seconds * 23976 / 1000 + std::uint64_t(labelNumber % 100);
}

// The count within its day that a printed label of a row reads back as, by
// the rules written out here.
std::uint64_t readBack(const fuzz::Label& l, int rateIndex) {
  const std::uint64_t seconds = std::uint64_t(l.hh) * 3600 + l.mm * 60 + l.ss;
  const std::uint64_t r = fuzz::kLabelsPerSecond[rateIndex];
  if (rateIndex == 0) return count2398(l.hh * 1000000 + l.mm * 10000 + l.ss * 100 + l.ff);
  if (rateIndex == 3 || rateIndex == 6) {
    // Standard drop-frame counting: every minute not divisible by ten skips
    // its first 2 (4) labels.
    const std::uint64_t d = rateIndex == 3 ? 2 : 4;
    const std::uint64_t minutes = std::uint64_t(l.hh) * 60 + l.mm;
    return seconds * r + l.ff - d * (minutes - minutes / 10);
  }
  return seconds * r + l.ff;
}

// A printed count as a label of its row, matching the row's own fields; where
// a label names one frame (every row but 23.98), reading the label back gives
// the count within its day.
void checkPrinted(std::uint64_t count, int rateIndex, const char* where) {
  const rates::FrameRate rate = rateAt(rateIndex);
  const timecode::Label t = timecode::labelOfCount(count, rate);
  const QString text = support::labelText(t);
  check(text == support::labelText(count, rate), where,
        QStringLiteral("the label's text differs from the count's ") + text);
  const fuzz::Label l = fuzz::checkLabel(text, rateIndex, false, where);
  check(l.hh == t.hh && l.mm == t.mm && l.ss == t.ss && l.ff == t.ff, where,
        QStringLiteral("fields differ from the text ") + text);

  // Every label names one count within the row's day (at 23.98 the later of
  // two labels that share one).
  check(readBack(l, rateIndex) == count % kPrintDay[rateIndex], where,
        QStringLiteral("%1 does not read back as %2").arg(text).arg(count));

  // Printing never runs backwards within the row's day.
  if (count < kPrintDay[rateIndex] - 1) {
    const QString next = support::labelText(count + 1, rate);
    check(text <= next, where,
          QStringLiteral("count %1 prints %2, the next %3").arg(count).arg(text, next));
  }
}

void checkOrder(std::uint64_t a, std::uint64_t b, int rateIndex) {
  if (a > b) std::swap(a, b);
  if (b >= kPrintDay[rateIndex]) return;
  const QString ta = support::labelText(a, rateAt(rateIndex));
  const QString tb = support::labelText(b, rateAt(rateIndex));
  check(ta <= tb, "later count prints an earlier timecode",
        QStringLiteral("%1 -> %2, %3 -> %4").arg(a).arg(ta).arg(b).arg(tb));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const int from = in.byte() % rates::FrameRate::kRowCount;
  const int to = in.byte() % rates::FrameRate::kRowCount;
  const std::uint8_t flags = in.byte();
  const bool applied = flags & 1;
  const bool subtract = flags & 2;
  std::uint64_t offset = in.u64();
  const QString text = text::decodeText(in.rest(), text::TextEncoding::UTF8);

  const rates::FrameRate source = rateAt(from), target = rateAt(to);
  // The day of counts, written out here apart from the rate's own.
  const std::uint64_t day = kPrintDay[from], limit = day - 1;
  // A 23.98 offset is a label, as the offset field holds it: the count of
  // the label with that many labels at 24 a second.
  qint32 offsetLabelNumber = -1;
  if (from == 0) {
    offsetLabelNumber = labelNumber2398(std::int64_t(offset % kLabels2398));
    offset = count2398(offsetLabelNumber);
  }
  // What the main window stores for the offset: itself, or while subtracting
  // with the box ticked its day complement.
  const std::uint64_t stored = tapeoffset::deriveStoredOffset(offset, !subtract, applied, limit);
  const convert::ConversionSettings settings{source, target, applied, stored, offsetLabelNumber};

  // Any count at all, as the rows must print every count as a label.
  for (int row = 0; row < rates::FrameRate::kRowCount; ++row)
    checkPrinted(offset, row, "any count");

  reader::ReadResult r = reader::readList(text, source);
  // The same list as Conform conforms it.
  reader::ReadResult f = r;
  convert::conformListLines(f.lines, f.lastLineIndex, settings);
  // The list as Convert converts it, to hold each line's result against.
  convert::convertListLines(r.lines, r.lastLineIndex, settings);
  for (qint32 i = 0; i <= r.lastLineIndex; ++i) {
    if (!reader::isSubtitleLine(r.lines.trimmed[i])) continue;
    const std::uint64_t read[2] = {r.lines.inCount[i], r.lines.outCount[i]};
    const qint32 labels[2] = {r.lines.inLabelNumber[i], r.lines.outLabelNumber[i]};
    std::uint64_t reference[2];
    for (int k = 0; k < 2; ++k) {
      // A 23.98 label as read counts by the exact rule.
      if (from == 0 && labels[k] >= 0)
        check(read[k] == count2398(labels[k]), "a 23.98 label read differs from the exact count",
              QStringLiteral("%1 reads as %2, not %3")
                  .arg(labels[k])
                  .arg(read[k])
                  .arg(count2398(labels[k])));
      // What is converted: the count within its source day, moved by the
      // offset; at a 23.98 source the label moved by the offset's label
      // (and to 23.98 the label itself), counted 24 labels a second.
      std::uint64_t source = read[k] % day;
      if (from == 0 && (applied || to == 0)) {
        const std::int64_t o = applied ? labels2398(offsetLabelNumber) : 0;
        source = count2398(labelNumber2398(labels2398(labels[k]) + (subtract ? -o : o)));
      } else if (applied) {
        const std::uint64_t o = offset % day;
        source = subtract ? (source + day - o) % day : (source + o) % day;
      }
      const std::uint64_t c = convert::convertCount(read[k], settings, labels[k]);
      check(c == referenceCount(source, from, to), "conversion differs from the reference",
            QStringLiteral("%1 (%2) from %3 to %4%5: %6, the reference %7 of %8")
                .arg(read[k])
                .arg(labels[k])
                .arg(source)
                .arg(target.decimalText())
                .arg(applied
                         ? QStringLiteral(" with offset %1%2").arg(subtract ? '-' : '+').arg(offset)
                         : QString())
                .arg(c)
                .arg(referenceCount(source, from, to))
                .arg(source));
      const std::uint64_t kept = convert::keepsLabels(settings)
                                     ? convert::keptLabel(read[k], labels[k], settings).count
                                     : support::conformCount(read[k], settings, labels[k]);
      check(kept == source, "conform differs from the reference",
            QStringLiteral("%1 (%2): %3, the reference %4")
                .arg(read[k])
                .arg(labels[k])
                .arg(kept)
                .arg(source));
      reference[k] = source;
    }
    // The Conform pass keeps the reference counts and prints each at the
    // target rate; 23.98 to itself prints the label moved by the offset.
    const std::uint64_t conformedCount[2] = {f.lines.resultInCount[i], f.lines.resultOutCount[i]};
    const QString conformedText[2] = {f.lines.resultInText[i], f.lines.resultOutText[i]};
    for (int k = 0; k < 2; ++k) {
      check(conformedCount[k] == reference[k], "the conform pass differs from the reference",
            QStringLiteral("%1 (%2): %3, the reference %4")
                .arg(read[k])
                .arg(labels[k])
                .arg(conformedCount[k])
                .arg(reference[k]));
      const fuzz::Label l = fuzz::checkLabel(conformedText[k], to, false, "conformed line");
      if (from == 0 && to == 0) {
        const std::int64_t o = applied ? labels2398(offsetLabelNumber) : 0;
        const qint32 moved = labelNumber2398(labels2398(labels[k]) + (subtract ? -o : o));
        check(
            l.hh * 1000000 + l.mm * 10000 + l.ss * 100 + l.ff == moved,
            "the conform pass to 23.98 does not keep the label",
            QStringLiteral("%1 gives %2, not %3").arg(labels[k]).arg(conformedText[k]).arg(moved));
      } else {
        check(readBack(l, to) == reference[k] % kPrintDay[to],
              "the conform pass prints a label of another count",
              QStringLiteral("%1 for %2").arg(conformedText[k]).arg(reference[k]));
      }
    }
    std::uint64_t converted[2], conformed[2];
    for (int k = 0; k < 2; ++k) {
      const std::uint64_t x = read[k];
      converted[k] = convert::convertCount(x, settings);
      checkPrinted(converted[k], to, "converted timecode");

      conformed[k] = support::conformCount(x, source, applied, stored);
      checkPrinted(conformed[k], to, "conformed timecode");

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
    // The list pass gives each line the results of its two timecodes; apart
    // from 23.98 to itself, which keeps labels, a result prints as the target
    // row prints its count.
    check(r.lines.resultInCount[i] == convert::convertCount(read[0], settings, labels[0]) &&
              r.lines.resultOutCount[i] == convert::convertCount(read[1], settings, labels[1]),
          "the list pass differs from its two timecodes");
    if (!convert::keepsLabels(settings))
      check(r.lines.resultInText[i] == support::labelText(r.lines.resultInCount[i], target) &&
                r.lines.resultOutText[i] == support::labelText(r.lines.resultOutCount[i], target),
            "the list pass differs from its two counts");
    // Rescaling keeps the order of two counts within a day, and so does
    // printing them; a count of a day or more is taken at its time of day.
    if (!applied && read[0] < day && read[1] < day) {
      const bool inFirst = read[0] <= read[1];
      check(inFirst ? converted[0] <= converted[1] : converted[1] <= converted[0],
            "conversion swapped the order of TC In and TC Out");
      checkOrder(converted[0], converted[1], to);
      checkOrder(conformed[0], conformed[1], to);
    }
  }
  return 0;
}
