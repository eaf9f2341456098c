// The conform: counts kept as read (plus the offset), relabelled at the
// target rate.
#include "commands/conform_list.h"

#include <gtest/gtest.h>

#include "commands/convert_list.h"
#include "engine/state/list_state.h"
#include "engine/timecode/timecode.h"
#include "support/conform_count.h"
#include "support/label_text.h"
#include "support/loaded_list.h"
#include "support/rate_of.h"

namespace {

struct ConformCase {
  double from, to;
  bool offsetApplied;
  std::uint64_t offset;
  std::uint64_t count;
  const char* text;
};

const ConformCase kConformCases[] = {
    {24, 25, false, 0, 86400, "00:57:36:00"},
    {25, 24, false, 0, 90000, "01:02:30:00"},
    {25, 29.97, false, 0, 90000, "00:50:03;00"},
    {25, 30, false, 0, 90000, "00:50:00:00"},
    {25, 60, false, 0, 90000, "00:25:00:00"},
    {30, 30, false, 0, 108000, "01:00:00:00"},
    {30, 30, false, 0, 60 * 30 + 4, "00:01:00:04"},
    {60, 60, false, 0, 216000, "01:00:00:00"},
    {24, 23.98, false, 0, 86400, "01:00:03:15"},
    // The conform prints the 23.98 label that reads back as the count, as the
    // conversion does (its divisor once gave 00:02:04:23 here).
    {24, 23.98, false, 0, 2997, "00:02:05:00"},
    // Read back two frames early once (00:20:50:23).
    {24, 23.98, false, 0, 29994, "00:20:51:01"},
    // Identities.
    {24, 24, false, 0, 86400, "01:00:00:00"},
    {25, 25, false, 0, 90000, "01:00:00:00"},
    {50, 50, false, 0, 4319999, "23:59:59:49"},
    {29.97, 29.97, false, 0, 6 * 17982, "01:00:00;00"},
    {59.94, 59.94, false, 0, 35964 + 2, "00:10:00;02"},
    {59.94, 59.94, false, 0, 35964 - 2, "00:09:59;58"},
    // Offsets: 00:00:10:00 at 25 added, or not.
    {25, 25, true, 250, 90000, "01:00:10:00"},
    {25, 25, false, 250, 90000, "01:00:00:00"},
    // Subtract 01:00:00:00 at 25 through its day complement.
    {25, 25, true, 2159999 - 90000 + 1, 90000, "00:00:00:00"},
    {25, 25, true, 2159999 - 90000 + 1, 45000, "23:30:00:00"},
    // An added offset carrying past midnight.
    {29.97, 29.97, true, 2 * 6 * 17982, 23 * 6 * 17982, "01:00:00;00"},
    {30, 30, true, 2 * 108000, 23 * 108000, "01:00:00:00"},
    // A count of a day or more is its time of day, the offset applied or not.
    {25, 25, false, 0, 2160000 + 90000, "01:00:00:00"},
    {25, 25, true, 0, 2160000 + 90000, "01:00:00:00"},
    {24, 25, false, 0, 2073600 + 86400, "00:57:36:00"},
    // Counts formatted directly.
    {25, 25, false, 0, 86400, "00:57:36:00"},
    {25, 59.94, false, 0, 35964 + 2, "00:10:00;02"},
};

TEST(Conform, CountsAreKeptAndRelabelled) {
  for (const ConformCase& c : kConformCases) {
    const std::uint64_t n =
        support::conformCount(c.count, rateOf(c.from), c.offsetApplied, c.offset);
    EXPECT_EQ(support::labelText(n, rateOf(c.to)).toStdString(), c.text)
        << c.from << " to " << c.to << " of " << c.count;
  }
  EXPECT_EQ(support::labelText(2997, rateOf(23.98)).toStdString(), "00:02:05:00");
}

using testsupport::kUntouched;
using testsupport::loadList;

// The commands as the Convert and Conform buttons run them, with the tape
// offset applied or not.
void conformWith(ListState& state, bool offsetApplied) {
  commands::conformList(state, commands::conversionSettings(state, offsetApplied));
}
void convertWith(ListState& state, bool offsetApplied) {
  commands::convertList(state, commands::conversionSettings(state, offsetApplied));
}

class ConformListTest : public testing::Test {
 protected:
  void SetUp() override {
    loadList(state(),
             {"// conformed by hand", "01:00:00:00,01:00:02:00,Hallo", "",
              "23:59:59:00,23:59:59:23,Welt"},
             24.0);
    state().settings.targetRate = rateOf(25.0);
    state().offset.storedFrames = 24 * 60;  // 00:01:00:00 at 24
  }

