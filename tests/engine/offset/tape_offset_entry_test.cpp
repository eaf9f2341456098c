// Committing a typed tape offset: normalising, reading the fields, clamping,
// carrying and counting at every source rate; the stored value and the
// frames label in both modes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/offset/tape_offset.h"
#include "engine/rates/frame_rate.h"
#include "support/rate_of.h"

using tapeoffset::commitOffset;

namespace {

std::uint64_t limitOf(double rate) { return rateOf(rate).dayLimit(); }

struct EntryCase {
  double rate;
  const char* typed;
  const char* text;  // the field afterwards, also offset.committedText
  qint32 labelNumber;
  std::uint64_t count;
};

const EntryCase kEntryCases[] = {
    // 25: the plain case, typed with and without separators.
    {25, "00:00:10:00", "00:00:10:00", 1000, 250},
    {25, "1000", "00:00:10:00", 1000, 250},
    {25, "00.00.10.00", "00:00:10:00", 1000, 250},
    {25, "1.2:3;4", "01:02:03:04", 1020304, 93079},
    // Fields of one digit, and fewer than four from the frames upward.
    {25, "0:1:0:0", "00:01:00:00", 10000, 1500},
    {25, "10:0", "00:00:10:00", 1000, 250},
    // Frames held to the rate's largest frame.
    {25, "99", "00:00:00:24", 24, 24},
    {50, "99", "00:00:00:49", 49, 49},
    {25, "23:59:59:99", "23:59:59:24", 23595924, 2159999},
    {50, "23:59:59:99", "23:59:59:49", 23595949, 4319999},
    // Carry once into the next field; hours stop at 23.
    {25, "9999", "00:01:39:24", 13924, 2499},
    {25, "99999999", "23:40:39:24", 23403924, 2130999},
    {25, "24:00:00:00", "23:00:00:00", 23000000, 2070000},
    {25, "00:59:60:00", "01:00:00:00", 1000000, 90000},
    // Empty, too long (the characters between the sixth and the last two are
    // ignored), no number at all, and no sign.
    {25, "", "00:00:00:00", 0, 0},
    {25, "123456789", "12:34:56:24", 12345624, 1132424},
    {25, "1234567890", "12:34:56:24", 12345624, 1132424},
    {25, "ab", "00:00:00:00", 0, 0},
    {25, "-5", "00:00:00:00", 0, 0},
    {25, "00:00:-1:05", "00:00:00:05", 5, 5},
    // 24 and 23.98 (the seconds at 23.976 frames a second, fraction dropped,
    // plus the frames; 625 s is 14985 frames exactly).
    {24, "01:00:00:00", "01:00:00:00", 1000000, 86400},
    {24, "99", "00:00:00:23", 23, 23},
    {23.98, "01:00:00:00", "01:00:00:00", 1000000, 86313},
    {23.98, "00:00:10:00", "00:00:10:00", 1000, 239},
    {23.98, "99", "00:00:00:23", 23, 23},
    {23.98, "00:10:25:00", "00:10:25:00", 102500, 14985},
    // 29.97 and 59.94: the actual frame number of the drop-frame label; the
    // field shows the drop-frame mark; a label the counting skips is taken,
    // and shown, as the next label that exists.
    {29.97, "01:00:00;00", "01:00:00;00", 1000000, 107892},
    {29.97, "00:10:00;00", "00:10:00;00", 100000, 17982},
    {29.97, "00:01:00:00", "00:01:00;02", 10002, 1800},
    {29.97, "00:01:00;01", "00:01:00;02", 10002, 1800},
    {29.97, "00:10:00;01", "00:10:00;01", 100001, 17983},
    {59.94, "00:01:00;03", "00:01:00;04", 10004, 3600},
    {59.94, "01:59:60;00", "02:00:00;00", 2000000, 2 * 215784},  // carried onto minute 0
    {29.97, "23:59:59:99", "23:59:59;29", 23595929, 2589407},
    {59.94, "01:00:00;00", "01:00:00;00", 1000000, 215784},
    {59.94, "23:59:59:99", "23:59:59;59", 23595959, 5178815},
    // 30 and 60: counted nominally, as a list's labels and its tag are.
    {30, "01:00:00:00", "01:00:00:00", 1000000, 108000},
    {30, "00:01:00:00", "00:01:00:00", 10000, 1800},
    {30, "23:59:59:99", "23:59:59:29", 23595929, 2591999},
    {60, "01:00:00:00", "01:00:00:00", 1000000, 216000},
    {60, "00:00:00:02", "00:00:00:02", 2, 2},
    {60, "23:59:59:99", "23:59:59:59", 23595959, 5183999},
};

TEST(TapeOffsetEntry, ReadsNormalisesAndCountsAtEveryRate) {
  for (const EntryCase& c : kEntryCases) {
    SCOPED_TRACE(std::to_string(c.rate) + " \"" + c.typed + "\"");
    const auto r =
        commitOffset(QString::fromLatin1(c.typed), rateOf(c.rate), true, true, limitOf(c.rate));
    EXPECT_EQ(r.offset.text.toStdString(), c.text);
    EXPECT_EQ(r.offset.labelNumber, c.labelNumber);
    EXPECT_EQ(r.offset.count, c.count);
    EXPECT_EQ(r.stored, c.count);
    EXPECT_EQ(r.label.text.toStdString(), "= " + std::to_string(c.count) + " Frames");
    EXPECT_FALSE(r.label.negative);
  }
}

TEST(TapeOffsetEntry, NoOffsetOfAnyRateExceedsItsDay) {
  for (const rates::FrameRate rate : rates::FrameRate::all()) {
    SCOPED_TRACE(rate.row());
    const auto r = commitOffset(QStringLiteral("99999999"), rate, true, true, rate.dayLimit());
    EXPECT_LE(r.offset.count, rate.dayLimit());
  }
}

TEST(TapeOffsetEntry, CommittingTheNormalisedTextAgainChangesNothing) {
  for (const EntryCase& c : kEntryCases) {
    SCOPED_TRACE(std::to_string(c.rate) + " \"" + c.typed + "\"");
    const auto first =
        commitOffset(QString::fromLatin1(c.typed), rateOf(c.rate), false, true, limitOf(c.rate));
    const auto again =
        commitOffset(first.offset.text, rateOf(c.rate), false, true, limitOf(c.rate));
    EXPECT_EQ(again.offset.text, first.offset.text);
    EXPECT_EQ(again.offset.labelNumber, first.offset.labelNumber);
    EXPECT_EQ(again.stored, first.stored);
  }
}

struct SubtractCase {
  double rate;
  const char* typed;
  bool checked;
  std::uint64_t stored;
  const char* label;
};

TEST(TapeOffsetEntry, SubtractModeStoresTheDayComplementOnlyWhileApplied) {
  const SubtractCase cases[] = {
      {25, "00:00:10:00", true, 2159999 - 250 + 1, "= -250 Frames"},
      {25, "00:00:00:00", true, 2159999 + 1, "= 0 Frames"},
      {25, "00:00:00:00", false, 0, "= 0 Frames"},
      {25, "00:00:10:00", false, 250, "= -250 Frames"},
      {30, "23:59:59:29", true, 1, "= -2591999 Frames"},
      {60, "00:00:10:00", true, 5183999 - 600 + 1, "= -600 Frames"},
      {29.97, "01:00:00;00", true, 2589407 - 107892 + 1, "= -107892 Frames"},
      {23.98, "01:00:00:00", true, 2071525 - 86313 + 1, "= -86313 Frames"},
  };
  for (const SubtractCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " \"" + c.typed + "\" checked " +
                 std::to_string(c.checked));
    const auto r = commitOffset(QString::fromLatin1(c.typed), rateOf(c.rate), false, c.checked,
                                limitOf(c.rate));
    EXPECT_EQ(r.stored, c.stored);
    EXPECT_EQ(r.label.text.toStdString(), c.label);
    // Red while subtracting, unless there is nothing to subtract.
    EXPECT_EQ(r.label.negative, c.label[2] == '-');
    // The field always shows the offset itself, never its complement.
    EXPECT_EQ(r.offset.text, commitOffset(QString::fromLatin1(c.typed), rateOf(c.rate), true,
                                          c.checked, limitOf(c.rate))
                                 .offset.text);
  }
}

