// The convert command on a list held in a list state.
#include "commands/convert_list.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/state/list_state.h"
#include "support/loaded_list.h"
#include "support/rate_of.h"

namespace {

using testsupport::kUntouched;
constexpr std::uint64_t kStale = 777;

// The list as the reader leaves it, result counts of every line set to a
// marker so that untouched elements show.
void loadList(ListState& state, const QStringList& lines, double sourceRate) {
  testsupport::loadList(state, lines, sourceRate, kStale);
}

class ConvertListTest : public testing::Test {
 protected:
  void SetUp() override {
    loadList(state(),
             {"// converted by hand", "$TapeOffset = 00:00:10:00", "10:00:00:00,10:00:02:00,Hallo",
              "", "12 monkeys", "00:00:01:00,00:00:02:00,Welt"},
             25.0);
    // A line that only begins with two digits is converted from whatever
    // counts it holds.
    state().lines.inCount[4] = 0;
    state().lines.outCount[4] = 0;
    state().settings.targetRate = rateOf(24.0);
  }

  ListState& state() { return m_state; }
  // Convert with the tape offset applied or not.
  void convert(bool offsetApplied = false) {
    commands::convertList(m_state, commands::conversionSettings(m_state, offsetApplied));
  }

 private:
  ListState m_state;
};

TEST_F(ConvertListTest, ConvertsSubtitleLinesOnly) {
  convert();
  const QList<QString> in = {kUntouched, kUntouched,    "10:00:00:00",
                             kUntouched, "00:00:00:00", "00:00:01:00"};
  const QList<QString> out = {kUntouched, kUntouched,    "10:00:02:00",
                              kUntouched, "00:00:00:00", "00:00:02:00"};
  EXPECT_EQ(state().lines.resultInText, in);
  EXPECT_EQ(state().lines.resultOutText, out);
  EXPECT_EQ(state().lines.resultInCount,
            (QList<std::uint64_t>{kStale, kStale, 864000, kStale, 0, 24}));
  EXPECT_EQ(state().lines.resultOutCount,
            (QList<std::uint64_t>{kStale, kStale, 864048, kStale, 0, 48}));
}

TEST_F(ConvertListTest, AddsTheOffsetOnlyWhenItIsApplied) {
  state().offset.storedFrames = 250;  // 00:00:10:00 at 25
  convert();
  EXPECT_EQ(state().lines.resultInText[2], "10:00:00:00");

  convert(true);
  EXPECT_EQ(state().lines.resultInText[2], "10:00:10:00");
  EXPECT_EQ(state().lines.resultOutText[5], "00:00:12:00");

  // A second run starts again from the read counts.
  convert(false);
  EXPECT_EQ(state().lines.resultInText[2], "10:00:00:00");
  EXPECT_EQ(state().lines.resultOutText[5], "00:00:02:00");
}

TEST_F(ConvertListTest, ListWithoutSubtitleLinesKeepsEverything) {
  loadList(state(), {"// nothing", "$TapeOffset = TRUE"}, 25.0);
  state().settings.targetRate = rateOf(24.0);
  convert();
  EXPECT_EQ(state().lines.resultInText, QList<QString>(2, kUntouched));
  EXPECT_EQ(state().lines.resultOutCount, (QList<std::uint64_t>{kStale, kStale}));
}

TEST_F(ConvertListTest, LastLineIndexBoundsThePass) {
  loadList(state(), {"00:00:01:00,00:00:02:00,a", "00:00:03:00,00:00:04:00,b"}, 25.0);
  state().settings.targetRate = rateOf(25.0);
  state().lastLineIndex = 0;
  convert();
  EXPECT_EQ(state().lines.resultInText, (QList<QString>{"00:00:01:00", kUntouched}));
}

TEST_F(ConvertListTest, IndexPastTheArraysThrows) {
  state().lastLineIndex = 6;
  EXPECT_THROW(convert(), std::out_of_range);
  EXPECT_EQ(state().lines.resultInCount[5], 24u);  // lines before the fault keep their results
}

}  // namespace
