// The save command: a text written to a path in an encoding, or the reason
// it could not be.
#include "commands/save_list.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/qstring_print.h"

namespace {

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The confirm of a caller that must never be asked.
bool neverAsked(const QString& what) {
  ADD_FAILURE() << "asked: " << what.toStdString();
  return false;
}

TEST(SaveList, WritesTheTextInTheEncodingWithLfLineEnds) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    int encoding;
    QString text;
    QByteArray bytes;
  };
  const QList<Case> cases = {
      {0, QStringLiteral("\u00e9\r\n"), QByteArray("\x8E\n")},
      // A character MacRoman lacks: the whole list as UTF-8 after its mark.
      {0, QStringLiteral("\u0109\r"), QByteArray("\xEF\xBB\xBF\xC4\x89\n")},
      {1, QStringLiteral("a\rb"),
       QByteArray("\xEF\xBB\xBF"
                  "a\nb")},
      {2, QStringLiteral("a\r"), QByteArray("\xFE\xFF\0a\0\n", 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding);
    const QString path = dir.filePath(QStringLiteral("list.stl"));
    const commands::SaveResult saved = commands::saveList(c.text, path, c.encoding, &neverAsked);
    EXPECT_EQ(saved.outcome, fw::WriteOutcome::Written);
    EXPECT_EQ(fileBytes(path), c.bytes);
  }
}

TEST(SaveList, AFailureGivesTheReasonAndLeavesTheTargetAlone) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
  for (const QString& name : {QStringLiteral("missing/list.stl"), QStringLiteral("folder")}) {
    SCOPED_TRACE(name.toStdString());
    const commands::SaveResult saved =
        commands::saveList(QStringLiteral("a\r"), dir.filePath(name), 1, &neverAsked);
    EXPECT_EQ(saved.outcome, fw::WriteOutcome::Failed);
    EXPECT_FALSE(saved.reason.isEmpty());
  }
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing"))));
}

}  // namespace
