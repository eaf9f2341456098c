// The Convert operation on a list held in the list state.
#include "convert/convert_frame_rate.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <stdexcept>

#include "engine/model/module1.h"
#include "engine/reader/subtitle_fields_core.h"
#include "engine/reader/subtitle_line.h"
#include "framework/window.h"
#include "windows/main_window.h"
#include "support/list_state_owner.h"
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

class ConvertFrameRateTest : public testing::Test, protected ListStateOwner {
 protected:
  void SetUp() override {
    // The tape-offset box is the main window's; built first, so that its
    // choice of target row is overwritten below.
    Window1::instance(state());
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
  void TearDown() override { state().reset(); }

  static void tickOffsetBox(bool on) { Window1::instance(state())->CheckBox1->setChecked(on); }
};

TEST_F(ConvertFrameRateTest, ConvertsSubtitleLinesOnly) {
  Module1::ConvertFrameRate(state());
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

TEST_F(ConvertFrameRateTest, AddsTheOffsetOnlyWhileTheBoxIsChecked) {
  state().offset.storedFrames = 250;  // 00:00:10:00 at 25
  Module1::ConvertFrameRate(state());
  EXPECT_EQ(state().lines.resultInText[2], "10:00:00:00");

  tickOffsetBox(true);
  Module1::ConvertFrameRate(state());
  EXPECT_EQ(state().lines.resultInText[2], "10:00:10:00");
  EXPECT_EQ(state().lines.resultOutText[5], "00:00:12:00");

  // A second run starts again from the read counts.
  tickOffsetBox(false);
  Module1::ConvertFrameRate(state());
  EXPECT_EQ(state().lines.resultInText[2], "10:00:00:00");

  // Without a main window there is no box to read: no offset.
  tickOffsetBox(true);
  fw::Window::discardAll();
  Module1::ConvertFrameRate(state());
  EXPECT_EQ(state().lines.resultOutText[5], "00:00:02:00");
}

TEST_F(ConvertFrameRateTest, ListWithoutSubtitleLinesKeepsEverything) {
  loadList(state(), {"// nothing", "$TapeOffset = TRUE"}, 25.0);
  state().settings.targetRate = rateOf(24.0);
  Module1::ConvertFrameRate(state());
  EXPECT_EQ(state().lines.resultInText, QList<QString>(2, kUntouched));
  EXPECT_EQ(state().lines.resultOutCount, (QList<std::uint64_t>{kStale, kStale}));
}

TEST_F(ConvertFrameRateTest, LastLineIndexBoundsThePass) {
  loadList(state(), {"00:00:01:00,00:00:02:00,a", "00:00:03:00,00:00:04:00,b"}, 25.0);
  state().settings.targetRate = rateOf(25.0);
  state().lastLineIndex = 0;
  Module1::ConvertFrameRate(state());
  EXPECT_EQ(state().lines.resultInText, (QList<QString>{"00:00:01:00", kUntouched}));
}

TEST_F(ConvertFrameRateTest, IndexPastTheArraysThrows) {
  state().lastLineIndex = 6;
  EXPECT_THROW(Module1::ConvertFrameRate(state()), std::out_of_range);
  EXPECT_EQ(state().lines.resultInCount[5], 24u);  // lines before the fault keep their results
}

}  // namespace
