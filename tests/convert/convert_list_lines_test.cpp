// The Convert operation's passes over the list arrays: the same counts and
// texts as the single-count functions, whatever the texts held before.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "convert/conversion.h"
#include "convert/target_timecode.h"

namespace {

using convert::ConversionSettings;

// Four list lines: two subtitle lines around a comment and a tag, whose counts of 7 belong to no
// subtitle line. The results start at 0 and null, so anything left untouched shows.
struct Arrays {
  model::TextColumn readZeilen{"10:00:00:00,10:00:02:00,Hello", "// comment", "$Tag",
                               "00:59:59:24,01:00:00:00,World"};
  // At 25 frames a second, 900000 is 10:00:00:00 and 89999 is 00:59:59:24, one frame before the
  // hour.
  QList<std::uint64_t> readIn{900000, 7, 7, 89999};
  QList<std::uint64_t> readOut{900050, 7, 7, 90000};
  QList<std::uint64_t> outIn = QList<std::uint64_t>(4, 0);
  QList<std::uint64_t> outOut = QList<std::uint64_t>(4, 0);
  model::TextColumn outTcIn = model::TextColumn(4);
  model::TextColumn outTcOut = model::TextColumn(4);
  convert::ConversionArrays view() {
    return {readZeilen, readIn, readOut, outIn, outOut, outTcIn, outTcOut};
  }
};

TEST(ConvertListLines, MatchesTheSingleCountFunctionsWhenConvertedAgain) {
  Arrays a;
  // A text shared with someone else must not change under them.
  const QString shared = QStringLiteral("99:99:99:99");
  a.outTcIn.set(0, shared);
  // The same arrays are converted once per target, so each pass must overwrite what the one before
  // left, not add to it.
  for (const double to : {29.97, 23.98, 60.0, 25.0}) {
    const ConversionSettings s{25.0, to, false, 0};
    // Line index 3 is the last line, so the pass covers all four.
    convert::convertListLines(a.view(), 3, s);
    for (const int i : {0, 3}) {
      SCOPED_TRACE(testing::Message() << to << " line " << i);
      EXPECT_EQ(a.outIn[i], *convert::convertCount(a.readIn[i], s));
      EXPECT_EQ(a.outOut[i], *convert::convertCount(a.readOut[i], s));
      EXPECT_EQ(a.outTcIn[i],
                convert::targetTimecodeText(a.outIn[i], to, convert::kConvertDivisor2398));
      EXPECT_EQ(a.outTcOut[i],
                convert::targetTimecodeText(a.outOut[i], to, convert::kConvertDivisor2398));
    }
    // Lines that are no subtitle lines keep what they had.
    EXPECT_EQ(a.outIn[1], 0u);
    EXPECT_TRUE(a.outTcIn[2].isNull());
  }
  EXPECT_EQ(shared, QStringLiteral("99:99:99:99"));
}

TEST(ConvertListLines, NoRowLeavesEverythingAndAShortArrayThrowsAfterTheLinesBefore) {
  Arrays a;
  // 26 is no rate the program has a row for, so the pass changes nothing.
  convert::convertListLines(a.view(), 3, ConversionSettings{25.0, 26.0, false, 0});
  EXPECT_EQ(a.outIn[0], 0u);
  EXPECT_TRUE(a.outTcIn[0].isNull());

  a.readIn.resize(3);
  EXPECT_THROW(convert::convertListLines(a.view(), 3, ConversionSettings{25.0, 50.0, false, 0}),
               std::out_of_range);
  EXPECT_EQ(a.outIn[0], 1800000u);
}

TEST(ConvertListLines, RescaleIsExactOnBothSidesOfThe64BitProduct) {
  const convert::Ratio r{30000, 25 * 1001};  // 25 to 29.97, not reduced
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t edge = kMax / r.p;  // the largest count whose product fits
  for (const std::uint64_t n :
       {std::uint64_t{0}, std::uint64_t{1}, edge - 1, edge, edge + 1, kMax / 2, kMax}) {
    // The reference is worked in 128 bits and saturates at kMax, so counts above the edge check
    // the overflow path.
    const unsigned __int128 exact = static_cast<unsigned __int128>(n) * r.p / r.q;
    const std::uint64_t want = exact > kMax ? kMax : static_cast<std::uint64_t>(exact);
    EXPECT_EQ(convert::rescale(n, r), want) << n;
  }
}

}  // namespace
