#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/text/text.h"
#include "engine/timecode/timecode.h"

// The reader parses two timecodes a line through the quick path for plain
// digits and marks; whatever the text, it must read exactly like the general
// rule: the marks ':', ';' and '.' deleted, the leading number taken, held to
// 0..99999999.
namespace {

qint32 generalRule(const QString& text) {
  QString digits = text::ReplaceAll(text, QStringLiteral(":"), QString());
  digits = text::ReplaceAll(digits, QStringLiteral(";"), QString());
  digits = text::ReplaceAll(digits, QStringLiteral("."), QString());
  return text::toInt32Sat(std::clamp(text::leadingNumber(digits), 0.0, 99999999.0));
}

}  // namespace

TEST(TimecodeParse, QuickPathReadsLikeTheGeneralRule) {
  const char* fixed[] = {"10:00:00:00",  " \t10:00:00;00",
                         "25:61:61:30",  "1:00:00:00x",
                         "12 34",        "12:.5",
                         "12:e3",        "12e",
                         ":12",          ": 12",
                         "-01:00:00:00", "+5",
                         "000000000012", "123456789012",
                         "99:99:99:99",  "",
                         ":;",           "10:00:00:00 // x",
                         "00:00:01.12",  "10.00.00.00",
                         "1.5e3",        "12..34"};
  for (const char* t : fixed) EXPECT_EQ(timecode::parseLabelNumber(t), generalRule(t)) << t;

  const QString alphabet = QStringLiteral("0123456789:; \t.-+eEx");
  std::mt19937 rng(7);
  for (int k = 0; k < 20000; ++k) {
    QString t;
    const int len = static_cast<int>(rng() % 15);
    for (int j = 0; j < len; ++j) t += alphabet[static_cast<qsizetype>(rng() % alphabet.size())];
    ASSERT_EQ(timecode::parseLabelNumber(t), generalRule(t)) << t.toStdString();
  }
}

// Some subtitle tools write a period before the frames; it is a field mark
// like ':' and ';', whatever the rate.
TEST(TimecodeParse, APeriodIsAFieldMark) {
  const struct {
    const char* text;
    qint32 labelNumber;
  } cases[] = {
      {"00:00:01.12", 112},      {"00:01:02.00", 10200},    {"10:00:00.00", 10000000},
      {"10:00:00;05", 10000005}, {"01.00.00.00", 1000000},  {"01:00.00;00", 1000000},
      {" 00:00:01.12 ", 112},    {"00:00:01.12 // x", 112}, {".", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(timecode::parseLabelNumber(c.text), c.labelNumber) << c.text;
}
