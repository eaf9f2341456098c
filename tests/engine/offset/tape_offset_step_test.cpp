// Stepping the tape offset by one frame: clamping to the day, relabelling
// at every source rate, the stored value and the label in both modes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/offset/tape_offset.h"
#include "engine/rates/frame_rate.h"
#include "support/rate_of.h"

using tapeoffset::commitOffset;
using tapeoffset::stepOffset;

namespace {

std::uint64_t limitOf(double rate) { return rateOf(rate).dayLimit(); }

struct StepCase {
  double rate;
  std::uint64_t from;
  int direction;
  std::uint64_t count;
  const char* text;
  qint32 labelNumber;
};

TEST(TapeOffsetStep, MovesOneFrameAndRelabelsAtEveryRate) {
  const StepCase cases[] = {
      {25, 249, +1, 250, "00:00:10:00", 1000},
      {25, 251, -1, 250, "00:00:10:00", 1000},
      {25, 0, -1, 0, "00:00:00:00", 0},
      // At the limit the offset stays: the day's last frame at every rate.
      {23.98, 2071525, +1, 2071525, "23:59:59:23", 23595923},
      {24, 2073599, +1, 2073599, "23:59:59:23", 23595923},
      {25, 2159999, +1, 2159999, "23:59:59:24", 23595924},
      {29.97, 2589407, +1, 2589407, "23:59:59;29", 23595929},
      {30, 2591999, +1, 2591999, "23:59:59:29", 23595929},
      {50, 4319999, +1, 4319999, "23:59:59:49", 23595949},
      {59.94, 5178815, +1, 5178815, "23:59:59;59", 23595959},
      {60, 5183999, +1, 5183999, "23:59:59:59", 23595959},
      // Drop-frame labels skip the first labels of a minute.
      {29.97, 1797, +1, 1798, "00:00:59;28", 5928},
      {29.97, 1798, +1, 1799, "00:00:59;29", 5929},
      {29.97, 1799, +1, 1800, "00:01:00;02", 10002},
      {59.94, 3599, +1, 3600, "00:01:00;04", 10004},
      // 23.98 steps its label, 24 a second, and counts it as the entry
      // does; 30 and 60 are labelled nominally.
      {23.98, 86313, +1, 86314, "01:00:00:01", 1000001},
      {23.98, 86313, -1, 86312, "00:59:59:23", 595923},
      {23.98, 0, +1, 1, "00:00:00:01", 1},
      {23.98, 0, -1, 0, "00:00:00:00", 0},
      // 625 s is 14985 frames exactly, one after 00:10:24:23.
      {23.98, 14984, +1, 14985, "00:10:25:00", 102500},
      {23.98, 14985, -1, 14984, "00:10:24:23", 102423},
      {30, 108000, +1, 108001, "01:00:00:01", 1000001},
      {60, 216000, +1, 216001, "01:00:00:01", 1000001},
      {50, 500, -1, 499, "00:00:09:49", 949},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " from " + std::to_string(c.from) + " by " +
                 std::to_string(c.direction));
    const auto r = stepOffset(c.from, c.direction, rateOf(c.rate), true, true, limitOf(c.rate));
    EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(r.stored, c.count);
    EXPECT_EQ(r.offset.text.toStdString(), c.text);
    EXPECT_EQ(r.offset.labelNumber, c.labelNumber);
    EXPECT_EQ(r.label.text.toStdString(), "= " + std::to_string(c.count) + " frames");
    EXPECT_FALSE(r.label.negative);
  }
}

TEST(TapeOffsetStep, StepsAfterAnEntryStartFromTheEnteredLabel) {
  const std::uint64_t limit2398 = limitOf(23.98);
  const auto entry2398 =
      commitOffset(QStringLiteral("01:00:00:00"), rateOf(23.98), true, true, limit2398);
  ASSERT_EQ(entry2398.offset.count, 86313u);
  const auto up = stepOffset(entry2398.offset.count, +1, rateOf(23.98), true, true, limit2398,
                             entry2398.offset.labelNumber);
  EXPECT_EQ(up.count, 86314u);
  EXPECT_EQ(up.offset.text, QStringLiteral("01:00:00:01"));
  // What a step shows commits to the count it stored.
  EXPECT_EQ(commitOffset(up.offset.text, rateOf(23.98), true, true, limit2398).stored, up.stored);

  const auto entry30 = commitOffset(QStringLiteral("01:00:00:00"), rateOf(30), true, true, 2591999);
  const auto step30 = stepOffset(entry30.offset.count, +1, rateOf(30), true, true, 2591999);
  EXPECT_EQ(step30.count, 108001u);
  EXPECT_EQ(step30.offset.text, QStringLiteral("01:00:00:01"));
}

