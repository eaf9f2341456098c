// Rescaling frame counts between the eight rates, with and without the tape
// offset.
#include "engine/convert/conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/convert/conversion_steps.h"
#include "engine/rates/frame_rate.h"
#include "engine/reader/list_reader.h"
#include "engine/reader/subtitle_fields.h"
#include "engine/timecode/timecode.h"
#include "list_pass.h"
#include "support/label_text.h"
#include "support/rate_of.h"

using convert::ConversionSettings;
using convert::convertCount;
using rates::FrameRate;

namespace {

// The rate of a decimal value the tables name.
FrameRate at(double decimal) { return rateOf(decimal); }

// Count of a timecode as the reader makes it for a list at `rate`.
std::uint64_t countOf(FrameRate rate, qint32 labelNumber) {
  return timecode::countOfLabel(labelNumber, rate);
}
std::uint64_t countOf(double rate, qint32 labelNumber) { return countOf(at(rate), labelNumber); }

std::uint64_t convertPlain(FrameRate from, FrameRate to, std::uint64_t n) {
  return convertCount(n, ConversionSettings{from, to, false, 0});
}
std::uint64_t convertPlain(double from, double to, std::uint64_t n) {
  return convertPlain(at(from), at(to), n);
}

QString textAt(FrameRate rate, std::uint64_t n) { return support::labelText(n, rate); }
QString textAt(double rate, std::uint64_t n) { return textAt(at(rate), n); }

// Both timecodes of a subtitle line converted (or conformed) as the list
// pass converts them.
struct ConvertedLine {
  std::uint64_t inCount = 0, outCount = 0;
  QString inText, outText;
};
ConvertedLine passLine(listpass::Pass pass, std::uint64_t readIn, std::uint64_t readOut,
                       const ConversionSettings& s, qint32 readInLabelNumber = -1,
                       qint32 readOutLabelNumber = -1) {
  const listpass::Line l =
      listpass::line(pass, {readIn, readInLabelNumber}, {readOut, readOutLabelNumber}, s);
  return {l.in.count, l.out.count, l.in.text, l.out.text};
}
ConvertedLine convertedLine(std::uint64_t readIn, std::uint64_t readOut,
                            const ConversionSettings& s, qint32 readInLabelNumber = -1,
                            qint32 readOutLabelNumber = -1) {
  return passLine(listpass::Pass::Convert, readIn, readOut, s, readInLabelNumber,
                  readOutLabelNumber);
}
listpass::Result conformed(std::uint64_t readCount, qint32 readLabelNumber,
                           const ConversionSettings& s) {
  return listpass::single(listpass::Pass::Conform, readCount, readLabelNumber, s);
}
listpass::Result converted(std::uint64_t readCount, qint32 readLabelNumber,
                           const ConversionSettings& s) {
  return listpass::single(listpass::Pass::Convert, readCount, readLabelNumber, s);
}

struct PairCase {
  double from, to;
  std::uint64_t offset;  // applied when not 0
  std::uint64_t count;
  std::uint64_t result;
  const char* text;
};

// Worked conversions, the counts rescaled exactly. 30 and 60 run at 29.97
// and 59.94 and are labelled non-drop, so they convert to themselves
// unchanged, and 25 to 30 of one hour is floor(3600 x 30000 / 1001) frames.
const PairCase kPairCases[] = {
    {24, 25, 0, 86400, 90000, "01:00:00:00"},
    {24, 25, 2160, 86400, 92250, "01:01:30:00"},  // offset 00:01:30:00 at 24
    {25, 29.97, 0, 90000, 6 * 17982, "01:00:00;00"},
    {29.97, 25, 0, 6 * 17982, 89999, "00:59:59:24"},
    {30, 30, 0, 108000, 108000, "01:00:00:00"},
    {60, 60, 0, 216000, 216000, "01:00:00:00"},
    {30, 30, 0, 33 * 30 + 11, 33 * 30 + 11, "00:00:33:11"},
    {25, 30, 0, 90000, 107892, "00:59:56:12"},
    {25, 60, 0, 90000, 215784, "00:59:56:24"},
    {30, 29.97, 0, 108000, 108000, "01:00:03;18"},  // the same frames, labelled drop-frame
    {50, 59.94, 0, 180000, 6 * 35964, "01:00:00;00"},
    {23.98, 25, 0, 86313, 89909, "00:59:56:09"},  // 01:00:00:00 as read at 23.98
    {30, 25, 0, 108000, 90090, "01:00:03:15"},  // 30 runs at 29.97: one hour of labels is 3603.6 s
    {25, 29.97, 0, 1, 1, "00:00:00;01"},
    {25, 29.97, 0, 2, 2, "00:00:00;02"},
    {25, 29.97, 0, 3, 3, "00:00:00;03"},
    {25, 29.97, 0, 4, 4, "00:00:00;04"},
    // Subtract 00:01:30:00 at 25 through its day complement.
    {25, 25, 2159999 - 2250 + 1, 90000, 87750, "00:58:30:00"},
    {30, 30, 0, 0, 0, "00:00:00:00"},
    // The offset 00:00:10:00 at 25 re-timed with the timecode.
    {25, 30, 250, 90000, 108191, "01:00:06:11"},
};

TEST(Conversion, PairsGiveTheirWorkedResults) {
  for (const PairCase& c : kPairCases) {
    const ConversionSettings s{at(c.from), at(c.to), c.offset != 0, c.offset};
    const auto line = convertedLine(c.count, c.count, s);
    EXPECT_EQ(line.inCount, c.result) << c.from << " to " << c.to << " of " << c.count;
    EXPECT_EQ(line.outCount, c.result);
    EXPECT_EQ(line.inText.toStdString(), c.text) << c.from << " to " << c.to;
    EXPECT_EQ(line.outText, line.inText);
  }
}

TEST(Conversion, ExactWholeResultsAreNotCutAFrameShort) {
  // 30 to 25: 108000 frames at 30 run 108000 / (30000/1001) seconds, which is
  // 90090 frames at 25 exactly.
  EXPECT_EQ(convertPlain(30, 25, 108000), 90090u);
  EXPECT_EQ(convertPlain(29.97, 29.97, 63), 63u);
  EXPECT_EQ(convertPlain(29.97, 25, 30000), 25025u);
}

// One rule for the offset 0: the box ticked with the offset 0 (or, while
// subtracting, its day complement, a whole day) gives what the box unticked
// gives, converted or conformed, for counts up to two days (each of the
// first 4320, every 997th after) and every pair of rates.
TEST(Conversion, OffsetZeroAppliedGivesTheResultOfNoOffset) {
  for (const FrameRate from : FrameRate::all())
    for (const FrameRate to : FrameRate::all()) {
      const std::uint64_t day = from.dayLength();
      const ConversionSettings unticked{from, to, false, 0};
      for (std::uint64_t n = 0; n < 2 * day + 2; n += n < 3 * 24 * 60 ? 1 : 997)
        for (const listpass::Pass pass : {listpass::Pass::Convert, listpass::Pass::Conform})
          for (std::uint64_t zero : {std::uint64_t{0}, day}) {
            const ConversionSettings ticked{from, to, true, zero, 0};
            for (const std::uint64_t read : {n, n + 1}) {
              const listpass::Result plain = listpass::single(pass, read, -1, unticked);
              const listpass::Result applied = listpass::single(pass, read, -1, ticked);
              if (applied.count != plain.count || applied.text != plain.text)
                FAIL() << (pass == listpass::Pass::Conform ? "conforming " : "") << from.row()
                       << " to " << to.row() << " of " << read << " with " << zero << ": "
                       << applied.text.toStdString() << ", unticked " << plain.text.toStdString();
            }
          }
      EXPECT_EQ(convertPlain(from, to, 0), 0u) << from.row() << " " << to.row();
    }
}

TEST(Conversion, TwentyThreeNinetyEightAndTwentyFourKeepTheirCounts) {
  for (std::uint64_t n : {0ULL, 1ULL, 23ULL, 86313ULL, 86400ULL, 2071525ULL}) {
    EXPECT_EQ(convertPlain(23.98, 24, n), n);
    EXPECT_EQ(convertPlain(24, 23.98, n), n);
    EXPECT_EQ(convertPlain(23.98, 23.98, n), n);
  }
  // A 23.98 count of a day or more is taken at its time of day.
  EXPECT_EQ(convertPlain(23.98, 24, 2071526 + 86313), 86313u);
  EXPECT_EQ(convertPlain(24, 23.98, 2073599), 2073599u);
}

// Converting to 23.98 gives every count its own label, the one the reader
// reads back as that count. A one-frame subtitle once became zero frames
// long (both 00:00:01:23).
TEST(Conversion, To2398EveryCountGetsTheLabelThatReadsBackAsIt) {
  const auto line =
      convertedLine(countOf(24, 122), countOf(24, 123),
                    ConversionSettings{FrameRate::Film24, FrameRate::Ntsc2398, false, 0});
  EXPECT_EQ(line.inText.toStdString(), "00:00:01:23");
  EXPECT_EQ(line.outText.toStdString(), "00:00:02:00");
  // 23.98 labels show time at 23.976 frames a second: 24 00:00:02:00 is
  // 00:00:02:01, and 23.98 01:00:00:00 is 00:59:56:09 at 25.
  EXPECT_EQ(textAt(23.98, convertPlain(24, 23.98, countOf(24, 200))).toStdString(), "00:00:02:01");
  EXPECT_EQ(textAt(25, convertPlain(23.98, 25, countOf(23.98, 1000000))).toStdString(),
            "00:59:56:09");
}

// A 23.98 label whose seconds times 23.976 are whole (every 125 s) counts
// that whole number: counted in a double, 00:10:25:00 fell one frame short,
// read one frame early and was written one frame late. Each list line is
// read as the reader reads it, then converted or conformed.
TEST(Conversion, A2398LabelOnAWholeProductCountsExactly) {
  using listpass::Pass;
  const struct {
    Pass pass;
    double from, to;
    const char* line;
    const char *in, *out;
  } cases[] = {
      {Pass::Convert, 23.98, 24, "00:10:25:00 , 00:10:25:05 , a", "00:10:24:09", "00:10:24:14"},
      {Pass::Convert, 23.98, 25, "00:10:25:00 , 00:10:25:05 , a", "00:10:24:09", "00:10:24:14"},
      {Pass::Convert, 25, 23.98, "00:10:24:17 , 00:10:25:00 , a", "00:10:25:07", "00:10:25:15"},
      // 00:10:25:23 and 00:10:26:00 share a count; the later label is printed.
      {Pass::Convert, 24, 23.98, "00:10:24:09 , 00:10:25:08 , a", "00:10:25:00", "00:10:26:00"},
      {Pass::Conform, 23.98, 24, "00:10:25:00 , 00:10:25:23 , a", "00:10:24:09", "00:10:25:08"},
      {Pass::Conform, 24, 23.98, "00:10:24:09 , 00:10:25:08 , a", "00:10:25:00", "00:10:26:00"},
      {Pass::Convert, 23.98, 24, "23:59:35:00 , 23:59:35:01 , a", "23:58:08:15", "23:58:08:16"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const reader::ReadResult r = reader::readList(QString::fromLatin1(c.line), at(c.from));
    ASSERT_EQ(r.lastLineIndex, 0);
    const auto line = passLine(c.pass, r.lines.inCount[0], r.lines.outCount[0],
                               ConversionSettings{at(c.from), at(c.to), false, 0},
                               r.lines.inLabelNumber[0], r.lines.outLabelNumber[0]);
    EXPECT_EQ(line.inText.toStdString(), c.in);
    EXPECT_EQ(line.outText.toStdString(), c.out);
  }
  EXPECT_EQ(countOf(23.98, 102500), 14985u);
}

// The label index of a label number at 24 labels a second, and back, worked
// here apart from the program.
qint64 labelsOf(qint32 n) {
  return qint64(n / 1000000) * 86400 + n / 10000 % 100 * 1440 + n / 100 % 100 * 24 + n % 100;
}
qint32 labelNumberOfLabels(qint64 labels) {
  const qint64 day = 24 * 86400;
  labels = (labels % day + day) % day;
  return qint32(labels / 86400 * 1000000 + labels / 1440 % 60 * 10000 + labels / 24 % 60 * 100 +
                labels % 24);
}

// At a 23.98 source the offset moves a line by its label, 24 labels a
// second within a day: the line L with the offset O converts (and conforms),
// to every target, as the line L+O (L-O while subtracting) without an
// offset. Adding counts once put 00:00:04:01 with 00:00:01:00 on 00:00:04:23
// at 24, where 00:00:05:01 gives 00:00:05:00.
TEST(Conversion, A2398OffsetMovesTheLineByItsLabelToEveryTarget) {
  const qint32 offsets[] = {100, 23, 4123, 4200, 1000000, 23595923, 9000000, 12345612, 5950023};
  const qint32 lines[] = {401, 4123, 4200, 0, 10000000, 23300000, 23595923, 595923, 1};
  const FrameRate from = FrameRate::Ntsc2398;
  const std::uint64_t limit = from.dayLimit();
  int failures = 0;
  for (const qint32 o : offsets)
    for (const qint32 l : lines)
      for (const bool add : {true, false})
        for (const FrameRate to : FrameRate::all()) {
          const std::uint64_t count = countOf(from, o);
          const ConversionSettings with{from, to, true, add ? count : limit - count + 1, o};
          const qint32 moved = labelNumberOfLabels(labelsOf(l) + (add ? 1 : -1) * labelsOf(o));
          const ConversionSettings without{from, to, false, 0};
          const auto got = converted(countOf(from, l), l, with);
          const auto expected = converted(countOf(from, moved), moved, without);
          const auto conformedGot = conformed(countOf(from, l), l, with);
          const auto conformedExpected = conformed(countOf(from, moved), moved, without);
          if ((got.count != expected.count || got.text != expected.text ||
               conformedGot.count != conformedExpected.count ||
               conformedGot.text != conformedExpected.text) &&
              ++failures <= 5)
            ADD_FAILURE() << l << (add ? " + " : " - ") << o << " to " << to.row() << " gives "
                          << got.text.toStdString() << " (conform "
                          << conformedGot.text.toStdString() << "), " << moved << " gives "
                          << expected.text.toStdString();
        }
  EXPECT_EQ(failures, 0);
  const auto reported = convertedLine(
      countOf(from, 401), countOf(from, 401),
      ConversionSettings{from, FrameRate::Film24, true, countOf(from, 100), 100}, 401, 401);
  EXPECT_EQ(reported.inText.toStdString(), "00:00:05:00");
}

TEST(Conversion, HugeCountsAreTakenAtTheirTimeOfDay) {
  EXPECT_EQ(convert::rescale(~0ULL, {2500, 1001}), ~0ULL);  // saturates
  EXPECT_EQ(convertPlain(23.98, 60, ~0ULL),
            convert::rescale(~0ULL % 2071526,
                             convert::conversionRatio(FrameRate::Ntsc2398, FrameRate::Ntsc60)));
  EXPECT_EQ(convertPlain(25, 25, ~0ULL), ~0ULL % 2160000);
  // Offsets far past a day are reduced, never wrapped at 2^64.
  EXPECT_EQ(convert::addOffsetWithinDay(~0ULL, ~0ULL, FrameRate::Pal25),
            (~0ULL % 2160000 + ~0ULL % 2160000) % 2160000);
}

// Subtract mode: adding the day complement of O subtracts O, for every pair.
TEST(Conversion, SubtractingAnOffsetForEveryPair) {
  for (const FrameRate from : FrameRate::all())
    for (const FrameRate to : FrameRate::all()) {
      SCOPED_TRACE(testing::Message() << from.row() << " to " << to.row());
      const std::uint64_t tc = countOf(from, 10000000);  // 10:00:00:00
      const std::uint64_t o = countOf(from, 9000000);    // 09:00:00:00
      const std::uint64_t complement = from.dayLimit() - o + 1;
      const auto line =
          convertedLine(tc, tc, ConversionSettings{from, to, true, complement, 9000000}, 10000000);
      if (from.is2398() && to.is2398()) {
        // 23.98 to itself takes the labels from each other.
        EXPECT_EQ(line.inText.toStdString(), "01:00:00:00");
        EXPECT_EQ(line.inCount, countOf(23.98, 1000000));
        continue;
      }
      // At 23.98 too: the labels are subtracted, not their counts (which
      // would be one frame off the count of 01:00:00:00).
      const std::uint64_t oneHour = countOf(from, 1000000);
      EXPECT_EQ(line.inCount, convertPlain(from, to, oneHour));
      EXPECT_EQ(line.inText, textAt(to, convertPlain(from, to, oneHour)));
    }
  // The fault this mends: 25 to 30 printed 00:58:30:00.
  const std::uint64_t complement = 2159999 - 9 * 90000 + 1;
  EXPECT_EQ(convertedLine(900000, 900000,
                          ConversionSettings{FrameRate::Pal25, FrameRate::Ntsc30, true, complement})
                .inText.toStdString(),
            "00:59:56:12");
}

// An offset across midnight lands on the time of day, both ways, at every
// rate converted to itself: 23:30:00:00 + 01:00:00:00 is 00:30:00:00, and
// 00:30:00:00 - 01:00:00:00 is 23:30:00:00.
TEST(Conversion, OffsetAcrossMidnightAtTheSameRate) {
  for (const FrameRate rate : FrameRate::all()) {
    SCOPED_TRACE(rate.row());
    const std::uint64_t hour = countOf(rate, 1000000);
    const std::uint64_t complement = rate.dayLimit() - hour + 1;
    const std::string mark = rate.isDropFrame() ? ";" : ":";
    const std::uint64_t late = countOf(rate, 23300000), early = countOf(rate, 300000);
    const auto added =
        convertedLine(late, late, ConversionSettings{rate, rate, true, hour, 1000000}, 23300000);
    EXPECT_EQ(added.inText.toStdString(), "00:30:00" + mark + "00");
    EXPECT_EQ(added.inCount, early);
    const auto subtracted = convertedLine(
        early, early, ConversionSettings{rate, rate, true, complement, 1000000}, 300000);
    EXPECT_EQ(subtracted.inText.toStdString(), "23:30:00" + mark + "00");
    EXPECT_EQ(subtracted.inCount, late);
  }
  // The day a 23.98 count is reduced by is the count of 24:00:00:00.
  EXPECT_EQ(countOf(23.98, 23300000) + countOf(23.98, 1000000) - 2071526, countOf(23.98, 300000));
  EXPECT_EQ(countOf(23.98, 23595923) + 1, 2071526u);
}

// An added offset that carries past midnight lands on the time of day, at
// every target.
TEST(Conversion, AddingPastMidnightWraps) {
  for (const FrameRate from : FrameRate::all()) {
    const std::uint64_t offset = countOf(from, 2000000);  // 02:00:00:00
    const std::uint64_t late = countOf(from, 23000000);   // 23:00:00:00
    for (const FrameRate to : FrameRate::all())
      EXPECT_EQ(convertCount(late, ConversionSettings{from, to, true, offset, 2000000}),
                convertPlain(from, to, countOf(from, 1000000)))
          << from.row() << " to " << to.row();
  }
}

}  // namespace
