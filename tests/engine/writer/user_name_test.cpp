/*
 * Checks the writer's user-name lookup against a hand-built passwd record and against the system.
 * With the flag true the record's login name is taken; with it false, the GECOS text up to its
 * first comma. Empty or null fields and a null record give an empty string.
 */
#include "engine/writer/user_name.h"

#include <gtest/gtest.h>
#include <pwd.h>

#include <QProcess>

#include "support/qstring_print.h"

TEST(UserName, NamesOfAUserDatabaseEntry) {
  char name[] = "jdoe";
  char gecos[] = "Jane Doe,Room 12,555-0100,";
  char plain[] = "Jane Doe";
  char empty[] = "";
  passwd entry{};
  entry.pw_name = name;
  entry.pw_gecos = gecos;
  EXPECT_EQ(writer::userNameOfEntry(&entry, true), QStringLiteral("jdoe"));
  EXPECT_EQ(writer::userNameOfEntry(&entry, false), QStringLiteral("Jane Doe"));
  entry.pw_gecos = plain;
  EXPECT_EQ(writer::userNameOfEntry(&entry, false), QStringLiteral("Jane Doe"));
  entry.pw_gecos = empty;
  // An empty GECOS does not fall back to the login name.
  EXPECT_EQ(writer::userNameOfEntry(&entry, false), QString());
  entry.pw_gecos = nullptr;
  entry.pw_name = nullptr;
  EXPECT_EQ(writer::userNameOfEntry(&entry, false), QString());
  EXPECT_EQ(writer::userNameOfEntry(&entry, true), QString());
  EXPECT_EQ(writer::userNameOfEntry(nullptr, true), QString());
}

TEST(UserName, IsTheAccountNameTheSystemReports) {
  QProcess id;
  id.start(QStringLiteral("id"), {QStringLiteral("-un")});
  // Skipped rather than failed when `id` is absent, errors, or takes over ten seconds.
  if (!id.waitForFinished(10000) || id.exitCode() != 0) GTEST_SKIP() << "id -un did not answer";
  const QString expected = QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
  QString name;
  EXPECT_NO_THROW(name = writer::userName(true));
  EXPECT_EQ(name, expected);
  EXPECT_EQ(writer::userName(), expected);
  // Not every account has a full name, so only the absence of a throw is checked.
  EXPECT_NO_THROW(writer::userName(false));
}
