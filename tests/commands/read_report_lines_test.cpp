// The line a read message names as the first of each kind is the line the
// user finds it on, whatever byte-order marks the file starts with and
// wherever the file's read pieces end; read as a file (decoded piece by
// piece) and as dropped bytes (decoded whole).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <variant>

#include "commands/open_list.h"
#include "engine/state/list_state.h"
#include "support/rate_of.h"

namespace {

// What a file is read in: its pieces are this long.
constexpr qsizetype kPiece = qsizetype(1) << 20;
const QByteArray kMark("\xEF\xBB\xBF");

enum class Kind { Invalid, Utf8ReadAsMacRoman, NotTimecodes, OutOfRange };

struct KindCase {
  Kind kind;
  const char* name;
  const char* line;  // the line reported, at its first byte the fault
  text::TextEncoding encoding;
};

const KindCase kKinds[] = {
    {Kind::Invalid, "invalid byte", "\xFF invalid\n", text::TextEncoding::UTF8},
    {Kind::Utf8ReadAsMacRoman, "UTF-8 read as MacRoman", "\xC3\xA9t\xC3\xA9\n",
     text::TextEncoding::MacRoman},
    {Kind::NotTimecodes, "not timecodes", "10:00, 10:01, x\n", text::TextEncoding::UTF8},
    {Kind::OutOfRange, "out of range", "00:00:01:30 , 00:00:02:00 , x\n", text::TextEncoding::UTF8},
};

// Where the reported line stands.
enum class Place { NearTheStart, LastByteOfAPiece, FirstByteOfAPiece, AfterAMarkOnAPieceStart };

// Comment lines from `from` up to `to` bytes of the file.
QByteArray fillerLines(qsizetype from, qsizetype to) {
  QByteArray filler;
  while (to - from - filler.size() > 64) filler += "// " + QByteArray(60, 'x') + '\n';
  const qsizetype rest = to - from - filler.size();
  if (rest > 0) filler += (rest > 1 ? "/" + QByteArray(rest - 2, '/') : QByteArray()) + '\n';
  return filler;
}

// A file with `marks` marks, the reported line at `place` and a good line
// after it.
QByteArray fileWith(int marks, const KindCase& kind, Place place) {
  QByteArray bytes = kMark.repeated(marks);
  switch (place) {
    case Place::NearTheStart:
      bytes += "// a list\n00:00:01:00 , 00:00:02:00 , fine\n";
      break;
    case Place::LastByteOfAPiece:
      bytes += fillerLines(bytes.size(), kPiece - 1);
      break;
    case Place::FirstByteOfAPiece:
      bytes += fillerLines(bytes.size(), kPiece);
      break;
    case Place::AfterAMarkOnAPieceStart:
      bytes += fillerLines(bytes.size(), kPiece) + kMark + '\n';
      break;
  }
  return bytes + kind.line + "00:00:03:00 , 00:00:04:00 , fine\n";
}

// The line the fault stands on, counted in the bytes: marks are no lines.
qint64 lineOfFault(const QByteArray& bytes, const KindCase& kind) {
  return bytes.first(bytes.indexOf(kind.line)).count('\n') + 1;
}

qint64 reportedLine(const commands::ReadList& list, Kind kind) {
  switch (kind) {
    case Kind::Invalid:
      return list.report.firstInvalidLine;
    case Kind::Utf8ReadAsMacRoman:
      return list.report.firstUtf8Line;
    case Kind::NotTimecodes:
      return list.read.report.firstNotTimecodes;
    case Kind::OutOfRange:
      return list.read.report.firstOutOfRange;
  }
  return -1;
}

TEST(ReadReportLines, TheFirstLineOfEachKindWhateverTheMarksAndPieces) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("list.stl"));
  for (const KindCase& kind : kKinds)
    for (const int marks : {0, 1, 2})
      for (const Place place : {Place::NearTheStart, Place::LastByteOfAPiece,
                                Place::FirstByteOfAPiece, Place::AfterAMarkOnAPieceStart}) {
        // A mark makes the file UTF-8, and then no UTF-8 is read as MacRoman.
        if (kind.kind == Kind::Utf8ReadAsMacRoman &&
            (marks > 0 || place == Place::AfterAMarkOnAPieceStart))
          continue;
        SCOPED_TRACE(testing::Message()
                     << kind.name << ", " << marks << " marks, place " << static_cast<int>(place));
        const QByteArray bytes = fileWith(marks, kind, place);
        const qint64 expected = lineOfFault(bytes, kind);
        {
          QFile f(path);
          ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
          ASSERT_EQ(f.write(bytes), bytes.size());
        }
        commands::ReadListOutcome file =
            commands::readListFile(path, kind.encoding, rateOf(25.0), {});
        ASSERT_TRUE(std::holds_alternative<commands::ReadList>(file));
        EXPECT_EQ(reportedLine(std::get<commands::ReadList>(file), kind.kind), expected)
            << "read as a file";

        ListState state;
        state.settings.encoding = kind.encoding;
        state.settings.sourceRate = rateOf(25.0);
        ASSERT_FALSE(commands::readPendingDrop(state, path, false, {}));
        commands::ReadListOutcome dropped = commands::readPendingDropList(state, {});
        ASSERT_TRUE(std::holds_alternative<commands::ReadList>(dropped));
        EXPECT_EQ(reportedLine(std::get<commands::ReadList>(dropped), kind.kind), expected)
            << "dropped";
      }
}

}  // namespace
