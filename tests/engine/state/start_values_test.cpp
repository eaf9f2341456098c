// The start values emptying the list and setting the start rates
// (what the windows show at start is checked with the application).
#include "engine/state/start_values.h"

#include <gtest/gtest.h>

#include "engine/rates/frame_rate.h"
#include "engine/state/list_state.h"
#include "engine/state/offset_limit.h"
#include "support/rate_of.h"

namespace {

using namespace liststate;

// Fixture giving each test its own ListState; gtest builds a new fixture for every TEST_F, so
// values set by one test never reach another.
class StartValues : public ::testing::Test {
 protected:
  ListState& state() { return m_state; }

 private:
  ListState m_state;
};

// Every list is filled first, so a list that setStartValues left alone would fail the emptiness
// checks below.
TEST_F(StartValues, StartValuesEmptyEveryLine) {
  state().lines.trimmed = {"a", "b"};
  for (auto* a : {&state().lines.output, &state().lines.subtitleText, &state().lines.resultInText,
                  &state().lines.resultOutText})
    *a = {"x"};
  state().lines.inLabelNumber = state().lines.outLabelNumber = {1, 2};
  state().lines.inCount = state().lines.outCount = state().lines.resultInCount =
      state().lines.resultOutCount = {3, 4, 5};

  setStartValues(state());

  EXPECT_TRUE(state().lines.trimmed.isEmpty());
  for (auto* a : {&state().lines.output, &state().lines.subtitleText, &state().lines.resultInText,
                  &state().lines.resultOutText})
    EXPECT_TRUE(a->isEmpty());
  EXPECT_TRUE(state().lines.inLabelNumber.isEmpty());
  EXPECT_TRUE(state().lines.outLabelNumber.isEmpty());
  for (auto* a : {&state().lines.inCount, &state().lines.outCount, &state().lines.resultInCount,
                  &state().lines.resultOutCount})
    EXPECT_TRUE(a->isEmpty());
}

TEST_F(StartValues, StartValuesSetTheStartTargetRate) {
  setStartValues(state());
  EXPECT_EQ(state().settings.targetRate, rates::FrameRate::Pal25);
  EXPECT_EQ(state().settings.targetRateTag, "PAL25");
}

// Each expected limit is the last count of a day at that rate, e.g. 25 × 86400 = 2160000 counts,
// minus one gives 2159999; at 23.98, 86400 × 23.976 = 2071526.4, cut to 2071526, minus one gives
// 2071525.
TEST_F(StartValues, SetOffsetDayLimitOfEveryRate) {
  const struct {
    double rate;
    std::uint64_t limit;
  } cases[] = {{23.98, 2071525}, {24.0, 2073599}, {25.0, 2159999},  {29.97, 2589407},
               {30.0, 2591999},  {50.0, 4319999}, {59.94, 5178815}, {60.0, 5183999}};
  for (const auto& c : cases) {
    // Resetting to 0 before each rate keeps the previous case's limit from passing this case.
    state().offset.dayLimit = 0;
    state().settings.sourceRate = rateOf(c.rate);
    setOffsetDayLimit(state());
    EXPECT_EQ(state().offset.dayLimit, c.limit) << c.rate;
  }
}

}  // namespace