  ListState& state() { return m_state; }
  void applyOffset(bool on) { m_offsetApplied = on; }
  void conform() { conformWith(m_state, m_offsetApplied); }
  void convert() { convertWith(m_state, m_offsetApplied); }

 private:
  ListState m_state;
  bool m_offsetApplied = false;
};

// Lines that are no subtitle lines keep their result texts, as
// Convert leaves them.
TEST_F(ConformListTest, RelabelsEverySubtitleLine) {
  conform();
  EXPECT_EQ(state().lines.resultInText,
            (QList<QString>{kUntouched, "00:57:36:00", kUntouched, "23:02:23:01"}));
  EXPECT_EQ(state().lines.resultOutText,
            (QList<QString>{kUntouched, "00:57:37:23", kUntouched, "23:02:23:24"}));
}

TEST_F(ConformListTest, OffsetWrapsWithinTheSourceDay) {
  applyOffset(true);
  conform();
  EXPECT_EQ(state().lines.resultInCount[1], 86400u + 1440u);
  // 23:59:59:00 + 00:01:00:00 at 24 is 00:00:59:00 of the next day.
  EXPECT_EQ(state().lines.resultInCount[3], 59u * 24u);
  EXPECT_EQ(state().lines.resultInText[3], "00:00:56:16");
}

TEST_F(ConformListTest, TwiceEqualsOnce) {
  applyOffset(true);
  conform();
  const auto inTexts = state().lines.resultInText, outTexts = state().lines.resultOutText;
  const auto inCounts = state().lines.resultInCount;
  conform();
  EXPECT_EQ(state().lines.resultInText, inTexts);
  EXPECT_EQ(state().lines.resultOutText, outTexts);
  EXPECT_EQ(state().lines.resultInCount, inCounts);
}

TEST_F(ConformListTest, ConvertThenConformEqualsConform) {
  for (bool withOffset : {false, true}) {
    applyOffset(withOffset);
    conform();
    const auto inTexts = state().lines.resultInText, outTexts = state().lines.resultOutText;
    convert();
    EXPECT_NE(state().lines.resultInText[1], inTexts[1]);
    conform();
    EXPECT_EQ(state().lines.resultInText, inTexts);
    EXPECT_EQ(state().lines.resultOutText, outTexts);
  }
}

// 23.98 conformed to itself keeps every label, also the two that share one
// count (00:00:41:23 and 00:00:42:00), and adds the offset label by label.
TEST(ConformList2398, KeepsEveryLabelAndAddsTheOffsetByLabel) {
  ListState listState;
  testsupport::loadList(listState, {"00:00:41:23,00:00:42:00,a", "23:30:00:00,23:59:59:23,b"},
                        23.98);
  // The reader's labels as read, which the test helper does not keep.
  listState.lines.inLabelNumber = {4123, 23300000};
  listState.lines.outLabelNumber = {4200, 23595923};
  listState.settings.targetRate = rateOf(23.98);
  conformWith(listState, false);
  EXPECT_EQ(listState.lines.resultInText, (QList<QString>{"00:00:41:23", "23:30:00:00"}));
  EXPECT_EQ(listState.lines.resultOutText, (QList<QString>{"00:00:42:00", "23:59:59:23"}));
  EXPECT_EQ(listState.lines.resultInCount, (QList<std::uint64_t>{1006, 2028369}));

  listState.offset.storedFrames = 86313;  // 01:00:00:00
  listState.offset.labelNumber = 1000000;
  conformWith(listState, true);
  EXPECT_EQ(listState.lines.resultInText, (QList<QString>{"01:00:41:23", "00:30:00:00"}));
  EXPECT_EQ(listState.lines.resultOutText, (QList<QString>{"01:00:42:00", "00:59:59:23"}));
  convertWith(listState, true);
  EXPECT_EQ(listState.lines.resultInText, (QList<QString>{"01:00:41:23", "00:30:00:00"}));
  EXPECT_EQ(listState.lines.resultOutText, (QList<QString>{"01:00:42:00", "00:59:59:23"}));
}

}  // namespace
