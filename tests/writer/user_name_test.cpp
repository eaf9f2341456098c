/*
 * Checks Module1::GetUserName against the password database entry for the current user: the short
 * account name when called with true or with no argument, and the first comma-separated comment
 * field when called with false.
 */
#include "writer/user_name.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "qstring_print.h"

TEST(GetUserName, IsTheSystemsShortAccountName) {
  const passwd* pw = getpwuid(getuid());
  // With no entry or no name, the expected answer is an empty string.
  const QString expected = pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : QString();
  QString name;
  EXPECT_NO_THROW(name = Module1::GetUserName(true));
  EXPECT_EQ(name, expected);
  EXPECT_EQ(Module1::GetUserName(), expected);
  // Asking twice gives the same answer.
  EXPECT_EQ(Module1::GetUserName(true), name);
}

TEST(GetUserName, FullNameIsTheFirstCommentField) {
  const passwd* pw = getpwuid(getuid());
  // section(',', 0, 0) keeps the text before the first comma, or the whole field if it has no
  // comma.
  const QString expected =
      pw && pw->pw_gecos ? QString::fromLocal8Bit(pw->pw_gecos).section(u',', 0, 0) : QString();
  EXPECT_NO_THROW(EXPECT_EQ(Module1::GetUserName(false), expected));
}
