// Every offset of a day, shown by an arrow step, commits back to the same
// count, at every rate whose entry and steps count alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/model/rates.h"
#include "engine/offset/tape_offset_core.h"

namespace {

// Every count's label counts back to it; every kTextStride-th count (and the
// last) goes the whole way: stepped to, shown as text, the text committed.
// The stride is prime to every rate and to 60, so those counts still show
// every value of every field.
constexpr std::uint64_t kTextStride = 13;

class TapeOffsetRoundTrip : public ::testing::TestWithParam<double> {};

TEST_P(TapeOffsetRoundTrip, EveryStepCommitsBackToItsCount) {
  const double rate = GetParam();
  const std::uint64_t limit = rates::DayLimit[rates::frameRateIndexOf(rate)];
  std::uint64_t failures = 0;
  const auto fail = [&failures](std::uint64_t count, const std::string& what) {
    if (++failures <= 5) ADD_FAILURE() << "count " << count << ": " << what;
  };

  for (std::uint64_t count = 0; count <= limit; ++count) {
    const tapeoffset::OffsetTimecode label = tapeoffset::labelOffsetCount(count, rate);
    const std::uint64_t back = tapeoffset::countOfOffsetFields(label, rate);
    if (back != count)
      fail(count, "labelled " + std::to_string(label.numString) + ", counted back as " +
                      std::to_string(back));
    if (count % kTextStride != 0 && count != limit) continue;

    const tapeoffset::StepResult step =
        count == 0 ? tapeoffset::stepOffset(0, -1, rate, true, true, limit)
                   : tapeoffset::stepOffset(count - 1, +1, rate, true, true, limit);
    const tapeoffset::CommitResult commit =
        tapeoffset::commitOffset(step.offset.text, rate, true, true, limit);
    if (step.count != count || step.offset.numString != label.numString ||
        commit.offset.count != count || commit.stored != count ||
        commit.offset.text != step.offset.text)
      fail(count, "stepped to " + std::to_string(step.count) + ", shown as " +
                      step.offset.text.toStdString() + ", committed as " +
                      commit.offset.text.toStdString() + " = " +
                      std::to_string(commit.offset.count));
  }
  EXPECT_EQ(failures, 0u);

  // One more step at the limit stays there.
  const tapeoffset::StepResult atLimit = tapeoffset::stepOffset(limit, +1, rate, true, true, limit);
  EXPECT_EQ(atLimit.count, limit);
  EXPECT_EQ(tapeoffset::commitOffset(atLimit.offset.text, rate, true, true, limit).offset.count,
            limit);
}

INSTANTIATE_TEST_SUITE_P(Rates, TapeOffsetRoundTrip,
                         ::testing::Values(24.0, 25.0, 29.97, 30.0, 50.0, 59.94, 60.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                           std::string name = std::to_string(info.param);
                           name = name.substr(0, name.find('.') + 3);
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return "at_" + name;
                         });

}  // namespace
