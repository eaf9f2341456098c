// Timecode text, label numbers and label counts at every rate, and the
// drop-frame labelling.
#include "engine/timecode/timecode.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/rates/frame_rate.h"
#include "engine/timecode/timecode_steps.h"
#include "support/label_number_text.h"
#include "support/rate_of.h"

namespace {

using rates::FrameRate;

constexpr qint32 kInt32Min = std::numeric_limits<qint32>::min();
constexpr qint32 kInt32Max = std::numeric_limits<qint32>::max();

// A label number written as a timecode text, for readable tables.
qint32 ns(const char* text) { return support::labelNumberOfText(QString::fromLatin1(text)); }

// The rate of a decimal value the tables name.
FrameRate at(double decimal) { return rateOf(decimal); }

struct Case {
  const char* label;
  qint64 expected;
};

TEST(LabelNumber, Split) {
  const struct {
    qint32 n;
    qint32 hh, mm, ss, ff;
  } cases[] = {
      {1020304, 1, 2, 3, 4},       {10000000, 10, 0, 0, 0},
      {25000000, 1, 0, 0, 0},       // hours wrap at 24
      {75000, 0, 7, 50, 0},         // 00:07:50:00
      {99999999, 3, 99, 99, 99},    // fields above their range stand as they are
      {kInt32Max, 11, 48, 36, 47},  // 2147483647
      {-100, 0, 0, 0, 0},           // a timecode has no sign
      {kInt32Min, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const timecode::Fields f = timecode::splitLabelNumber(c.n);
    EXPECT_EQ(f.hh, c.hh) << c.n;
    EXPECT_EQ(f.mm, c.mm) << c.n;
    EXPECT_EQ(f.ss, c.ss) << c.n;
    EXPECT_EQ(f.ff, c.ff) << c.n;
  }
}

TEST(LabelNumber, Parse) {
  const struct {
    const char* text;
    qint32 expected;
  } cases[] = {
      {"01:02:03:04", 1020304},
      {"10:00:00:05", 10000005},
      {"10:00:00;05", 10000005},  // the marks need not match the rate
      {"10;00;00:05", 10000005},
      {" 00:00:01:00", 100},
      {"00:00:01:00, text", 100},   // the leading number only
      {"00:00:01.12", 112},         // a period is a field mark too
      {"23:59:59:29.9", 99999999},  // so this is nine digits, held to eight
      {"", 0},
      {"abc", 0},
      {"TC 01:00:00:00", 0},
      // No sign and at most eight digits.
      {"-00:00:01:00", 0},
      {"-1", 0},
      {"12345678901", 99999999},
      {"123:45:67:89:01", 99999999},
      {"-12345678901", 0},
      {"1e300", 99999999},
  };
  for (const auto& c : cases) EXPECT_EQ(ns(c.text), c.expected) << c.text;
}

TEST(LabelNumber, Build) {
  const struct {
    qint32 hh, mm, ss, ff;
    qint32 expected;
  } cases[] = {
      {1, 2, 3, 4, 1020304},
      {0, 0, 0, 0, 0},
      {23, 59, 59, 29, 23595929},
      {99, 99, 99, 99, 99999999},
      // Wider fields shift the digits of the joined text.
      {1, 123, 0, 0, 11230000},
      {0, 0, 0, 100, 100},
      // No sign, and a joined text past the qint32 range saturates.
      {-5, 0, 0, 0, 0},
      {kInt32Min, kInt32Min, kInt32Min, kInt32Min, 0},
      {kInt32Max, 0, 0, 0, kInt32Max},
  };
  for (const auto& c : cases)
    EXPECT_EQ(timecode::buildLabelNumber(c.hh, c.mm, c.ss, c.ff), c.expected)
        << c.hh << " " << c.mm << " " << c.ss << " " << c.ff;
}

TEST(LabelNumber, FormatTimecode) {
  EXPECT_EQ(timecode::formatTimecode(1, 2, 3, 4, false), "01:02:03:04");
  EXPECT_EQ(timecode::formatTimecode(0, 0, 0, 0, false), "00:00:00:00");
  EXPECT_EQ(timecode::formatTimecode(23, 59, 59, 29, true), "23:59:59;29");
  EXPECT_EQ(timecode::formatTimecode(10, 0, 0, 5, true), "10:00:00;05");
  // Fields outside two digits take the general formatNumber road.
  EXPECT_EQ(timecode::formatTimecode(100, 0, 0, 0, false), "100:00:00:00");
  EXPECT_EQ(timecode::formatTimecode(0, 0, 0, -1, false), "00:00:00:-01");
}

TEST(CountOfLabel, NominalRates) {
  const struct {
    double rate;
    Case cases[9];
  } rows[] = {
      {24,
       {{"00:00:00:00", 0},
        {"00:00:01:00", 24},
        {"00:01:00:00", 1440},
        {"01:00:00:00", 86400},
        {"10:00:00:00", 864000},
        {"23:59:59:23", 2073599},
        {"24:00:00:00", 0},
        {"25:00:00:00", 86400}}},
      {25,
       {{"00:00:01:00", 25},
        {"00:01:00:00", 1500},
        {"10:00:00:00", 900000},
        {"23:59:59:24", 2159999},
        {"24:00:00:00", 0},
        {"25:00:00:00", 90000},
        {"00:75:00:00", 112500},  // minutes above 59 are counted
        {"00:00:01:25", 50},      // frames at the rate are counted as they stand
        {"00:00:02:00", 50}}},
      {50,
       {{"00:00:01:00", 50},
        {"00:01:00:00", 3000},
        {"10:00:00:00", 1800000},
        {"23:59:59:49", 4319999},
        {"24:00:00:00", 0},
        {"25:00:00:00", 180000}}},
      // 30 and 60 count their non-drop labels nominally.
      {30, {{"00:00:01:00", 30}, {"01:00:00:00", 108000}, {"23:59:59:29", 2591999}}},
      {60, {{"00:00:01:00", 60}, {"01:00:00:00", 216000}, {"23:59:59:59", 5183999}}},
  };
  for (const auto& row : rows)
    for (const Case& c : row.cases) {
      if (!c.label) continue;  // the rest of a shorter row
      EXPECT_EQ(timecode::countOfLabel(ns(c.label), at(row.rate)), c.expected)
          << row.rate << " " << c.label;
    }
}

TEST(CountOfLabel, DropFrameRates) {
  const struct {
    double rate;
    Case cases[12];
  } rows[] = {
      {29.97,
       {{"00:00:00;00", 0},
        {"00:00:59;28", 1798},
        {"00:01:00;00", 1800},  // a skipped label: the next label that exists
        {"00:01:00;01", 1800},
        {"00:10:00;01", 17983},  // minute ten skips nothing
        {"00:01:00;02", 1800},
        {"00:10:00;00", 17982},
        {"01:00:00;00", 6 * 17982},
        {"10:00:00;00", 10 * 6 * 17982},
        {"23:59:59;29", 2589407},
        {"24:00:00;00", 0},
        {"25:00:00;00", 6 * 17982}}},
      {59.94,
       {{"00:00:59;59", 3599},
        {"00:01:00;04", 3600},
        {"00:10:00;00", 35964},
        {"00:01:00;00", 3600},
        {"00:01:00;03", 3600},
        {"00:10:00;03", 35967},
        {"01:00:00;00", 215784},
        {"10:00:00;00", 2157840},
        {"23:59:59;59", 5178815},
        {"24:00:00;00", 0},
        {"25:00:00;00", 215784}}},
  };
  for (const auto& row : rows)
    for (const Case& c : row.cases) {
      if (!c.label) continue;  // the rest of a shorter row
      EXPECT_EQ(timecode::countOfLabel(ns(c.label), at(row.rate)), c.expected)
          << row.rate << " " << c.label;
    }
}

TEST(CountOfLabel, RealTimeAt2398) {
  const Case cases[] = {
      {"00:00:00:23", 23},
      {"00:00:01:00", 23},  // 23.976 cut to its whole part
      {"00:01:00:00", 1438},
      {"01:00:00:00", 86313},  // whole part of 3600 x 23.976
      // 625 s x 23.976 is whole: counted in a double it fell just below.
      {"00:10:25:00", 14985},
      {"00:10:24:23", 14984},
      {"23:59:35:00", 2070927},
      {"24:00:00:00", 0},
      {"23:59:59:23", 2071525},
  };
  for (const Case& c : cases)
    EXPECT_EQ(timecode::countOfLabel(ns(c.label), FrameRate::Ntsc2398), c.expected) << c.label;
}

// The label of a frame number at 29.97 and 59.94, as a label number.
qint32 dropFrameLabel(std::uint64_t frame, FrameRate rate) {
  return timecode::buildLabelNumber(timecode::labelOfCount(frame, rate));
}

TEST(DropFrameLabelling, LabelOfAFrame) {
  const struct {
    double rate;
    std::uint64_t frame;
    const char* label;
  } cases[] = {
      {29.97, 0, "00:00:00;00"},         {29.97, 1798, "00:00:59;28"},
      {29.97, 1799, "00:00:59;29"},      {29.97, 1800, "00:01:00;02"},
      {29.97, 17981, "00:09:59;29"},     {29.97, 17982, "00:10:00;00"},
      {29.97, 6 * 17982, "01:00:00;00"}, {29.97, 2589407, "23:59:59;29"},
      {29.97, 2589408, "00:00:00;00"},   {59.94, 2, "00:00:00;02"},
      {59.94, 3, "00:00:00;03"},         {59.94, 3599, "00:00:59;59"},
      {59.94, 3600, "00:01:00;04"},      {59.94, 35964, "00:10:00;00"},
      {59.94, 35966, "00:10:00;02"},     {59.94, 5178815, "23:59:59;59"},
      {59.94, 5178816, "00:00:00;00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dropFrameLabel(c.frame, at(c.rate)), ns(c.label)) << c.rate << " " << c.frame;
}

// Every frame of a day: labelled, the label is a valid drop-frame label,
// labels increase strictly, and counting the label gives the frame back.
void sweepDay(FrameRate rate) {
  const qint32 perSecond = rate.labelsPerSecond();
  const qint32 skipped = rate.skippedLabels();
  qint32 previous = -1;
  for (std::uint64_t frame = 0; frame <= rate.dayLimit(); ++frame) {
    const qint32 label = dropFrameLabel(frame, rate);
    const timecode::Fields f = timecode::splitLabelNumber(label);
    const bool valid = f.ff < perSecond && f.ss < 60 && f.mm < 60 &&
                       !(f.ss == 0 && f.mm % 10 != 0 && f.ff < skipped);
    const std::uint64_t back = timecode::countOfLabel(label, rate);
    if (!valid || label <= previous || back != frame) {
      ADD_FAILURE() << "frame " << frame << " label " << label << " back " << back << " previous "
                    << previous;
      return;
    }
    previous = label;
  }
  EXPECT_EQ(previous, 23595900 + perSecond - 1);         // 23:59:59;29 or ;59
  EXPECT_EQ(dropFrameLabel(rate.dayLength(), rate), 0);  // the next day starts again
}

TEST(DropFrameLabelling, EveryFrameOfADayAt2997) { sweepDay(FrameRate::Ntsc2997); }

TEST(DropFrameLabelling, EveryFrameOfADayAt5994) { sweepDay(FrameRate::Ntsc5994); }

TEST(DropFrameLabelling, LabelCountAtTheBlockStart) {
  // No correction in the first frames of a ten-minute block.
  for (qint64 n = 0; n < 4; ++n)
    EXPECT_EQ(timecode::dropFrameLabelCount(n, FrameRate::Ntsc5994), n);
  EXPECT_EQ(timecode::dropFrameLabelCount(1798, FrameRate::Ntsc2997), 1798);
  EXPECT_EQ(timecode::dropFrameLabelCount(1800, FrameRate::Ntsc2997), 1802);
  EXPECT_EQ(timecode::dropFrameLabelCount(3600, FrameRate::Ntsc5994), 3604);
  // A rate without drop-frame labels every frame as itself.
  EXPECT_EQ(timecode::dropFrameLabelCount(1800, FrameRate::Ntsc30), 1800);
}

// Whatever a qint32 holds, no count is negative and nothing overflows.
TEST(AnyArgument, NoNegativeCountsAndNoOverflow) {
  for (const FrameRate rate : FrameRate::all()) {
    for (qint32 n : {-1, -100, -10000005, kInt32Min})
      EXPECT_EQ(timecode::countOfLabel(n, rate), 0u) << rate.row() << " " << n;
    // The largest labels count within a day and a bit of labels.
    for (qint32 n : {99999999, kInt32Max})
      EXPECT_LT(timecode::countOfLabel(n, rate), 2 * rate.labelsPerDay()) << rate.row() << " " << n;
  }
  // The largest split (23:99:99:99) at 59.94 stays well inside 32 bits.
  EXPECT_EQ(timecode::countOfLabel(ns("23:99:99:99"), FrameRate::Ntsc5994),
            216000u * 23 + 3600 * 99 + 60 * 99 + 99 - 4 * (60 * 23 + 99 - (60 * 23 + 99) / 10));
  // Frame numbers past a day keep labelling; hours wrap.
  EXPECT_GE(dropFrameLabel(kInt32Max, FrameRate::Ntsc2997), 0);
  EXPECT_LE(dropFrameLabel(kInt32Max, FrameRate::Ntsc2997), 23595929);
  EXPECT_GE(dropFrameLabel(kInt32Max, FrameRate::Ntsc5994), 0);
  EXPECT_LE(dropFrameLabel(kInt32Max, FrameRate::Ntsc5994), 23595959);
  EXPECT_EQ(timecode::dropFrameLabelCount(-5, FrameRate::Ntsc2997), 0);
  EXPECT_GT(timecode::dropFrameLabelCount(std::numeric_limits<qint64>::max(), FrameRate::Ntsc2997),
            0);
  EXPECT_GT(timecode::dropFrameLabelCount(std::numeric_limits<qint64>::max(), FrameRate::Ntsc5994),
            0);
}

}  // namespace
