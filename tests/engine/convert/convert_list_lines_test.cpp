// The Convert operation's passes over the list arrays: the worked counts and
// texts, whatever the texts held before.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/convert/conversion.h"
#include "engine/convert/conversion_steps.h"
#include "engine/timecode/timecode.h"

namespace {

using convert::ConversionSettings;

// Two subtitle lines around a comment and a tag, read at 25.
model::ListLines fourLines() {
  model::ListLines a;
  a.trimmed = {"10:00:00:00,10:00:02:00,Hello", "// comment", "$Tag",
               "00:59:59:24,01:00:00:00,World"};
  a.inCount = {900000, 7, 7, 89999};
  a.outCount = {900050, 7, 7, 90000};
  a.resultInCount = QList<std::uint64_t>(4, 0);
  a.resultOutCount = QList<std::uint64_t>(4, 0);
  a.resultInText = model::TextColumn(4);
  a.resultOutText = model::TextColumn(4);
  return a;
}

TEST(ConvertListLines, GivesTheWorkedCountsAndLabelsWhenConvertedAgain) {
  model::ListLines a = fourLines();
  // A text shared with someone else must not change under them.
  const QString shared = QStringLiteral("99:99:99:99");
  a.resultInText.set(0, shared);
  // Lines 0 and 3 of the list at 25 (10:00:00:00, 10:00:02:00, 00:59:59:24,
  // 01:00:00:00), worked by hand: 29.97 is floor(seconds x 30000 / 1001) with
  // drop-frame labels (10 h = 1078920 frames, 1 h = 107892); 30 and 60 are
  // the same frames (30000 / 1001 and 60000 / 1001 a second) labelled
  // non-drop at 30 and 60 labels a second (36000 s x 60000 / 1001 =
  // 2157842.16 frames = 09:59:24:02); 23.98 counts 24 a second and labels
  // the count at 23.976 a second (864000 / 23.976 s = 10:00:36 and 0.024 s,
  // frame 1).
  struct Row {
    rates::FrameRate to;
    std::uint64_t in0, out0, in3, out3;
    const char *tcIn0, *tcOut0, *tcIn3, *tcOut3;
  };
  const Row rows[] = {
      {rates::FrameRate::Ntsc2997, 1078921, 1078981, 107890, 107892, "10:00:00;01", "10:00:02;01",
       "00:59:59;28", "01:00:00;00"},
      {rates::FrameRate::Ntsc30, 1078921, 1078981, 107890, 107892, "09:59:24:01", "09:59:26:01",
       "00:59:56:10", "00:59:56:12"},
      {rates::FrameRate::Ntsc60, 2157842, 2157962, 215781, 215784, "09:59:24:02", "09:59:26:02",
       "00:59:56:21", "00:59:56:24"},
      {rates::FrameRate::Ntsc2398, 864000, 864048, 86399, 86400, "10:00:36:01", "10:00:38:01",
       "01:00:03:14", "01:00:03:15"},
      {rates::FrameRate::Pal25, 900000, 900050, 89999, 90000, "10:00:00:00", "10:00:02:00",
       "00:59:59:24", "01:00:00:00"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.to.row());
    convert::convertListLines(a, 3, ConversionSettings{rates::FrameRate::Pal25, r.to, false, 0});
    EXPECT_EQ(a.resultInCount[0], r.in0);
    EXPECT_EQ(a.resultOutCount[0], r.out0);
    EXPECT_EQ(a.resultInCount[3], r.in3);
    EXPECT_EQ(a.resultOutCount[3], r.out3);
    EXPECT_EQ(a.resultInText[0], QLatin1String(r.tcIn0));
    EXPECT_EQ(a.resultOutText[0], QLatin1String(r.tcOut0));
    EXPECT_EQ(a.resultInText[3], QLatin1String(r.tcIn3));
    EXPECT_EQ(a.resultOutText[3], QLatin1String(r.tcOut3));
    // Lines that are no subtitle lines keep what they had.
    EXPECT_EQ(a.resultInCount[1], 0u);
    EXPECT_TRUE(a.resultInText[2].isNull());
  }
  EXPECT_EQ(shared, QStringLiteral("99:99:99:99"));
}

TEST(ConvertListLines, AShortArrayThrowsAfterTheLinesBefore) {
  model::ListLines a = fourLines();
  a.inCount.resize(3);
  EXPECT_THROW(
      convert::convertListLines(
          a, 3, ConversionSettings{rates::FrameRate::Pal25, rates::FrameRate::Pal50, false, 0}),
      std::out_of_range);
  EXPECT_EQ(a.resultInCount[0], 1800000u);
}

TEST(ConvertListLines, ColumnsSharedWithACopyAreReadInPlaceAndTheCopyKeepsItsResults) {
  // The writer and the fuzz targets hold copies of the lines; a pass must not
  // copy the columns it only reads (a long list's are some 100 MB), and the
  // columns it writes must change for the lines passed only.
  model::ListLines a = fourLines();
  a.inLabelNumber = {0, 0, 0, 0};
  a.outLabelNumber = {0, 0, 0, 0};
  const model::ListLines copy = a;
  convert::convertListLines(
      a, 3, ConversionSettings{rates::FrameRate::Pal25, rates::FrameRate::Pal50, false, 0});
  EXPECT_EQ(a.inCount.constData(), copy.inCount.constData());
  EXPECT_EQ(a.outCount.constData(), copy.outCount.constData());
  EXPECT_EQ(a.inLabelNumber.constData(), copy.inLabelNumber.constData());
  EXPECT_EQ(a.outLabelNumber.constData(), copy.outLabelNumber.constData());
  EXPECT_EQ(a.trimmed.elementRoom().begin, copy.trimmed.elementRoom().begin);
  EXPECT_EQ(a.resultInCount[0], 1800000u);
  EXPECT_EQ(a.resultInText[0], QStringLiteral("10:00:00:00"));
  EXPECT_EQ(copy.resultInCount[0], 0u);
  EXPECT_TRUE(copy.resultInText[0].isNull());
}

TEST(ConvertListLines, RescaleIsExactOnBothSidesOfThe64BitProduct) {
  const convert::Ratio r{30000, 25 * 1001};  // 25 to 29.97, not reduced
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  // floor(n x 30000 / 25025), worked with exact integers outside the program;
  // 614891469123651 is the largest count whose product fits in 64 bits.
  const struct {
    std::uint64_t n, want;
  } cases[] = {
      {0, 0},
      {1, 1},
      {614891469123650u, 737132630318061u},
      {614891469123651u, 737132630318063u},
      {614891469123652u, 737132630318064u},
      {9223372036854775807u, 11056989454770960008u},
      {kMax, kMax},  // saturates
  };
  for (const auto& c : cases) EXPECT_EQ(convert::rescale(c.n, r), c.want) << c.n;
}

}  // namespace
