/*
 * Checks the engine's text helpers against tables of inputs and expected results. They cover
 * searching with 1-based positions, trimming, reading a leading number and narrowing it with
 * saturation, the numeric test, pattern and plain number formatting, text of a code point, and the
 * line-end helper used by other tests. Each table entry is checked on its own, and its input is
 * printed when it fails.
 */
#include "engine/text/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "support/line_ends.h"

using namespace text;

TEST(TextFunctions, PositionOfIgnoresCaseAndIncludesStart) {
  struct Case {
    qint64 start;
    QString s, find;
    qint64 expected;
  };
  // Positions are 1-based and 0 means not found. A start of 12 still finds the comma at 12. An
  // empty search text returns the start when it lies within the text (2 in "abc") and 0 past its
  // end (5).
  const Case cases[] = {
      {1, "10:00:00:00,10:00:01:00,Text", ",", 12},
      {12, "10:00:00:00,10:00:01:00,Text", ",", 12},  // the start position itself counts
      {13, "10:00:00:00,10:00:01:00,Text", ",", 24},
      {1, "$TAPEOFFSET = TRUE", "$TapeOffset", 1},
      {1, "a // b", "//", 3},
      {1, "abc", "x", 0},
      {4, "abc", "c", 0},
      {1, "", "a", 0},
      {2, "abc", "", 2},
      {5, "abc", "", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(positionOf(c.start, c.s, c.find), c.expected)
        << c.start << " " << c.s.toStdString() << " " << c.find.toStdString();
  // The two-argument form searches from position 1, ignoring case, so "LL" is found at 3.
  EXPECT_EQ(positionOf("Hello", "LL"), 3);
}

TEST(TextFunctions, TrimRemovesBlanksAndTabsOnly) {
  struct Case {
    QString s, trim, ltrim;
  };
  // Only blanks and tabs are stripped: a CR and a no-break space (U+00A0) stay at either end.
  const Case cases[] = {
      {"  a b  ", "a b", "a b  "},
      {"\t a\t", "a", "a\t"},
      {"\ra\r", "\ra\r", "\ra\r"},
      {QString(QChar(0x00A0)) + "a", QString(QChar(0x00A0)) + "a", QString(QChar(0x00A0)) + "a"},
      {"   ", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trim(c.s).toString(), c.trim) << c.s.toStdString();
    EXPECT_EQ(trimStart(c.s).toString(), c.ltrim) << c.s.toStdString();
  }
  // A field of blanks is there but empty; a missing one stays missing.
  EXPECT_FALSE(trim(QStringLiteral(" \t ")).isNull());
  EXPECT_TRUE(trim(QStringView()).isNull());
}

TEST(TextFunctions, LeadingNumberReadsTheNumberAtTheStart) {
  struct Case {
    QString s;
    double value;
    qint32 asInt32;  // narrowed with saturation
  };
  // Reading stops at the first character that cannot continue a number. "1e" gives 1, since the
  // exponent has no digits, and a lone sign or point gives 0. Narrowing cuts toward zero: 12.75
  // gives 12 and -12.75 gives -12.
  const Case cases[] = {
      {"10:00", 10, 10},
      {"  7x", 7, 7},
      {"\t7", 7, 7},
      {"", 0, 0},
      {"x7", 0, 0},
      {"-3", -3, -3},
      {"+4", 4, 4},
      {"99999999999", 99999999999.0, std::numeric_limits<qint32>::max()},
      {"-99999999999", -99999999999.0, std::numeric_limits<qint32>::min()},
      {"10000005", 10000005, 10000005},
      {"12.75abc", 12.75, 12},
      {"-12.75", -12.75, -12},
      {".5", 0.5, 0},
      {"1e3", 1000, 1000},
      {"1e", 1, 1},
      {"-", 0, 0},
      {".", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(leadingNumber(c.s), c.value) << c.s.toStdString();
    EXPECT_EQ(toInt32Sat(leadingNumber(c.s)), c.asInt32) << c.s.toStdString();
  }
  // Beyond the range of a double: saturates, never UB when narrowed.
  EXPECT_EQ(toInt32Sat(leadingNumber("1e999")), std::numeric_limits<qint32>::max());
  EXPECT_EQ(toInt32Sat(leadingNumber("-1e999")), std::numeric_limits<qint32>::min());
  // An exponent too small for a double reads as zero.
  EXPECT_EQ(toInt32Sat(leadingNumber("1e-999")), 0);
  EXPECT_EQ(toInt32Sat(leadingNumber(QString(400, u'9'))), std::numeric_limits<qint32>::max());
}

TEST(TextFunctions, IsNumeric) {
  struct Case {
    QString s;
    bool expected;
  };
  // Blanks around the number are allowed. An exponent, a trailing CR, a lone sign or point and
  // non-ASCII digits are not.
  const Case cases[] = {
      {"10", true},  {"1:", false}, {"", false},    {"-1", true},   {"//", false},
      {"$T", false}, {" 1", true},  {"1 ", true},   {"  ", false},  {"+", false},
      {"1.5", true}, {".", false},  {"1e5", false}, {"1\r", false}, {"١٢", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isNumeric(c.s), c.expected) << c.s.toStdString();
}

TEST(TextFunctions, FormatWithZeroPattern) {
  struct Case {
    double n;
    QString pattern, expected;
  };
  // "00" pads to at least two digits but never cuts a longer number (123). The sign goes before
  // the padding (-05). '#' drops trailing zero places (1.5 with "#.##").
  const Case cases[] = {
      {0, "00", "00"},   {5, "00", "05"},  {23, "00", "23"},      {123, "00", "123"},
      {-5, "00", "-05"}, {7, "0", "7"},    {1.5, "0.00", "1.50"}, {1.5, "#.##", "1.5"},
      {0, "#", "0"},     {99, "00", "99"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatNumber(c.n, c.pattern), c.expected) << c.n << " " << c.pattern.toStdString();
}

TEST(TextFunctions, NumberTextAndCharacterOf) {
  EXPECT_EQ(numberText(0.0), "0");
  EXPECT_EQ(numberText(42.0), "42");
  EXPECT_EQ(numberText(-7.0), "-7");
  EXPECT_EQ(numberText(23.976), "23.976");
  EXPECT_EQ(numberText(std::uint64_t{18446744073709551615u}), "18446744073709551615");
  EXPECT_EQ(numberText(qint32{-12}), "-12");

  EXPECT_EQ(characterOf(13), "\r");
  EXPECT_EQ(characterOf(9), "\t");
  EXPECT_EQ(characterOf(0xFEFF), QString(QChar(0xFEFF)));
  // A code point above U+FFFF gives two UTF-16 units. A negative value or one past U+10FFFF gives
  // an empty text.
  EXPECT_EQ(characterOf(0x1F600).size(), 2);  // a surrogate pair
  EXPECT_EQ(characterOf(-1), "");
  EXPECT_EQ(characterOf(0x110000), "");
}

TEST(TestSupport, ReplaceLineEndsTakesEveryKindOfLineEnd) {
  struct Case {
    QString s, lineEnd, expected;
  };
  // CR LF counts as one line end, while LF followed by CR counts as two.
  const Case cases[] = {
      {"a\r\nb\nc\rd", "\r", "a\rb\rc\rd"},
      {"a\r\nb\nc\rd", "\n", "a\nb\nc\nd"},
      {"a\n\rb", "\r", "a\r\rb"},  // LF CR is two line ends
      {"a\r\r\nb", "\n", "a\n\nb"},
      {"\r\n", "\n", "\n"},
      {"", "\r", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(support::replaceLineEnds(c.s, c.lineEnd), c.expected);
}

TEST(TextFunctions, SaturatingConversions) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double v;
    qint32 i32;
  };
  // NaN gives 0. Fractions are cut toward zero (-1.9 gives -1). Values at or past the 32-bit range
  // clamp, so 2147483647.9 gives INT32_MAX.
  const Case cases[] = {
      {nan, 0},
      {inf, INT32_MAX},
      {-inf, INT32_MIN},
      {2147483647.9, INT32_MAX},
      {2147483648.0, INT32_MAX},
      {-2147483648.9, INT32_MIN},
      {-1.9, -1},
      {9.3e18, INT32_MAX},
      {1e20, INT32_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(toInt32Sat(c.v), c.i32) << c.v;
  // The integer overloads clamp the same way, and values in range pass through unchanged (-1).
  EXPECT_EQ(toInt32Sat(qint64{5000000000}), INT32_MAX);
  EXPECT_EQ(toInt32Sat(qint64{-5000000000}), INT32_MIN);
  EXPECT_EQ(toInt32Sat(std::uint64_t{UINT64_MAX}), INT32_MAX);
  EXPECT_EQ(toInt32Sat(qint64{-1}), -1);
}