// 00:00:41:23 and 00:00:42:00 share the count 1006 at 23.98: each steps to
// its own neighbour, and the count follows the label.
TEST(TapeOffsetStep, At2398TwoLabelsOfOneCountStepApart) {
  const std::uint64_t limit = limitOf(23.98);
  const auto last = commitOffset(QStringLiteral("00:00:41:23"), rateOf(23.98), true, true, limit);
  const auto first = commitOffset(QStringLiteral("00:00:42:00"), rateOf(23.98), true, true, limit);
  ASSERT_EQ(last.offset.count, 1006u);
  ASSERT_EQ(first.offset.count, 1006u);

  const auto fromLast =
      stepOffset(1006, +1, rateOf(23.98), true, true, limit, last.offset.labelNumber);
  EXPECT_EQ(fromLast.offset.text, QStringLiteral("00:00:42:00"));
  EXPECT_EQ(fromLast.count, 1006u);
  const auto fromFirst =
      stepOffset(1006, -1, rateOf(23.98), true, true, limit, first.offset.labelNumber);
  EXPECT_EQ(fromFirst.offset.text, QStringLiteral("00:00:41:23"));
  EXPECT_EQ(fromFirst.count, 1006u);
  EXPECT_EQ(
      stepOffset(1006, +1, rateOf(23.98), true, true, limit, first.offset.labelNumber).offset.text,
      QStringLiteral("00:00:42:01"));
  // The field keeps showing either label; a label that is not the count's
  // own is not taken, and the count alone shows the later label.
  EXPECT_EQ(tapeoffset::shownOffset(1006, last.offset.labelNumber, rateOf(23.98)).text,
            QStringLiteral("00:00:41:23"));
  EXPECT_EQ(tapeoffset::shownOffset(1007, last.offset.labelNumber, rateOf(23.98)).text,
            QStringLiteral("00:00:42:01"));
  EXPECT_EQ(tapeoffset::formatOffsetCount(1006, rateOf(23.98)).text, QStringLiteral("00:00:42:00"));

  // Subtracting: the complement within a 23.98 day of counts.
  const auto minus =
      stepOffset(1006, +1, rateOf(23.98), false, true, limit, last.offset.labelNumber);
  EXPECT_EQ(minus.stored, 2071526u - 1006u);
  EXPECT_EQ(minus.label.text, QStringLiteral("= -1006 frames"));
  // Before any import-settings confirmation (limit 0) the offset stays 0.
  EXPECT_EQ(stepOffset(0, +1, rateOf(23.98), true, true, 0).offset.text,
            QStringLiteral("00:00:00:00"));
}

TEST(TapeOffsetStep, NeverLeavesZeroToLimit) {
  // Without a limit every step ends at 0.
  for (std::uint64_t from : {std::uint64_t{0}, std::uint64_t{250}, ~std::uint64_t{0} - 248}) {
    for (int d : {+1, -1}) {
      const auto r = stepOffset(from, d, rateOf(25), true, true, 0);
      EXPECT_EQ(r.count, 0u);
      EXPECT_EQ(r.offset.text, QStringLiteral("00:00:00:00"));
    }
  }
  // A count of 2^63 or more reads as below 0; one beyond the limit is held to it.
  EXPECT_EQ(stepOffset(~std::uint64_t{0} - 248, -1, rateOf(25), true, true, 2159999).count, 0u);
  EXPECT_EQ(stepOffset(4000000, -1, rateOf(25), true, true, 2159999).count, 2159999u);
}

TEST(TapeOffsetStep, SubtractModeMovesTheOffsetAndStoresItsComplement) {
  const std::uint64_t limit = 2159999;
  const auto entry = commitOffset(QStringLiteral("00:00:10:00"), rateOf(25), false, true, limit);
  ASSERT_EQ(entry.stored, limit - 250 + 1);

  const auto up = stepOffset(entry.offset.count, +1, rateOf(25), false, true, limit);
  EXPECT_EQ(up.count, 251u);
  EXPECT_EQ(up.offset.text, QStringLiteral("00:00:10:01"));
  EXPECT_EQ(up.stored, limit - 251 + 1);
  EXPECT_EQ(up.label.text, QStringLiteral("= -251 frames"));
  EXPECT_TRUE(up.label.negative);

  // Unticked, the steps store the offset itself, still labelled as subtracted.
  const auto unticked = stepOffset(251, -1, rateOf(25), false, false, limit);
  EXPECT_EQ(unticked.stored, 250u);
  EXPECT_EQ(unticked.label.text, QStringLiteral("= -250 frames"));
  EXPECT_TRUE(unticked.label.negative);

  // Down to no offset: nothing is subtracted, and the label says so plainly.
  const auto none = stepOffset(1, -1, rateOf(25), false, true, limit);
  EXPECT_EQ(none.count, 0u);
  EXPECT_EQ(none.label.text, QStringLiteral("= 0 frames"));
  EXPECT_FALSE(none.label.negative);
}

TEST(TapeOffsetStep, SubtractedTenSecondsAt25StoreTheSameTypedOrStepped) {
  const std::uint64_t limit = rates::FrameRate(rates::FrameRate::Pal25).dayLimit();
  const std::uint64_t expected = limit - 250 + 1;
  EXPECT_EQ(commitOffset(QStringLiteral("00:00:10:00"), rateOf(25), false, true, limit).stored,
            expected);
  EXPECT_EQ(commitOffset(QStringLiteral("1000"), rateOf(25), false, true, limit).stored, expected);
  EXPECT_EQ(stepOffset(249, +1, rateOf(25), false, true, limit).stored, expected);
  EXPECT_EQ(stepOffset(251, -1, rateOf(25), false, true, limit).stored, expected);
  EXPECT_EQ(tapeoffset::deriveStoredOffset(250, false, true, limit), expected);
}

}  // namespace
