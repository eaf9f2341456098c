// Every offset of a day, reached by an arrow step, commits back to the same
// count, at every rate.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/offset/tape_offset.h"
#include "engine/rates/frame_rate.h"
#include "engine/timecode/timecode.h"

namespace {

// Every label's count labels back to a label of that count; every
// kTextStride-th label (and the last) goes the whole way: stepped to from the
// one before, shown as text, the text committed. The stride is prime to every
// rate and to 60, so those labels still show every value of every field.
constexpr std::uint64_t kTextStride = 13;

// The offset labels of a day in order. At 23.98 the labels run 24 a second
// while their counts do not (one count may stand for two labels), so the
// labels are walked; at the other rates label n is the one of count n.
tapeoffset::OffsetTimecode labelAt(std::uint64_t n, rates::FrameRate rate) {
  if (!rate.is2398()) return tapeoffset::labelOffsetCount(n, rate);
  return tapeoffset::offsetOfLabelNumber(timecode::ntsc2398::labelNumberOfLabelIndex(n));
}

class TapeOffsetRoundTrip : public ::testing::TestWithParam<rates::FrameRate> {};

TEST_P(TapeOffsetRoundTrip, EveryStepCommitsBackToItsCount) {
  const rates::FrameRate rate = GetParam();
  const std::uint64_t limit = rate.dayLimit();
  const std::uint64_t last = rate.is2398() ? timecode::ntsc2398::kLabelsPerDay - 1 : limit;
  std::uint64_t failures = 0;
  const auto fail = [&failures](std::uint64_t n, const std::string& what) {
    if (++failures <= 5) ADD_FAILURE() << "label " << n << ": " << what;
  };

  tapeoffset::OffsetTimecode before;
  std::uint64_t countBefore = 0;
  for (std::uint64_t n = 0; n <= last; ++n) {
    const tapeoffset::OffsetTimecode label = labelAt(n, rate);
    const std::uint64_t count = tapeoffset::countOfOffsetFields(label, rate);
    // Counts never fall and never skip one; at 23.98 they may stay.
    if (n > 0 && count != countBefore + 1 && !(rate.is2398() && count == countBefore))
      fail(n, "counted " + std::to_string(count) + " after " + std::to_string(countBefore));
    const std::uint64_t back =
        tapeoffset::countOfOffsetFields(tapeoffset::labelOffsetCount(count, rate), rate);
    if (back != count)
      fail(n, "count " + std::to_string(count) + " labelled and counted back as " +
                  std::to_string(back));

    if (n % kTextStride == 0 || n == last) {
      const tapeoffset::StepResult step =
          n == 0 ? tapeoffset::stepOffset(0, -1, rate, true, true, limit)
                 : tapeoffset::stepOffset(countBefore, +1, rate, true, true, limit,
                                          before.labelNumber);
      const tapeoffset::CommitResult commit =
          tapeoffset::commitOffset(step.offset.text, rate, true, true, limit);
      if (step.count != count || step.offset.labelNumber != label.labelNumber ||
          commit.offset.count != count || commit.stored != count ||
          commit.offset.text != step.offset.text ||
          tapeoffset::shownOffset(count, label.labelNumber, rate).text != step.offset.text)
        fail(n, "stepped to " + std::to_string(step.count) + ", shown as " +
                    step.offset.text.toStdString() + ", committed as " +
                    commit.offset.text.toStdString() + " = " + std::to_string(commit.offset.count));
    }
    before = label;
    countBefore = count;
  }
  EXPECT_EQ(failures, 0u);
  EXPECT_EQ(countBefore, limit);  // the last label of the day is the limit

  // One more step at the limit stays there.
  const tapeoffset::StepResult atLimit =
      tapeoffset::stepOffset(limit, +1, rate, true, true, limit, before.labelNumber);
  EXPECT_EQ(atLimit.count, limit);
  EXPECT_TRUE(atLimit.offset.text.startsWith(QStringLiteral("23:59:59")));
  EXPECT_EQ(tapeoffset::commitOffset(atLimit.offset.text, rate, true, true, limit).offset.count,
            limit);
}

INSTANTIATE_TEST_SUITE_P(Rates, TapeOffsetRoundTrip, ::testing::ValuesIn(rates::FrameRate::all()),
                         [](const ::testing::TestParamInfo<rates::FrameRate>& info) {
                           std::string name = info.param.decimalText().toStdString();
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return "at_" + name;
                         });

}  // namespace
