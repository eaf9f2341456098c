// The conversion against a reference worked here in integers, apart from the
// program: label -> frame number -> real time -> frame number at the target
// rate (floor) -> label. And a rate converted or conformed to itself keeps
// every label of a day, moved only by the offset's frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/convert/conversion.h"
#include "engine/convert/conversion_steps.h"
#include "engine/rates/frame_rate.h"
#include "engine/reader/subtitle_fields.h"
#include "engine/timecode/timecode.h"
#include "list_pass.h"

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
  rates::FrameRate rate;
  std::uint64_t num, den;   // frames per real second, num / den
  std::uint64_t perSecond;  // labels a second
  std::uint64_t dropped;    // labels skipped at a minute not divisible by ten
  std::uint64_t positions;  // positions in a day
};

using rates::FrameRate;
const RateModel kModels[] = {
    {FrameRate::Ntsc2398, 24, 1, 24, 0, 24 * 86400},
    {FrameRate::Film24, 24, 1, 24, 0, 24 * 86400},
    {FrameRate::Pal25, 25, 1, 25, 0, 25 * 86400},
    {FrameRate::Ntsc2997, 30000, 1001, 30, 2, 144 * 17982},
    {FrameRate::Ntsc30, 30000, 1001, 30, 0, 30 * 86400},
    {FrameRate::Pal50, 50, 1, 50, 0, 50 * 86400},
    {FrameRate::Ntsc5994, 60000, 1001, 60, 4, 144 * 35964},
    {FrameRate::Ntsc60, 60000, 1001, 60, 0, 60 * 86400},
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

qint32 labelNumberOf(const Label& l) {
  return qint32(l.hh * 1000000 + l.mm * 10000 + l.ss * 100 + l.ff);
}

// The label of a timecode text the list pass wrote.
Label labelOf(const listpass::Result& r) {
  const qint32 n = r.labelNumber();
  return {std::uint64_t(n / 1000000), std::uint64_t(n / 10000 % 100), std::uint64_t(n / 100 % 100),
          std::uint64_t(n % 100)};
}

// The read count of a label, as the list reader counts it.
std::uint64_t readCount(const RateModel& m, const Label& l) {
  return timecode::countOfLabel(labelNumberOf(l), m.rate);
}

class RealTimeReference : public ::testing::TestWithParam<int> {};

// Every seventh label of a day, every pair of 24, 25, 50, 29.97, 59.94, 30
// and 60.
TEST_P(RealTimeReference, EveryPairConvertsToTheReferenceLabel) {
  const RateModel& from = kModels[GetParam()];
  for (const RateModel& to : kModels) {
    if (to.rate.is2398()) continue;
    SCOPED_TRACE(from.rate.tag().toStdString() + " to " + to.rate.tag().toStdString());
    const convert::ConversionSettings s{from.rate, to.rate, false, 0};
    int failures = 0;
    for (std::uint64_t frame = 0; frame < from.positions && failures < 5; frame += 7) {
      const Label label = labelOf(from, frame);
      // floor(frame / (num / den) seconds * num' / den')
      const std::uint64_t target = frame * from.den * to.num / (from.num * to.den);
      const Label expected = labelOf(to, target);
      const listpass::Result got = listpass::single(listpass::Pass::Convert, readCount(from, label),
                                                    labelNumberOf(label), s);
      if (labelOf(got) != expected) {
        ++failures;
        ADD_FAILURE() << show(label) << " gives " << show(labelOf(got)) << ", real time gives "
                      << show(expected);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(From, RealTimeReference, ::testing::Values(1, 2, 3, 4, 5, 6, 7),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return kModels[info.param].rate.tag().toStdString();
                         });

class SameRate : public ::testing::TestWithParam<int> {};

// Every label of a day comes back as it was, converted or conformed to its
// own rate; with the offset, every seventh label comes back moved by the
// offset's frames (added or subtracted), modulo 24 hours.
TEST_P(SameRate, KeepsEveryLabelOfADayAndMovesItByTheOffset) {
  const RateModel& m = kModels[GetParam()];
  const std::uint64_t limit = m.rate.dayLimit();
  int failures = 0;
  // Every step-th label of the day through both passes, each compared with
  // the label `expected` gives for its position.
  const auto checkDay = [&](const char* what, const convert::ConversionSettings& s,
                            std::uint64_t step, auto expected) {
    for (std::uint64_t p = 0; p < m.positions; p += step) {
      const Label label = labelOf(m, p);
      const Label want = expected(p);
      for (const listpass::Pass pass : {listpass::Pass::Convert, listpass::Pass::Conform}) {
        const listpass::Result got =
            listpass::single(pass, readCount(m, label), labelNumberOf(label), s);
        if (labelOf(got) == want) continue;
        if (++failures <= 5)
          ADD_FAILURE() << (pass == listpass::Pass::Convert ? "converting " : "conforming ") << what
                        << " of " << show(label) << " gives " << show(labelOf(got)) << ", not "
                        << show(want);
      }
    }
  };

  const convert::ConversionSettings plain{m.rate, m.rate, false, 0};
  checkDay("", plain, 1, [&](std::uint64_t p) { return labelOf(m, p); });

  // 01:02:03:04 (in frames at the rate), added and subtracted.
  const std::uint64_t o = (3723 * m.perSecond + 4) - m.dropped * (62 - 6);
  const Label offsetLabel = labelOf(m, o);
  ASSERT_EQ(show(offsetLabel), "01:02:03:04");
  const std::uint64_t count = readCount(m, offsetLabel);
  const qint32 offsetLabelNumber = labelNumberOf(offsetLabel);
  const convert::ConversionSettings added{m.rate, m.rate, true, count, offsetLabelNumber};
  const convert::ConversionSettings subtracted{m.rate, m.rate, true, limit - count + 1,
                                               offsetLabelNumber};
  checkDay("plus", added, 7, [&](std::uint64_t p) { return labelOf(m, p + o); });
  checkDay("minus", subtracted, 7,
           [&](std::uint64_t p) { return labelOf(m, p + m.positions - o); });
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(At, SameRate, ::testing::Range(0, FrameRate::kRowCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return kModels[info.param].rate.tag().toStdString();
                         });

// The one-timecode form the sweeps above use gives what the list passes
// give, for a sample of labels of every pair, with and without an offset.
TEST(ListPass, TheOneTimecodeFormIsThePass) {
  for (const RateModel& from : kModels)
    for (const RateModel& to : kModels) {
      std::vector<listpass::Read> reads;
      for (std::uint64_t p = 0; p < from.positions; p += 997) {
        const Label label = labelOf(from, p);
        reads.push_back({readCount(from, label), labelNumberOf(label)});
      }
      const std::uint64_t offset = readCount(from, labelOf(from, 4321));
      for (const convert::ConversionSettings& s :
           {convert::ConversionSettings{from.rate, to.rate, false, 0},
            convert::ConversionSettings{from.rate, to.rate, true, offset,
                                        labelNumberOf(labelOf(from, 4321))}})
        for (const listpass::Pass pass : {listpass::Pass::Convert, listpass::Pass::Conform}) {
          const std::vector<listpass::Result> results = listpass::run(pass, reads, s);
          for (std::size_t i = 0; i < reads.size(); ++i) {
            const listpass::Result one =
                listpass::single(pass, reads[i].count, reads[i].labelNumber, s);
            if (one.count != results[i].count || one.text != results[i].text)
              FAIL() << from.rate.tag().toStdString() << " to " << to.rate.tag().toStdString()
                     << " of " << reads[i].labelNumber << ": " << one.text.toStdString()
                     << ", the pass " << results[i].text.toStdString();
          }
        }
    }
}

}  // namespace
