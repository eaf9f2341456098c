// The Convert operation on a list held in Module1.
#include "convert/convert_frame_rate.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <stdexcept>

#include "engine/model/module1.h"
#include "engine/reader/subtitle_fields_core.h"
#include "engine/reader/subtitle_line.h"
#include "framework/window.h"
#include "mainwindow/window1.h"
#include "support/loaded_list.h"
#include "support/rate_of.h"

namespace {

using testsupport::kUntouched;
constexpr std::uint64_t kStale = 777;

// The list as the reader leaves it, result counts of every line set to a
// marker so that untouched elements show.
void loadList(const QStringList& lines, double sourceRate) {
  testsupport::loadList(lines, sourceRate, kStale);
}

class ConvertFrameRateTest : public testing::Test {
 protected:
  void SetUp() override {
    // The tape-offset box is the main window's; built first, so that its
    // choice of target row is overwritten below.
    Window1::instance();
    loadList({"// converted by hand", "$TapeOffset = 00:00:10:00", "10:00:00:00,10:00:02:00,Hallo",
              "", "12 monkeys", "00:00:01:00,00:00:02:00,Welt"},
             25.0);
    // A line that only begins with two digits is converted from whatever
    // counts it holds.
    listState().lines.inCount[4] = 0;
    listState().lines.outCount[4] = 0;
    listState().settings.targetRate = rateOf(24.0);
  }
  void TearDown() override { listState().reset(); }

  static void tickOffsetBox(bool on) { Window1::instance()->CheckBox1->setChecked(on); }
};

TEST_F(ConvertFrameRateTest, ConvertsSubtitleLinesOnly) {
  Module1::ConvertFrameRate();
  const QList<QString> in = {kUntouched, kUntouched,    "10:00:00:00",
                             kUntouched, "00:00:00:00", "00:00:01:00"};
  const QList<QString> out = {kUntouched, kUntouched,    "10:00:02:00",
                              kUntouched, "00:00:00:00", "00:00:02:00"};
  EXPECT_EQ(listState().lines.resultInText, in);
  EXPECT_EQ(listState().lines.resultOutText, out);
  EXPECT_EQ(listState().lines.resultInCount,
            (QList<std::uint64_t>{kStale, kStale, 864000, kStale, 0, 24}));
  EXPECT_EQ(listState().lines.resultOutCount,
            (QList<std::uint64_t>{kStale, kStale, 864048, kStale, 0, 48}));
}

TEST_F(ConvertFrameRateTest, AddsTheOffsetOnlyWhileTheBoxIsChecked) {
  listState().offset.storedFrames = 250;  // 00:00:10:00 at 25
  Module1::ConvertFrameRate();
  EXPECT_EQ(listState().lines.resultInText[2], "10:00:00:00");

  tickOffsetBox(true);
  Module1::ConvertFrameRate();
  EXPECT_EQ(listState().lines.resultInText[2], "10:00:10:00");
  EXPECT_EQ(listState().lines.resultOutText[5], "00:00:12:00");

  // A second run starts again from the read counts.
  tickOffsetBox(false);
  Module1::ConvertFrameRate();
  EXPECT_EQ(listState().lines.resultInText[2], "10:00:00:00");

  // Without a main window there is no box to read: no offset.
  tickOffsetBox(true);
  fw::Window::discardAll();
  Module1::ConvertFrameRate();
  EXPECT_EQ(listState().lines.resultOutText[5], "00:00:02:00");
}

TEST_F(ConvertFrameRateTest, ListWithoutSubtitleLinesKeepsEverything) {
  loadList({"// nothing", "$TapeOffset = TRUE"}, 25.0);
  listState().settings.targetRate = rateOf(24.0);
  Module1::ConvertFrameRate();
  EXPECT_EQ(listState().lines.resultInText, QList<QString>(2, kUntouched));
  EXPECT_EQ(listState().lines.resultOutCount, (QList<std::uint64_t>{kStale, kStale}));
}

TEST_F(ConvertFrameRateTest, LastLineIndexBoundsThePass) {
  loadList({"00:00:01:00,00:00:02:00,a", "00:00:03:00,00:00:04:00,b"}, 25.0);
  listState().settings.targetRate = rateOf(25.0);
  listState().lastLineIndex = 0;
  Module1::ConvertFrameRate();
  EXPECT_EQ(listState().lines.resultInText, (QList<QString>{"00:00:01:00", kUntouched}));
}

TEST_F(ConvertFrameRateTest, IndexPastTheArraysThrows) {
  listState().lastLineIndex = 6;
  EXPECT_THROW(Module1::ConvertFrameRate(), std::out_of_range);
  EXPECT_EQ(listState().lines.resultInCount[5], 24u);  // lines before the fault keep their results
}

}  // namespace
