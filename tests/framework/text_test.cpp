/*
 * Checks the one-based text helpers: counts past the end clamp to the whole string, negative
 * counts give nothing, and Mid("abcdef", 2, 3) starts at the second character.
 */
#include <gtest/gtest.h>

#include "framework/text.h"

using namespace fw;

TEST(TextFunctions, PositionsCountFromOne) {
  EXPECT_EQ(Left("abcdef", 2), "ab");
  EXPECT_EQ(Left("abc", 10), "abc");
  EXPECT_EQ(Left("abc", -1), "");
  EXPECT_EQ(Right("abcdef", 2), "ef");
  EXPECT_EQ(Right("abc", 10), "abc");
  EXPECT_EQ(Right("abc", -3), "");
  EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Mid("abcdef", 4), "def");
  EXPECT_EQ(Mid("abc", 9), "");
  EXPECT_EQ(Len("abc"), 3);
}
