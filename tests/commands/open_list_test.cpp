// The open-and-read command without a window: what it reads, why it fails,
// how a step stops it, and what it takes into the list state.
#include "commands/open_list.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <variant>

#include "engine/state/list_state.h"
#include "support/qstring_print.h"
#include "support/rate_of.h"

namespace {

using commands::ReadFailure;
using commands::ReadFailureKind;
using commands::ReadList;
using commands::ReadListOutcome;

const QString kRightText = QStringLiteral("Größe ç é");
constexpr auto kUtf8 = text::TextEncoding::UTF8;
constexpr auto kMacRoman = text::TextEncoding::MacRoman;

QString fixture(const char* name) {
  return QDir(QStringLiteral(KADRELLO_FIXTURES)).filePath(QString::fromLatin1(name));
}

class OpenListCommand : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  ListState state;

  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  static ReadList read(ReadListOutcome&& outcome) {
    if (const ReadFailure* failure = std::get_if<ReadFailure>(&outcome))
      ADD_FAILURE() << "not read: " << failure->reason.toStdString();
    return std::get<ReadList>(std::move(outcome));
  }
  static ReadFailure failure(const ReadListOutcome& outcome) {
    EXPECT_TRUE(std::holds_alternative<ReadFailure>(outcome));
    return std::get_if<ReadFailure>(&outcome) ? std::get<ReadFailure>(outcome) : ReadFailure{};
  }
};

TEST_F(OpenListCommand, ReadsAListFileAndTakesItIntoTheState) {
  ReadList list =
      read(commands::readListFile(fixture("import_list_utf8.stl"), kUtf8, rateOf(50.0), {}));
  EXPECT_EQ(list.fileName, QStringLiteral("import_list_utf8.stl"));
  EXPECT_EQ(QDir(list.folder), QDir(QStringLiteral(KADRELLO_FIXTURES)));
  EXPECT_EQ(list.encoding, kUtf8);
  EXPECT_EQ(list.rate, rateOf(50.0));
  EXPECT_FALSE(list.textAsRead);
  EXPECT_TRUE(list.report.isClean());

  state.settings.encoding = kUtf8;
  state.offset.storedFrames = 7;
  state.lines.resultInText = {QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"),
                              QStringLiteral("x")};  // as a conversion of a longer list leaves them
  EXPECT_FALSE(commands::takeReadList(state, std::move(list)));  // no tag
  EXPECT_EQ(state.lastLineIndex, 2);
  EXPECT_EQ(state.lines.subtitleText.value(1), kRightText);
  EXPECT_EQ(state.lines.inCount.value(2), 150u);  // 00:00:03:00 at 50
  EXPECT_EQ(state.lines.resultInText, QList<QString>(3));
  EXPECT_EQ(state.loadedListRate, rateOf(50.0));
  EXPECT_EQ(state.listFileName, QStringLiteral("import_list_utf8.stl"));
  EXPECT_EQ(QDir(state.listFolder), QDir(QStringLiteral(KADRELLO_FIXTURES)));
  EXPECT_EQ(state.loadedListReport.encodingName, QStringLiteral("UTF-8"));
  EXPECT_EQ(state.offset.storedFrames, 7u);  // no tag, no new offset
  // Counted at 50 while 25 is in force.
  EXPECT_TRUE(commands::loadedListNeedsRecount(state));
}

