// The eight frame rates: made from a popup row or a decimal value and
// refused otherwise, and what each rate decides.
#include "engine/rates/frame_rate.h"

#include <gtest/gtest.h>

namespace {

using rates::FrameRate;

TEST(FrameRate, EachRowHoldsWhatItsRateDecides) {
  const struct {
    double decimal;
    const char* caption;
    const char* tag;
    int labelsPerSecond;
    int skipped;
    std::uint64_t dayLimit;
    std::uint64_t num, den;
  } rows[] = {
      {23.98, "23.98", "NTSC2398", 24, 0, 2071525, 24, 1},
      {24, "24", "Film24", 24, 0, 2073599, 24, 1},
      {25, "25", "PAL25", 25, 0, 2159999, 25, 1},
      {29.97, "29.97 (DF)", "NTSC2997", 30, 2, 2589407, 30000, 1001},
      {30, "30 (NDF)", "NTSC30", 30, 0, 2591999, 30000, 1001},
      {50, "50", "PAL50", 50, 0, 4319999, 50, 1},
      {59.94, "59.94 (DF)", "NTSC5994", 60, 4, 5178815, 60000, 1001},
      {60, "60 (NDF)", "NTSC60", 60, 0, 5183999, 60000, 1001},
  };
  ASSERT_EQ(std::size(rows), std::size_t(FrameRate::kRowCount));
  for (int row = 0; row < FrameRate::kRowCount; ++row) {
    SCOPED_TRACE(row);
    const auto& r = rows[row];
    const std::optional<FrameRate> rate = FrameRate::fromRow(row);
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->row(), row);
    EXPECT_EQ(FrameRate::all()[row], *rate);
    EXPECT_EQ(rate->decimalValue(), r.decimal);
    EXPECT_EQ(rate->caption(), QLatin1String(r.caption));
    EXPECT_EQ(rate->tag(), QLatin1String(r.tag));
    EXPECT_EQ(rate->labelsPerSecond(), r.labelsPerSecond);
    EXPECT_EQ(rate->largestFrame(), r.labelsPerSecond - 1);
    EXPECT_EQ(rate->skippedLabels(), r.skipped);
    EXPECT_EQ(rate->isDropFrame(), r.skipped > 0);
    EXPECT_EQ(rate->is2398(), row == 0);
    EXPECT_EQ(rate->dayLimit(), r.dayLimit);
    EXPECT_EQ(rate->dayLength(), r.dayLimit + 1);
    EXPECT_EQ(rate->framesPerSecond().num, r.num);
    EXPECT_EQ(rate->framesPerSecond().den, r.den);
  }
  EXPECT_EQ(FrameRate(FrameRate::Ntsc2398).decimalText(), QStringLiteral("23.98"));
  EXPECT_EQ(FrameRate(FrameRate::Ntsc5994).decimalText(), QStringLiteral("59.94"));
  EXPECT_EQ(FrameRate(FrameRate::Ntsc30).decimalText(), QStringLiteral("30"));
}

TEST(FrameRate, NoOtherRowMakesARate) {
  for (int row : {-1, 8, 100, std::numeric_limits<int>::min()})
    EXPECT_FALSE(FrameRate::fromRow(row)) << row;
}

TEST(FrameRate, EqualRatesAreTheSameRow) {
  EXPECT_EQ(FrameRate(), FrameRate(FrameRate::Pal25));  // the start rate
  EXPECT_NE(FrameRate(FrameRate::Ntsc2997), FrameRate(FrameRate::Ntsc30));
  EXPECT_NE(FrameRate(FrameRate::Ntsc2398), FrameRate(FrameRate::Film24));
}

}  // namespace
