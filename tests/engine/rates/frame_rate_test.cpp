// The eight frame rates: made from a popup row and refused otherwise, and
// what each rate decides as the timecodes show it (the popups' captions are
// checked with the windows that show them).
#include "engine/rates/frame_rate.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/timecode/timecode.h"
#include "support/label_number_text.h"
#include "support/label_text.h"

namespace {

using rates::FrameRate;

TEST(FrameRate, EveryRowMakesItsRate) {
  for (int row = 0; row < FrameRate::kRowCount; ++row) {
    SCOPED_TRACE(row);
    const std::optional<FrameRate> rate = FrameRate::fromRow(row);
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->row(), row);
    EXPECT_EQ(FrameRate::all()[row], *rate);
  }
  EXPECT_EQ(FrameRate(FrameRate::Ntsc2398).decimalText(), QStringLiteral("23.98"));
  EXPECT_EQ(FrameRate(FrameRate::Ntsc5994).decimalText(), QStringLiteral("59.94"));
  EXPECT_EQ(FrameRate(FrameRate::Ntsc30).decimalText(), QStringLiteral("30"));
}

// What a rate decides, read off the labels of its counts: the labels a
// second (where count 29 falls), the drop-frame labels (';' and the labels
// skipped at minute one) and the day (its last count is 23:59:59 and the
// last frame, one count more is midnight again).
TEST(FrameRate, TheLabelsOfARateShowWhatItDecides) {
  const struct {
    FrameRate rate;
    const char* count29;    // label of count 29
    const char* minuteOne;  // label of the count of 00:01:00:00
    const char* lastOfDay;  // label of the last count of the day
    const char* midnight;   // label of one count more
  } rows[] = {
      {FrameRate::Ntsc2398, "00:00:01:06", "00:01:00:00", "23:59:59:23", "00:00:00:00"},
      {FrameRate::Film24, "00:00:01:05", "00:01:00:00", "23:59:59:23", "00:00:00:00"},
      {FrameRate::Pal25, "00:00:01:04", "00:01:00:00", "23:59:59:24", "00:00:00:00"},
      {FrameRate::Ntsc2997, "00:00:00;29", "00:01:00;02", "23:59:59;29", "00:00:00;00"},
      {FrameRate::Ntsc30, "00:00:00:29", "00:01:00:00", "23:59:59:29", "00:00:00:00"},
      {FrameRate::Pal50, "00:00:00:29", "00:01:00:00", "23:59:59:49", "00:00:00:00"},
      {FrameRate::Ntsc5994, "00:00:00;29", "00:01:00;04", "23:59:59;59", "00:00:00;00"},
      {FrameRate::Ntsc60, "00:00:00:29", "00:01:00:00", "23:59:59:59", "00:00:00:00"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.rate.decimalText().toStdString());
    EXPECT_EQ(support::labelText(29, r.rate), QLatin1String(r.count29));
    const std::uint64_t minute =
        timecode::countOfLabel(support::labelNumberOfText(QStringLiteral("00:01:00:00")), r.rate);
    EXPECT_EQ(support::labelText(minute, r.rate), QLatin1String(r.minuteOne));
    EXPECT_EQ(support::labelText(r.rate.dayLimit(), r.rate), QLatin1String(r.lastOfDay));
    EXPECT_EQ(support::labelText(r.rate.dayLength(), r.rate), QLatin1String(r.midnight));
  }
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
