// The label printed for a count at each of the eight rates.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "engine/model/text_column.h"
#include "engine/rates/frame_rate.h"
#include "engine/timecode/timecode.h"
#include "support/label_text.h"
#include "support/rate_of.h"

using rates::FrameRate;
using support::labelText;
using timecode::labelOfCount;

namespace {

// The rate of a decimal value the tables name.
FrameRate at(double decimal) { return rateOf(decimal); }

struct RowCase {
  double rate;
  std::uint64_t count;
  const char* text;
};

constexpr std::uint64_t kBlock2997 = 17982;
constexpr std::uint64_t kBlock5994 = 35964;

// Counts and texts per row.
const RowCase kRowCases[] = {
    // 24
    {24, 0, "00:00:00:00"},
    {24, 86400, "01:00:00:00"},
    {24, 86399, "00:59:59:23"},
    {24, 2073599, "23:59:59:23"},
    {24, 2073600, "00:00:00:00"},
    // 25
    {25, 0, "00:00:00:00"},
    {25, 90000, "01:00:00:00"},
    {25, 89999, "00:59:59:24"},
    {25, 2159999, "23:59:59:24"},
    {25, 2160000, "00:00:00:00"},
    {25, 2160000 + 90000, "01:00:00:00"},
    {25, 5 * 60 * 25 + 5 * 25 + 3, "00:05:05:03"},
    // 50
    {50, 0, "00:00:00:00"},
    {50, 180000, "01:00:00:00"},
    {50, 4319999, "23:59:59:49"},
    {50, 4320000, "00:00:00:00"},
    {50, 4320050, "00:00:01:00"},
    // 29.97
    {29.97, 0, "00:00:00;00"},
    {29.97, 1799, "00:00:59;29"},
    {29.97, 1800, "00:01:00;02"},
    {29.97, 1801, "00:01:00;03"},
    {29.97, 3597, "00:01:59;29"},
    {29.97, 3598, "00:02:00;02"},
    {29.97, kBlock2997 - 1, "00:09:59;29"},
    {29.97, kBlock2997, "00:10:00;00"},
    {29.97, kBlock2997 + 1, "00:10:00;01"},
    {29.97, kBlock2997 + 2, "00:10:00;02"},
    {29.97, kBlock2997 + 1800, "00:11:00;02"},
    {29.97, 6 * kBlock2997, "01:00:00;00"},
    {29.97, 2589407, "23:59:59;29"},
    {29.97, 2589408, "00:00:00;00"},
    // 59.94
    {59.94, 2, "00:00:00;02"},
    {59.94, 3, "00:00:00;03"},
    {59.94, 3599, "00:00:59;59"},
    {59.94, 3600, "00:01:00;04"},
    {59.94, 7196, "00:02:00;04"},
    {59.94, kBlock5994 - 1, "00:09:59;59"},
    {59.94, kBlock5994, "00:10:00;00"},
    {59.94, kBlock5994 + 2, "00:10:00;02"},
    {59.94, kBlock5994 + 3, "00:10:00;03"},
    {59.94, kBlock5994 + 4, "00:10:00;04"},
    {59.94, kBlock5994 + 3600, "00:11:00;04"},
    {59.94, 6 * kBlock5994, "01:00:00;00"},
    {59.94, 5178815, "23:59:59;59"},
    {59.94, 5178816, "00:00:00;00"},
    // 30 and 60: frames at 29.97 and 59.94, labelled non-drop.
    {30, 0, "00:00:00:00"},
    {30, 1799, "00:00:59:29"},
    {30, 1800, "00:01:00:00"},
    {30, 1801, "00:01:00:01"},
    {30, 18000, "00:10:00:00"},
    {30, 90000, "00:50:00:00"},
    {30, 107892, "00:59:56:12"},  // 25 to 30 of 01:00:00:00
    {30, 108000, "01:00:00:00"},
    {30, 2591999, "23:59:59:29"},
    {30, 2592000, "00:00:00:00"},
    {60, 3599, "00:00:59:59"},
    {60, 3600, "00:01:00:00"},
    {60, 3601, "00:01:00:01"},
    {60, 36000, "00:10:00:00"},
    {60, 215784, "00:59:56:24"},  // 25 to 60 of 01:00:00:00
    {60, 216000, "01:00:00:00"},
    {60, 5183999, "23:59:59:59"},
    {60, 5184000, "00:00:00:00"},
};

TEST(LabelOfCount, RowsPrintTheirExamples) {
  model::TextColumn column;
  column.resize(1);
  for (const RowCase& c : kRowCases) {
    const timecode::Label t = labelOfCount(c.count, at(c.rate));
    const QString text = labelText(c.count, at(c.rate));
    EXPECT_EQ(text.toStdString(), c.text) << "rate " << c.rate << " count " << c.count;
    const QString fromFields = QStringLiteral("%1:%2:%3%4%5")
                                   .arg(t.hh, 2, 10, QChar(u'0'))
                                   .arg(t.mm, 2, 10, QChar(u'0'))
                                   .arg(t.ss, 2, 10, QChar(u'0'))
                                   .arg(QString(t.dropFrame ? u';' : u':'))
                                   .arg(t.ff, 2, 10, QChar(u'0'));
    EXPECT_EQ(text, fromFields);
    // Written into a column of texts, the same text.
    timecode::writeLabelText(column, 0, c.count, at(c.rate));
    EXPECT_EQ(column.view(0), text);
  }
}

struct Row2398Case {
  std::uint64_t count;
  const char* text;
};

// The 23.98 row prints the label that the list reader reads back as the
// count, the later one where two labels share a count. Dividing the count by
// 23.976 instead gave 00:00:01:23 for both 46 and 47, and dividing by
// 24000/1001 gave 00:20:50:23 for 29994, which read back two frames early.
const Row2398Case kRow2398Cases[] = {
    {0, "00:00:00:00"},       {22, "00:00:00:22"},
    {23, "00:00:01:00"},  // 00:00:00:23 and 00:00:01:00 both count 23
    {46, "00:00:01:23"},      {47, "00:00:02:00"},
    {48, "00:00:02:01"},      {2997, "00:02:05:00"},
    {29994, "00:20:51:01"},   {23976, "00:16:40:00"},
    {24000, "00:16:41:01"},   {86313, "01:00:00:00"},    // 01:00:00:00 as the reader counts it
    {86400, "01:00:03:15"},   {2071525, "23:59:59:23"},  // the last count of the day
    {2071526, "00:00:00:00"},                            // 24:00:00:00: the hours wrap
    {2071527, "00:00:00:01"}, {2073599, "00:01:26:12"},  // 23:59:59:23 at 24, past a 23.98 day
    {14984, "00:10:24:23"},   {14985, "00:10:25:00"},    // 625 s x 23.976 is whole
    {15008, "00:10:26:00"},   {2070927, "23:59:35:00"},  // 00:10:25:23 shares 15008
};

TEST(LabelOfCount, Row2398PrintsTheLabelThatReadsBackAsTheCount) {
  for (const Row2398Case& c : kRow2398Cases)
    EXPECT_EQ(labelText(c.count, FrameRate::Ntsc2398).toStdString(), c.text) << "count " << c.count;
}

// Over every count of a 23.98 day: the label printed reads back as the
// count, and the labels strictly rise.
TEST(LabelOfCount, Row2398EveryCountOfADayReadsBackAndRises) {
  qint64 last = -1;
  for (std::uint64_t n = 0; n < 2071526; ++n) {
    const timecode::Label f = labelOfCount(n, FrameRate::Ntsc2398);
    const qint32 labelNumber = timecode::buildLabelNumber(f);
    if (f.ff < 0 || f.ff > 23 || f.ss > 59 || f.mm > 59 || f.hh > 23)
      FAIL() << n << " gives an invalid label " << labelNumber;
    if (timecode::countOfLabel(labelNumber, FrameRate::Ntsc2398) != n)
      FAIL() << n << " prints " << labelNumber << ", which reads back as "
             << timecode::countOfLabel(labelNumber, FrameRate::Ntsc2398);
    const qint64 labels = qint64(f.hh) * 86400 + f.mm * 1440 + f.ss * 24 + f.ff;
    if (labels <= last) FAIL() << n << " prints " << labelNumber << ", not after the label before";
    last = labels;
  }
}

// Every label of a 23.98 day counts as its seconds at 23.976 frames a
// second, cut, plus its frames, worked here by adding 23.976 a second in
// thousandths; and the label printed for that count is the label itself, or
// the next second's first where the two share the count.
TEST(LabelOfCount, Row2398EveryLabelOfADayCountsExactlyAndPrintsBack) {
  int failures = 0;
  std::uint64_t thousandths = 0;  // the start of the second, 23976 a second
  for (qint32 second = 0; second < 86400; ++second, thousandths += 23976) {
    const std::uint64_t start = thousandths / 1000;
    const std::uint64_t nextStart = (thousandths + 23976) / 1000;
    for (qint32 ff = 0; ff < 24; ++ff) {
      const qint32 labelNumber =
          timecode::buildLabelNumber(second / 3600, second / 60 % 60, second % 60, ff);
      const std::uint64_t count = timecode::countOfLabel(labelNumber, FrameRate::Ntsc2398);
      const bool shared = ff == 23 && start + 23 == nextStart;
      const qint32 printed =
          shared ? timecode::buildLabelNumber((second + 1) / 3600 % 24, (second + 1) / 60 % 60,
                                              (second + 1) % 60, 0)
                 : labelNumber;
      const qint32 got = timecode::buildLabelNumber(labelOfCount(start + ff, FrameRate::Ntsc2398));
      if ((count != start + ff || got != printed) && ++failures <= 5)
        ADD_FAILURE() << labelNumber << " counts " << count << ", not " << start + ff
                      << "; that count prints " << got << ", not " << printed;
    }
  }
  EXPECT_EQ(failures, 0);
}

// Counts no list gives still format without overflow or trap, each field in
// its range.
TEST(LabelOfCount, AnyCountGivesElevenCharacters) {
  const std::uint64_t counts[] = {
      ~0ULL,      ~0ULL - 1,         1ULL << 63,        (1ULL << 63) - 1,
      1ULL << 53, (1ULL << 32) + 17, 0x7fffffffULL * 60};
  for (const FrameRate rate : FrameRate::all())
    for (std::uint64_t n : counts) {
      const timecode::Label t = labelOfCount(n, rate);
      EXPECT_EQ(labelText(t).size(), 11);
      EXPECT_TRUE(t.hh >= 0 && t.hh < 24 && t.mm >= 0 && t.mm < 60 && t.ss >= 0 && t.ss < 60 &&
                  t.ff >= 0 && t.ff < rate.labelsPerSecond())
          << rate.row() << " " << n;
    }
}

struct SweepRow {
  double rate;
  double countsPerSecond;
  std::uint64_t counts;  // counts below 24 hours of printed time
  qint32 perSecond;      // frames field stays below this
  qint32 dropped;        // labels skipped at a minute not divisible by ten
};

// Over a day every row prints rising (or equal) valid labels. Every count of
// the first ten minutes and around every minute start is looked at, every 29th
// elsewhere; fields only, no text per count.
TEST(LabelOfCount, EveryRowRisesOverADayWithValidLabels) {
  const SweepRow rows[] = {
      {23.98, 23.976, 2071526, 24, 0},         {24, 24, 2073600, 24, 0}, {25, 25, 2160000, 25, 0},
      {29.97, 30000.0 / 1001, 2589408, 30, 2}, {30, 30, 2592000, 30, 0}, {50, 50, 4320000, 50, 0},
      {59.94, 60000.0 / 1001, 5178816, 60, 4}, {60, 60, 5184000, 60, 0},
  };
  for (const SweepRow& row : rows) {
    SCOPED_TRACE(row.rate);
    const double minute = 60 * row.countsPerSecond;
    const double window = 2 * row.countsPerSecond;
    std::tuple<qint32, qint32, qint32, qint32> last{0, 0, 0, 0};
    std::uint64_t n = 0;
    while (n < row.counts) {
      const timecode::Label f = labelOfCount(n, at(row.rate));
      const std::tuple<qint32, qint32, qint32, qint32> now{f.hh, f.mm, f.ss, f.ff};
      if (now < last) FAIL() << "count " << n << " runs backwards";
      if (f.ff < 0 || f.ff >= row.perSecond || f.ss < 0 || f.ss > 59 || f.mm < 0 || f.mm > 59 ||
          f.hh < 0 || f.hh > 23)
        FAIL() << "count " << n << " gives an invalid label";
      if (row.dropped && f.mm % 10 != 0 && f.ss == 0 && f.ff < row.dropped)
        FAIL() << "count " << n << " gives a dropped label";
      last = now;
      const double x = double(n);
      const double fromMinute = x - std::round(x / minute) * minute;
      const bool dense = x < 10 * minute || std::abs(fromMinute) < window;
      n += dense ? 1 : 29;
    }
    EXPECT_EQ(std::get<0>(last), 23);
  }
}

// Every frame of a day gets its own drop-frame label, and reading the label
// back gives the frame.
TEST(LabelOfCount, DropFrameRowsReadBackEveryFrameOfADay) {
  for (const FrameRate rate : {FrameRate::Ntsc2997, FrameRate::Ntsc5994})
    for (std::uint64_t n = 0; n < rate.dayLength(); ++n)
      if (timecode::countOfLabel(timecode::buildLabelNumber(labelOfCount(n, rate)), rate) != n)
        FAIL() << rate.row() << " " << n;
}

// A day more gives the same label in every row but 23.98.
// Counts on both sides of 2^32 frames, worked with whole numbers: below it
// the fields come from integer quotients; above it they must not differ.
TEST(LabelOfCount, WholeRatesAroundTwoToTheThirtySecondFrames) {
  const std::tuple<double, const char*, const char*> rows[] = {{24, "06:16:10:15", "06:16:10:16"},
                                                               {25, "09:51:31:20", "09:51:31:21"},
                                                               {30, "00:12:56:15", "00:12:56:16"},
                                                               {50, "04:55:45:45", "04:55:45:46"},
                                                               {60, "12:06:28:15", "12:06:28:16"}};
  for (const auto& [rate, below, at] : rows) {
    EXPECT_EQ(labelText(0xFFFFFFFFull, ::at(rate)).toStdString(), below) << rate;
    EXPECT_EQ(labelText(0x100000000ull, ::at(rate)).toStdString(), at) << rate;
  }
}

TEST(LabelOfCount, CountsPastADay) {
  for (std::uint64_t n : {0ULL, 1800ULL, 107892ULL, 2589407ULL}) {
    EXPECT_EQ(labelText(n + 2589408, at(29.97)), labelText(n, at(29.97)));
    EXPECT_EQ(labelText(2 * n + 5178816, at(59.94)), labelText(2 * n, at(59.94)));
    EXPECT_EQ(labelText(n + 2592000, at(30)), labelText(n, at(30)));
    EXPECT_EQ(labelText(2 * n + 5184000, at(60)), labelText(2 * n, at(60)));
  }
  EXPECT_EQ(labelText(25 * 108000, at(30)).toStdString(), "01:00:00:00");
}

}  // namespace
