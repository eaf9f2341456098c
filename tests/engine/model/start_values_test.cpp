// StartUp emptying the list and setting the tape offset's 24-hour limit
// (what the windows show at start is checked with the application).
#include <gtest/gtest.h>

#include "engine/model/module1.h"
#include "engine/model/offset_limit.h"
#include "engine/rates/frame_rate.h"
#include "support/rate_of.h"

namespace {

using namespace Module1;

// Each test starts and ends with the shared list state reset, so a rate or day limit set by one
// test cannot reach the next.
class StartValues : public ::testing::Test {
 protected:
  void SetUp() override { listState().reset(); }
  void TearDown() override { listState().reset(); }
};

TEST_F(StartValues, StartUpEmptiesEveryLine) {
  // Each column gets a different length (two, one, two and three lines), so the checks show
  // StartUp empties every one of them whatever its size.
  listState().lines.trimmed = {"a", "b"};
  for (auto* a : {&listState().lines.output, &listState().lines.subtitleText,
                  &listState().lines.resultInText, &listState().lines.resultOutText})
    *a = {"x"};
  listState().lines.inLabelNumber = listState().lines.outLabelNumber = {1, 2};
  listState().lines.inCount = listState().lines.outCount = listState().lines.resultInCount =
      listState().lines.resultOutCount = {3, 4, 5};

  StartUp(listState());

  // An upper bound of -1 means an empty array, the same state redim(a, -1) leaves.
  EXPECT_EQ(ubound(listState().lines.trimmed), -1);
  for (auto* a : {&listState().lines.output, &listState().lines.subtitleText,
                  &listState().lines.resultInText, &listState().lines.resultOutText})
    EXPECT_EQ(ubound(*a), -1);
  EXPECT_EQ(ubound(listState().lines.inLabelNumber), -1);
  EXPECT_EQ(ubound(listState().lines.outLabelNumber), -1);
  for (auto* a : {&listState().lines.inCount, &listState().lines.outCount,
                  &listState().lines.resultInCount, &listState().lines.resultOutCount})
    EXPECT_EQ(ubound(*a), -1);
}

TEST_F(StartValues, StartUpWithoutMainWindowSetsTheStartTargetRate) {
  StartUp(listState());
  EXPECT_EQ(listState().settings.targetRate, rates::FrameRate::Pal25);
  EXPECT_EQ(listState().settings.targetRateTag, "PAL25");
  // 2159999 is 25 x 86400 - 1, the last frame count of a day at 25.
  EXPECT_EQ(listState().offset.dayLimit, 2159999u);
}

TEST_F(StartValues, RedimKeepsElementsAndMinusOneEmpties) {
  QList<std::uint64_t> a;
  // redim takes the upper bound, not the size, so 2 gives three elements; growing to 4 keeps
  // element 1's 7 and zeroes the new ones.
  redim(a, 2);
  EXPECT_EQ(a, QList<std::uint64_t>({0, 0, 0}));
  a[1] = 7;
  redim(a, 4);
  EXPECT_EQ(a, QList<std::uint64_t>({0, 7, 0, 0, 0}));
  redim(a, -1);
  EXPECT_EQ(ubound(a), -1);
}

TEST_F(StartValues, CalculateMaxOffsetOfEveryRate) {
  const struct {
    double rate;
    std::uint64_t limit;
  } cases[] = {{23.98, 2071525}, {24.0, 2073599}, {25.0, 2159999},  {29.97, 2589407},
               {30.0, 2591999},  {50.0, 4319999}, {59.94, 5178815}, {60.0, 5183999}};
  for (const auto& c : cases) {
    // Zeroed first, so a passing check cannot come from the previous case's value.
    listState().offset.dayLimit = 0;
    listState().settings.sourceRate = rateOf(c.rate);
    CalculateMaxOffset(listState());
    EXPECT_EQ(listState().offset.dayLimit, c.limit) << c.rate;
  }
}

}  // namespace
