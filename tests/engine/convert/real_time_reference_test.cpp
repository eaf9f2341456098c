// The conversion against a reference worked here in integers, apart from the
// program: label -> frame number -> real time -> frame number at the target
// rate (floor) -> label. And a rate converted or conformed to itself keeps
// every label of a day, moved only by the offset's frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/conform/conform_count.h"
#include "engine/convert/conversion.h"
#include "engine/model/rates.h"
#include "engine/reader/subtitle_fields_core.h"

namespace {

struct Label {
  std::uint64_t hh, mm, ss, ff;
  bool operator==(const Label&) const = default;
};

std::string show(const Label& l) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u:%02u", unsigned(l.hh), unsigned(l.mm),
                unsigned(l.ss), unsigned(l.ff));
  return text;
}

// What a rate's labels are. A position is a frame number within the day,
// except at 23.98, where it is a label counted 24 a second (its frames do not
// run at 24 a second).
struct RateModel {
  double rate;
  std::uint64_t num, den;   // frames per real second, num / den
  std::uint64_t perSecond;  // labels a second
  std::uint64_t dropped;    // labels skipped at a minute not divisible by ten
  std::uint64_t positions;  // positions in a day
};

const RateModel kModels[] = {
    {23.98, 24, 1, 24, 0, 24 * 86400},        {24, 24, 1, 24, 0, 24 * 86400},
    {25, 25, 1, 25, 0, 25 * 86400},           {29.97, 30000, 1001, 30, 2, 144 * 17982},
    {30, 30000, 1001, 30, 0, 30 * 86400},     {50, 50, 1, 50, 0, 50 * 86400},
    {59.94, 60000, 1001, 60, 4, 144 * 35964}, {60, 60000, 1001, 60, 0, 60 * 86400},
};

// The label of a frame number (or 23.98 label position), hours wrapping at 24.
Label labelOf(const RateModel& m, std::uint64_t frame) {
  std::uint64_t labels = frame % m.positions;
  if (m.dropped) {
    // Drop-frame counting: every minute not divisible by ten skips its first
    // labels; a ten-minute block holds 600 * perSecond - 9 * dropped frames.
    const std::uint64_t block = 600 * m.perSecond - 9 * m.dropped;
    const std::uint64_t minute = 60 * m.perSecond - m.dropped;
    const std::uint64_t blocks = labels / block, rest = labels % block;
    labels += 9 * m.dropped * blocks;
    if (rest >= m.dropped) labels += m.dropped * ((rest - m.dropped) / minute);
  }
  const std::uint64_t seconds = labels / m.perSecond;
  return {seconds / 3600 % 24, seconds / 60 % 60, seconds % 60, labels % m.perSecond};
}

qint32 numStringOf(const Label& l) {
  return qint32(l.hh * 1000000 + l.mm * 10000 + l.ss * 100 + l.ff);
}

Label labelOf(const convert::TimecodeFields& f) {
  return {std::uint64_t(f.hh), std::uint64_t(f.mm), std::uint64_t(f.ss), std::uint64_t(f.ff)};
}

// The read count of a label, as the list reader counts it.
std::uint64_t readCount(const RateModel& m, const Label& l) {
  return reader::subtitleFrameCount(numStringOf(l), m.rate);
}

class RealTimeReference : public ::testing::TestWithParam<int> {};

// Every seventh label of a day, every pair of 24, 25, 50, 29.97, 59.94, 30
// and 60.
TEST_P(RealTimeReference, EveryPairConvertsToTheReferenceLabel) {
  const RateModel& from = kModels[GetParam()];
  for (const RateModel& to : kModels) {
    if (to.rate == 23.98) continue;
    SCOPED_TRACE(std::to_string(from.rate) + " to " + std::to_string(to.rate));
    const convert::ConversionSettings s{from.rate, to.rate, false, 0};
    int failures = 0;
    for (std::uint64_t frame = 0; frame < from.positions && failures < 5; frame += 7) {
      const Label label = labelOf(from, frame);
      // floor(frame / (num / den) seconds * num' / den')
      const std::uint64_t target = frame * from.den * to.num / (from.num * to.den);
      const Label expected = labelOf(to, target);
      const auto got = convert::convertTimecode(readCount(from, label), numStringOf(label), s);
      if (!got || labelOf(got->fields) != expected) {
        ++failures;
        ADD_FAILURE() << show(label) << " gives " << (got ? show(labelOf(got->fields)) : "nothing")
                      << ", real time gives " << show(expected);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(From, RealTimeReference, ::testing::Values(1, 2, 3, 4, 5, 6, 7),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(rates::RateTag[info.param]);
                         });

class SameRate : public ::testing::TestWithParam<int> {};

// Every label of a day comes back as it was, converted or conformed to its
// own rate; with the offset, every seventh label comes back moved by the
// offset's frames (added or subtracted), modulo 24 hours.
TEST_P(SameRate, KeepsEveryLabelOfADayAndMovesItByTheOffset) {
  const RateModel& m = kModels[GetParam()];
  const std::uint64_t limit = rates::DayLimit[GetParam()];
  int failures = 0;
  const auto check = [&failures](const char* what, const Label& from,
                                 const std::optional<convert::ConvertedTimecode>& got,
                                 const Label& expected) {
    if (got && labelOf(got->fields) == expected) return;
    if (++failures <= 5)
      ADD_FAILURE() << what << " of " << show(from) << " gives "
                    << (got ? show(labelOf(got->fields)) : "nothing") << ", not " << show(expected);
  };

  const convert::ConversionSettings plain{m.rate, m.rate, false, 0};
  for (std::uint64_t p = 0; p < m.positions; ++p) {
    const Label label = labelOf(m, p);
    const std::uint64_t n = readCount(m, label);
    const qint32 numString = numStringOf(label);
    check("converting", label, convert::convertTimecode(n, numString, plain), label);
    check("conforming", label, conform::conformTimecode(n, numString, plain), label);
  }

  // 01:02:03:04 (in frames at the rate), added and subtracted.
  const std::uint64_t o = (3723 * m.perSecond + 4) - m.dropped * (62 - 6);
  const Label offsetLabel = labelOf(m, o);
  ASSERT_EQ(show(offsetLabel), "01:02:03:04");
  const std::uint64_t count = readCount(m, offsetLabel);
  const qint32 offsetNumString = numStringOf(offsetLabel);
  const convert::ConversionSettings added{m.rate, m.rate, true, count, offsetNumString};
  const convert::ConversionSettings subtracted{m.rate, m.rate, true, limit - count + 1,
                                               offsetNumString};
  for (std::uint64_t p = 0; p < m.positions; p += 7) {
    const Label label = labelOf(m, p);
    const std::uint64_t n = readCount(m, label);
    const qint32 numString = numStringOf(label);
    const Label later = labelOf(m, p + o), earlier = labelOf(m, p + m.positions - o);
    check("converting plus", label, convert::convertTimecode(n, numString, added), later);
    check("conforming plus", label, conform::conformTimecode(n, numString, added), later);
    check("converting minus", label, convert::convertTimecode(n, numString, subtracted), earlier);
    check("conforming minus", label, conform::conformTimecode(n, numString, subtracted), earlier);
  }
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(At, SameRate, ::testing::Range(0, rates::kRateCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(rates::RateTag[info.param]);
                         });

}  // namespace