TEST(TapeOffsetEntry, SwitchingTheModeFlipsStoredValueAndLabelButNotTheField) {
  const QString typed = QStringLiteral("00:00:10:00");
  const auto added = commitOffset(typed, rates::FrameRate::Pal25, true, true, 2159999);
  const auto subtracted =
      commitOffset(added.offset.text, rates::FrameRate::Pal25, false, true, 2159999);
  const auto addedAgain =
      commitOffset(subtracted.offset.text, rates::FrameRate::Pal25, true, true, 2159999);
  EXPECT_EQ(added.stored, 250u);
  EXPECT_EQ(subtracted.stored, 2159750u);
  EXPECT_EQ(addedAgain.stored, 250u);
  EXPECT_EQ(added.label.text, QStringLiteral("= 250 Frames"));
  EXPECT_EQ(subtracted.label.text, QStringLiteral("= -250 Frames"));
  EXPECT_EQ(added.offset.text, typed);
  EXPECT_EQ(subtracted.offset.text, typed);
  EXPECT_EQ(addedAgain.offset.text, typed);
}

TEST(TapeOffsetDerive, StoredValueIsTheCountOrItsDayComplement) {
  using tapeoffset::deriveStoredOffset;
  using tapeoffset::offsetCountOfStored;
  const std::uint64_t limit = 2159999;
  EXPECT_EQ(deriveStoredOffset(250, true, true, limit), 250u);
  EXPECT_EQ(deriveStoredOffset(250, true, false, limit), 250u);
  EXPECT_EQ(deriveStoredOffset(250, false, false, limit), 250u);
  EXPECT_EQ(deriveStoredOffset(250, false, true, limit), limit - 250 + 1);
  EXPECT_EQ(deriveStoredOffset(0, false, true, limit), limit + 1);
  EXPECT_EQ(deriveStoredOffset(limit, false, true, limit), 1u);
  // A count beyond the day (a limit of another rate) is taken modulo the
  // day: the complement never wraps to a number near 2^64.
  EXPECT_EQ(deriveStoredOffset(limit + 1 + 250, false, true, limit), limit - 250 + 1);
  EXPECT_EQ(deriveStoredOffset(250, false, true, 0), 1u);

  for (std::uint64_t count : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{250}, limit}) {
    for (bool add : {true, false}) {
      for (bool checked : {true, false}) {
        EXPECT_EQ(offsetCountOfStored(deriveStoredOffset(count, add, checked, limit), add, checked,
                                      limit),
                  count);
      }
    }
  }
}

}  // namespace