TEST_F(OpenListCommand, AFileNotReadSaysWhy) {
  QFile large(dir.filePath(QStringLiteral("large.stl")));
  ASSERT_TRUE(large.open(QIODevice::WriteOnly));
  ASSERT_TRUE(large.resize(commands::kLargestListBytes + 1));  // sparse: nothing written
  large.close();
  const struct {
    QString path;
    ReadFailureKind kind;
    QString reason;
    qint64 size;
  } cases[] = {
      {dir.filePath(QStringLiteral("missing.stl")), ReadFailureKind::Missing,
       QString::fromLocal8Bit(std::strerror(ENOENT)), -1},
      {dir.path(), ReadFailureKind::Unreadable, QStringLiteral("It is a folder, not a file."), -1},
      {large.fileName(), ReadFailureKind::TooLarge,
       QStringLiteral("The file is larger than allowed."), commands::kLargestListBytes + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    int bytesHeard = 0;
    commands::ReadListProgress progress;
    progress.bytesRead = [&bytesHeard](qint64, qint64) { return ++bytesHeard > 0; };
    const ReadFailure f = failure(commands::readListFile(c.path, kUtf8, rateOf(25.0), progress));
    EXPECT_EQ(f.kind, c.kind);
    EXPECT_EQ(f.reason, c.reason);
    EXPECT_EQ(f.size, c.size);
    EXPECT_EQ(bytesHeard, 0);  // refused before a byte is read

    // The same failures for a dropped file, which leaves nothing pending.
    state.pendingDrop = {QByteArray("earlier"), QStringLiteral("earlier.stl")};
    const std::optional<ReadFailure> dropped =
        commands::readPendingDrop(state, c.path, false, progress.bytesRead);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->kind, c.kind);
    EXPECT_EQ(dropped->reason, c.reason);
    EXPECT_TRUE(state.pendingDrop.bytes.isEmpty());
    EXPECT_TRUE(state.pendingDrop.fileName.isEmpty());

    // And known before the read, without it.
    const std::optional<ReadFailure> before = commands::refusalBeforeReading(c.path);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->kind, c.kind);
    EXPECT_EQ(before->reason, c.reason);
    EXPECT_EQ(before->size, c.size);
  }
  const std::optional<ReadFailure> nothing = commands::readPendingDrop(state, QString(), false, {});
  ASSERT_TRUE(nothing);
  EXPECT_EQ(nothing->kind, ReadFailureKind::Unreadable);
  EXPECT_EQ(nothing->reason, QStringLiteral("What was dropped is not a file."));
  const std::optional<ReadFailure> nothingBefore = commands::refusalBeforeReading(QString());
  ASSERT_TRUE(nothingBefore);
  EXPECT_EQ(nothingBefore->reason, nothing->reason);

  // What may be read is not refused before it: an empty file, and one of
  // the largest size a list may have.
  ASSERT_TRUE(large.resize(commands::kLargestListBytes));
  for (const QString& path : {writeFile(QStringLiteral("empty.stl"), QByteArray()),
                              large.fileName(), fixture("import_list_utf8.stl")}) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_FALSE(commands::refusalBeforeReading(path));
  }
}

