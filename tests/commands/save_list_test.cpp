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

// Every line ends with one LF, the last one too, in every encoding.
TEST(SaveList, WritesTheTextInTheEncodingWithLfLineEnds) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  using enum text::TextEncoding;
  struct Case {
    text::TextEncoding encoding;
    QString text;
    QByteArray bytes;
  };
  const QList<Case> cases = {
      {MacRoman, QStringLiteral("\u00e9\r\n"), QByteArray("\x8E\n")},
      // A character MacRoman lacks: the whole list as UTF-8 after its mark.
      {MacRoman, QStringLiteral("\u0109\r"), QByteArray("\xEF\xBB\xBF\xC4\x89\n")},
      {UTF8, QStringLiteral("a\rb"),
       QByteArray("\xEF\xBB\xBF"
                  "a\nb\n")},
      {UTF16, QStringLiteral("a\r"), QByteArray("\xFE\xFF\0a\0\n", 6)},
      {UTF16, QStringLiteral("a"), QByteArray("\xFE\xFF\0a\0\n", 6)},
      {MacRoman, QStringLiteral("a\r\nb"), QByteArray("a\nb\n")},
      // The last line's end as CR, LF or CR LF: one LF, never a second.
      {MacRoman, QStringLiteral("a\rb\r"), QByteArray("a\nb\n")},
      {MacRoman, QStringLiteral("a\nb\n"), QByteArray("a\nb\n")},
      {MacRoman, QStringLiteral("a\r\nb\r\n"), QByteArray("a\nb\n")},
      // An empty last line keeps its own end.
      {MacRoman, QStringLiteral("a\r\r"), QByteArray("a\n\n")},
      // No line at all: no line end, only the encoding's mark.
      {MacRoman, QString(), QByteArray()},
      {UTF8, QString(), QByteArray("\xEF\xBB\xBF")},
      // The Latin 1 encodings are saved as UTF-8 after its mark.
      {WindowsLatin1, QStringLiteral("\u00e9\r"), QByteArray("\xEF\xBB\xBF\xC3\xA9\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.encoding));
    SCOPED_TRACE(c.text.toStdString());
    const QString path = dir.filePath(QStringLiteral("list.stl"));
    const commands::SaveResult saved = commands::saveList(c.text, path, c.encoding, &neverAsked);
    EXPECT_EQ(saved.outcome, files::WriteOutcome::Written);
    EXPECT_EQ(fileBytes(path), c.bytes);
  }
}

TEST(SaveList, AFailureGivesTheReasonAndLeavesTheTargetAlone) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
  for (const QString& name : {QStringLiteral("missing/list.stl"), QStringLiteral("folder")}) {
    SCOPED_TRACE(name.toStdString());
    const commands::SaveResult saved = commands::saveList(QStringLiteral("a\r"), dir.filePath(name),
                                                          text::TextEncoding::UTF8, &neverAsked);
    EXPECT_EQ(saved.outcome, files::WriteOutcome::Failed);
    EXPECT_FALSE(saved.reason.isEmpty());
  }
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing"))));
}

}  // namespace