// A list of more lines than allowed is refused once its lines are counted
// (as the reader counts them: a final line end starts no line, CR LF is one
// line end, even with a deleted code between), before a line array is made
// and before any step after the count; on the drop road its bytes go.
TEST_F(OpenListCommand, AListOfMoreLinesThanAllowedIsRefusedWithItsCount) {
  const struct {
    QByteArray bytes;
    qint64 lines;  // -1: read, within the bound of 3
  } cases[] = {
      {"a\nb\nc", -1},   {"a\nb\nc\n", -1}, {"a\r\nb\r\x01\nc\r\n", -1}, {"\n\n\n", -1},
      {"a\nb\nc\nd", 4}, {"\n\n\n\n", 4},   {"a\rb\r\rc\n\n", 5},        {"a\r\x01\rb\rc", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    const QString path = writeFile(QStringLiteral("lines.stl"), c.bytes);
    bool stepAfterCount = false;
    commands::ReadListProgress progress;
    progress.linesSplit = [&](qint32) { stepAfterCount = true; };
    ReadListOutcome outcome = commands::readListFile(path, kUtf8, rateOf(25.0), progress, 3);
    if (c.lines < 0) {
      EXPECT_LE(read(std::move(outcome)).read.lastLineIndex, 2);
      continue;
    }
    const ReadFailure f = failure(outcome);
    EXPECT_EQ(f.kind, ReadFailureKind::TooManyLines);
    EXPECT_EQ(f.lines, c.lines);
    EXPECT_EQ(f.size, c.bytes.size());
    EXPECT_FALSE(stepAfterCount);

    state.pendingDrop = {c.bytes, QStringLiteral("dropped.stl")};
    const ReadFailure dropped = failure(commands::readPendingDropList(state, progress, 3));
    EXPECT_EQ(dropped.kind, ReadFailureKind::TooManyLines);
    EXPECT_EQ(dropped.lines, c.lines);
    EXPECT_EQ(dropped.size, c.bytes.size());
    EXPECT_TRUE(state.pendingDrop.bytes.isEmpty());
  }
}

// Each step a load reports can stop it; a stopped load changes nothing.
TEST_F(OpenListCommand, AStepThatAnswersNoCancelsTheLoad) {
  const QString path = fixture("import_list_utf8.stl");
  enum Step { Bytes, Starting, Line };
  for (const Step stop : {Bytes, Starting, Line}) {
    SCOPED_TRACE(int(stop));
    commands::ReadListProgress progress;
    progress.bytesRead = [stop](qint64, qint64) { return stop != Bytes; };
    progress.linesStarting = [stop] { return stop != Starting; };
    int linesRead = 0;
    progress.lineRead = [stop, &linesRead] { return ++linesRead < 2 || stop != Line; };
    const ReadFailure f = failure(commands::readListFile(path, kUtf8, rateOf(25.0), progress));
    EXPECT_EQ(f.kind, ReadFailureKind::Cancelled);
    EXPECT_EQ(linesRead, stop == Line ? 2 : 0);

    // Cancelled, the dropped bytes go.
    ASSERT_FALSE(commands::readPendingDrop(state, path, false, {}));
    if (stop != Bytes) {
      EXPECT_EQ(failure(commands::readPendingDropList(state, progress)).kind,
                ReadFailureKind::Cancelled);
      EXPECT_TRUE(state.pendingDrop.bytes.isEmpty());
      EXPECT_TRUE(state.pendingDrop.fileName.isEmpty());
    }
  }
  EXPECT_FALSE(state.loadedListRate);
  EXPECT_EQ(state.lines.trimmed.size(), 0);
}

// The reader's steps as a progress display hears them.
TEST_F(OpenListCommand, TheStepsOfARead) {
  QStringList heard;
  commands::ReadListProgress progress;
  progress.linesStarting = [&heard] {
    heard << QStringLiteral("starting");
    return true;
  };
  progress.linesSplit = [&heard](qint32 last) { heard << QStringLiteral("split %1").arg(last); };
  progress.lineStep = [&heard](qint32 index) { heard << QStringLiteral("step %1").arg(index); };
  progress.lineRead = [&heard] {
    heard << QStringLiteral("read");
    return true;
  };
  progress.linesRead = [&heard] { heard << QStringLiteral("done"); };
  QByteArray bytes;
  for (int i = 0; i < 12; ++i) bytes += "// line\n";
  read(commands::readListFile(writeFile(QStringLiteral("twelve.stl"), bytes), kUtf8, rateOf(25.0),
                              progress));
  QStringList expected = {QStringLiteral("starting"), QStringLiteral("split 11")};
  for (int i = 0; i < 12; ++i) {
    // Every tenth line and each of the last ten is a step.
    if (i == 0 || i >= 2) expected << QStringLiteral("step %1").arg(i);
    expected << QStringLiteral("read");
  }
  expected << QStringLiteral("done");
  EXPECT_EQ(heard, expected);
}

// A dropped file is read whole as bytes and counted later, in the encoding
// chosen then, under the name it had when it was read.
TEST_F(OpenListCommand, ADroppedFileIsReadAsBytesAndCountedLater) {
  const QByteArray bytes(
      "00:00:01:00,00:00:02:00, a\x01"
      "b\r\n");
  const QString path = writeFile(QStringLiteral("dropped list.stl"), bytes);
  ASSERT_FALSE(commands::readPendingDrop(state, path, true, {}));
  EXPECT_EQ(state.pendingDrop.bytes, bytes);
  EXPECT_EQ(state.pendingDrop.fileName, QStringLiteral("dropped list.stl"));
  EXPECT_EQ(QDir(state.listFolder), QDir(dir.path()));

  state.settings.sourceRate = rateOf(24.0);
  ReadList list = read(commands::readPendingDropList(state, {}));
  EXPECT_EQ(list.fileName, QStringLiteral("dropped list.stl"));
  EXPECT_TRUE(list.folder.isEmpty());
  EXPECT_EQ(list.rate, rateOf(24.0));
  // The code the reader deletes stays in the text shown.
  EXPECT_EQ(list.shownText(), QString::fromUtf8(bytes));
  commands::takeReadList(state, std::move(list));
  EXPECT_EQ(state.lines.subtitleText.value(0), QStringLiteral("ab"));
  EXPECT_EQ(state.lines.inCount.value(0), 24u);
  EXPECT_EQ(state.pendingDrop.bytes, bytes);  // kept after loading
}

// A byte-order mark decides the encoding of its own list, which is saved in
// it; the next list without a mark is read in the encoding chosen.
TEST_F(OpenListCommand, AMarkDecidesTheEncodingOfItsOwnListOnly) {
  const QString marked = writeFile(
      QStringLiteral("marked.stl"),
      "\xEF\xBB\xBF" + (QStringLiteral("00:00:01:00,00:00:02:00, ") + kRightText).toUtf8());
  state.settings.encoding = kMacRoman;
  commands::takeReadList(
      state, read(commands::readListFile(marked, commands::encodingToReadIn(state.settings),
                                         rateOf(25.0), {})));
  EXPECT_EQ(state.lines.subtitleText.value(0), kRightText);
  EXPECT_EQ(state.settings.encoding, kUtf8);
  EXPECT_EQ(commands::encodingToReadIn(state.settings), kMacRoman);

  commands::takeReadList(state, read(commands::readListFile(
                                    fixture("import_list_macroman.stl"),
                                    commands::encodingToReadIn(state.settings), rateOf(25.0), {})));
  EXPECT_EQ(state.lines.subtitleText.value(1), kRightText);
  EXPECT_EQ(state.settings.encoding, kMacRoman);
  EXPECT_FALSE(state.settings.encodingBeforeMark);
}

// A tag sets the offset when its list is loaded, not when the list is
// counted again at another source rate.
TEST_F(OpenListCommand, ATagSetsTheOffsetOnLoadAndARecountKeepsIt) {
  ReadList list =
      read(commands::readListFile(fixture("import_offset_25.stl"), kUtf8, rateOf(25.0), {}));
  EXPECT_TRUE(commands::takeReadList(state, std::move(list)));
  EXPECT_EQ(state.offset.storedFrames, 250u);
  EXPECT_EQ(state.offset.shownText, QStringLiteral("00:00:10:00"));
  EXPECT_EQ(state.offset.labelNumber, 1000);
  EXPECT_EQ(state.lines.inCount.value(1), 900000u);  // 10:00:00:00 at 25
  const QString name = state.listFileName;

  state.settings.sourceRate = rateOf(50.0);
  ASSERT_TRUE(commands::loadedListNeedsRecount(state));
  commands::ReadListProgress progress;
  progress.lineRead = [] { return false; };  // a recount cannot be stopped
  commands::recountLoadedList(state, progress);
  EXPECT_FALSE(commands::loadedListNeedsRecount(state));
  EXPECT_EQ(state.loadedListRate, rateOf(50.0));
  EXPECT_EQ(state.lines.inCount.value(1), 1800000u);
  EXPECT_EQ(state.lines.subtitleText.value(1), QStringLiteral("mit Offset"));
  EXPECT_EQ(state.offset.storedFrames, 250u);
  EXPECT_EQ(state.listFileName, name);
}

}  // namespace
