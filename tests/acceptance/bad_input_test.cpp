// Bad input through the real windows. Every case starts from a good list
// that was converted and saved, and converted once more into a result that
// is not saved yet: a bad file must give a clear message or a sensible
// result, never a hang or a crash, and must take nothing of that away.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "acceptance_fixture.h"
#include "commands/open_list.h"
#include "engine/program_version.h"
#include "engine/rates/frame_rate.h"
#include "engine/reader/subtitle_line.h"
#include "engine/text/encodings.h"
#include "support/list_field_memory.h"
#include "support/test_seams.h"
#include "ui/text_constants.h"
#include "windows/progress_window.h"

namespace {

const char kGoodList[] = "list_25_utf8.stl";
const QString kNotATextFile = QStringLiteral("Die ausgewählte Datei ist keine Textdatei.");

// The ways a file comes in: File > Import with its settings dialog, File >
// Open without it, the main window's import button with the dialog, dropped
// on the list, or handed over by a later start through the running
// program's socket (both with the drop's settings dialog).
enum class Road { Import, Open, Button, Drop, HandOver };

const char* roadName(Road road) {
  switch (road) {
    case Road::Import:
      return "Import";
    case Road::Open:
      return "Open";
    case Road::Button:
      return "Button";
    case Road::Drop:
      return "Drop";
    case Road::HandOver:
      return "HandOver";
  }
  return "";
}

// Whether the road asks for the file after the save prompt (a file dialog),
// rather than knowing it before (a drop, a hand-over).
bool choosesTheFileAfterThePrompt(Road road) {
  return road != Road::Drop && road != Road::HandOver;
}

// How the save prompt about the unsaved result is answered: Save (the
// result saved as behalten.stl), Don't Save, or not asked at all (a file
// refused before it).
enum class Answer { Save, DontSave, NotAsked };

// A road with the answer to its prompt.
struct Way {
  Road road;
  Answer answer;
};

std::string wayName(const Way& way) {
  return std::string(roadName(way.road)) + (way.answer == Answer::Save       ? "Save"
                                            : way.answer == Answer::DontSave ? "DontSave"
                                                                             : "");
}

// Every road with both answers.
std::vector<Way> everyWay() {
  std::vector<Way> ways;
  for (Road road : {Road::Import, Road::Open, Road::Button, Road::Drop, Road::HandOver})
    for (Answer answer : {Answer::Save, Answer::DontSave}) ways.push_back({road, answer});
  return ways;
}

// A file refused for what it is, unread: the roads that know the file
// before the prompt refuse it without asking; the others ask first, with
// both answers.
std::vector<Way> waysOfAFileRefusedUnread() {
  std::vector<Way> ways;
  for (const Way& way : everyWay())
    if (choosesTheFileAfterThePrompt(way.road)) ways.push_back(way);
  ways.push_back({Road::Drop, Answer::NotAsked});
  ways.push_back({Road::HandOver, Answer::NotAsked});
  return ways;
}

// The result list without its header block (which ends with the rule line
// and an empty line), split at its line ends.
QStringList bodyLines(const QString& result) {
  const QString rule = QStringLiteral("// ") + QString(112, u'=') + QStringLiteral("\r\r");
  const qsizetype at = result.indexOf(rule);
  if (at < 0) return {};
  QStringList lines = result.mid(at + rule.size()).split(u'\r');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // after the last CR
  return lines;
}

// Whether a text is a timecode the target rate can show: fields in range,
// ";" exactly at drop-frame rates, and no label that drop-frame skips.
bool isValidLabel(const QString& tc, rates::FrameRate rate) {
  static const QRegularExpression form(
      QStringLiteral("^(\\d\\d):(\\d\\d):(\\d\\d)([:;])(\\d\\d)$"));
  const QRegularExpressionMatch m = form.match(tc);
  if (!m.hasMatch()) return false;
  const int hh = m.captured(1).toInt(), mm = m.captured(2).toInt(), ss = m.captured(3).toInt(),
            ff = m.captured(5).toInt();
  if ((m.captured(4) == QStringLiteral(";")) != rate.isDropFrame()) return false;
  if (hh > 23 || mm > 59 || ss > 59 || ff >= rate.labelsPerSecond()) return false;
  const int skipped = rate.skippedLabels();
  return !(ss == 0 && mm % 10 != 0 && ff < skipped);
}

}  // namespace

class BadInput : public AcceptanceFixture {
 protected:
  QString goodSaved;
  QByteArray goodSavedBytes;
  QString goodList;
  QString goodResult;
  QList<std::uint64_t> goodInCounts;
  // Where the result was saved before a file was brought in.
  QString keptAs;
  Answer answered = Answer::Save;

  void SetUp() override {
    AcceptanceFixture::SetUp();
    app->start();
    importFile(fixture(kGoodList), UTF8, R25);
    chooseTarget(R2997);
    mainWindow()->convertButton->click();
    goodSaved = inFolder(QStringLiteral("gut.stl"));
    saveResultAs(goodSaved);
    goodSavedBytes = bytesOf(goodSaved);
    ASSERT_FALSE(goodSavedBytes.isEmpty());
    // Converted again: a result not saved yet.
    mainWindow()->convertButton->click();
    ASSERT_TRUE(state().resultModified);
    goodResult = ResultWindow::ifOpen()->listText();
    goodList = mainWindow()->listText();
    goodInCounts = state().lines.inCount;
    dialogs().reset();
  }

  void TearDown() override {
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "wait cursor left on";
    AcceptanceFixture::TearDown();
  }

  // Brings a file in by a road, choosing encoding and source rate in that
  // road's settings dialog (File > Open has none: the list is read with the
  // settings in force). The unsaved result is offered for saving first and
  // the prompt answered (Cancel would cancel the command); a refused file
  // expects its message instead of the settings for the drop.
  // refused: the file is refused with a message; reported: it is loaded and
  // a message says what was not taken as it stands.
  void bringIn(Road road, const QString& path, Encoding encoding, bool refused = false,
               bool reported = false, Answer answer = Answer::Save) {
    answered = answer;
    keptAs.clear();
    if (answer == Answer::Save) {
      keptAs = inFolder(QStringLiteral("behalten.stl"));
      dialogs().answerPrompt(fw::PromptButton::Action);
      dialogs().answerSaveFile(keptAs);
    } else if (answer == Answer::DontSave) {
      dialogs().answerPrompt(fw::PromptButton::Alternate);
    }
    if (choosesTheFileAfterThePrompt(road)) {
      if (road == Road::Open) {
        // No settings dialog: the open dialog comes at once.
        dialogs().answerOpenFile(path);
        if (refused || reported) dialogs().expectMessageBox();
        const bool dialogWanted = state().settings.showImportSettings;
        state().settings.showImportSettings = false;
        choose("FileMenu", "FileOpen");
        state().settings.showImportSettings = dialogWanted;
        return;
      }
      if (road == Road::Import) choose("FileMenu", "FileImport");
      if (road == Road::Button) mainWindow()->importButton->click();
      ImportDialog* settings = ImportDialog::ifOpen();
      ASSERT_NE(settings, nullptr);
      fw::selectRow(settings->encodingPopup, encoding);
      fw::selectRow(settings->sourceRatePopup, R25);
      dialogs().answerOpenFile(path);
      if (refused || reported) dialogs().expectMessageBox();
      settings->okButton->click();
      EXPECT_FALSE(ImportDialog::isOpen());
      return;
    }
    if (refused) dialogs().expectMessageBox();
    if (road == Road::HandOver)
      EXPECT_EQ(laterStart({path}), single_instance::HandOver::Delivered);
    else
      dropOnList(path);
    if (refused) return;
    DropImportDialog* ask = DropImportDialog::ifOpen();
    if (!ask) return;  // nothing to load (an empty file)
    if (reported) dialogs().expectMessageBox();
    fw::selectRow(ask->encodingPopup, encoding);
    fw::selectRow(ask->sourceRatePopup, R25);
    ask->okButton->click();
    EXPECT_FALSE(DropImportDialog::isOpen());
  }

  // The unsaved result is still there, marked (or, where a file was brought
  // in, saved whole), and the saved list untouched.
  void expectNothingLost() const {
    EXPECT_EQ(bytesOf(goodSaved), goodSavedBytes);
    if (!keptAs.isEmpty()) {
      EXPECT_EQ(text::decodeText(bytesOf(keptAs), text::TextEncoding::UTF8),
                QString(goodResult).replace(u'\r', u'\n'));
      return;
    }
    ASSERT_TRUE(ResultWindow::isOpen());
    EXPECT_EQ(ResultWindow::ifOpen()->listText(), goodResult);
    EXPECT_TRUE(ResultWindow::ifOpen()->isWindowModified());
    EXPECT_TRUE(state().resultModified);
  }

  // A list that did not come in costs the result nothing, whatever the
  // prompt was answered: its window stays open with it, marked unsaved
  // unless Save saved it (then saved whole, and marked as the save left it).
  void expectResultKept() const {
    expectNothingLost();
    ASSERT_TRUE(ResultWindow::isOpen());
    EXPECT_EQ(ResultWindow::ifOpen()->listText(), goodResult);
    const bool saved = answered == Answer::Save;
    EXPECT_EQ(ResultWindow::ifOpen()->isWindowModified(), !saved);
    EXPECT_EQ(state().resultModified, !saved);
    if (saved) {
      EXPECT_EQ(ResultWindow::ifOpen()->title(), QStringLiteral("behalten.stl"));
    }
    EXPECT_EQ(count(Kind::Prompt), answered == Answer::NotAsked ? 0 : 1);
  }

  // The good list is still loaded and converts to the same result.
  void expectGoodListLoaded() const {
    EXPECT_EQ(mainWindow()->listText(), goodList);
    EXPECT_EQ(mainWindow()->title(), kGoodList);
    EXPECT_EQ(state().listFileName, kGoodList);
    EXPECT_EQ(state().lines.inCount, goodInCounts);
    mainWindow()->convertButton->click();
    EXPECT_EQ(ResultWindow::ifOpen()->listText(), goodResult);
  }

  QString message() const {
    const QList<fw::DialogRequest> boxes = dialogs().requests(Kind::MessageBox);
    return boxes.isEmpty() ? QString() : boxes.last().text;
  }
};

// --- Files that are no text file ----------------------------------------------

class RefusedFile : public BadInput, public ::testing::WithParamInterface<Way> {
 protected:
  // The road's message, or its message for a missing file, with the file and
  // the reason below it; a road that knows the file before the prompt
  // refuses it without asking about the result.
  void expectRefused(const QString& path, const QString& reason, bool missing = false) {
    dialogs().reset();
    bringIn(GetParam().road, path, UTF8, true, false, GetParam().answer);
    const bool fileDialog = choosesTheFileAfterThePrompt(GetParam().road);
    if (missing)
      EXPECT_EQ(message(), fileDialog
                               ? QStringLiteral("The selected file does not exist.")
                               : QStringLiteral("Die ausgewählte Datei wurde nicht gefunden."));
    else
      EXPECT_EQ(message(), fileDialog ? WindowTexts::openDialogError() : kNotATextFile);
    ASSERT_FALSE(dialogs().requests(Kind::MessageBox).isEmpty());
    EXPECT_EQ(dialogs().requests(Kind::MessageBox).last().explanation, path + u'\n' + reason);
    expectResultKept();
    expectGoodListLoaded();
    // As it was for the next case: the result converted again, unsaved.
    if (!state().resultModified) mainWindow()->convertButton->click();
    ASSERT_TRUE(state().resultModified);
  }
};

TEST_P(RefusedFile, AFolderAFifoADanglingLinkAndADeviceAreRefusedAndTheListStays) {
  const QString folderPath = inFolder(QStringLiteral("ordner.stl"));
  ASSERT_TRUE(QDir().mkpath(folderPath));
  const QString fifo = inFolder(QStringLiteral("fifo.stl"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString link = inFolder(QStringLiteral("verweis.stl"));
  ASSERT_TRUE(QFile::link(inFolder(QStringLiteral("gibt-es-nicht.stl")), link));

  // A device never ends: reading it would never finish.
  const QString device = QStringLiteral("/dev/zero");

  const struct {
    QString path, reason;
    bool missing;
  } cases[] = {
      {folderPath, QStringLiteral("It is a folder, not a file."), false},
      {fifo, QStringLiteral("It is a named pipe (FIFO), not a file."), false},
      {link, QString::fromLocal8Bit(std::strerror(ENOENT)), true},
      {device, QStringLiteral("It is a device, not a file."), false},
  };
  // Neither a FIFO without a writer nor a device blocks: they are refused by
  // what they are before they are opened. A writer waits on the FIFO meanwhile,
  // so that an open for reading would not block but be seen: it lets the
  // writer through before the test itself opens the FIFO at the end.
  std::atomic<bool> testOpens = false, openedBeforeTheTest = false;
  std::thread writer([&] {
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_CLOEXEC);
    if (!testOpens) openedBeforeTheTest = true;
    if (fd >= 0) ::close(fd);
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    expectRefused(c.path, c.reason, c.missing);
  }
  testOpens = true;
  const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  writer.join();
  if (reader >= 0) ::close(reader);
  EXPECT_FALSE(openedBeforeTheTest) << "the FIFO was opened";
}

TEST_P(RefusedFile, AFileWithoutReadPermissionIsRefused) {
  const QString path = writeFile(QStringLiteral("gesperrt.stl"), "00:00:01:00 , 00:00:02:00 , x\n");
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
  if (::access(QFile::encodeName(path).constData(), R_OK) == 0)
    GTEST_SKIP() << "this user reads files without read permission (root)";
  expectRefused(path, QString::fromLocal8Bit(std::strerror(EACCES)));
}

INSTANTIATE_TEST_SUITE_P(Roads, RefusedFile, ::testing::ValuesIn(waysOfAFileRefusedUnread()),
                         [](const auto& info) { return wayName(info.param); });

// --- A file far too large to be a list ------------------------------------------

namespace {

// A memory figure of this process in bytes ("VmRSS:" now, "VmHWM:" the
// peak since resetPeakMemory()); -1 where the system does not say.
qint64 statusBytes(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith(field)) continue;
    const QList<QByteArray> parts = line.simplified().split(' ');
    return parts.size() >= 2 ? parts[1].toLongLong() * 1024 : -1;
  }
  return -1;
}
bool resetPeakMemory() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

}  // namespace

class TooLargeFile : public BadInput, public ::testing::WithParamInterface<Way> {
 protected:
  void TearDown() override {
    TestSeams::progressRedrawObserver() = nullptr;
    BadInput::TearDown();
  }
};

// A file one byte past the limit (sparse: it takes no disk) is refused at
// once on every road, without reading it: the message names its size and
// the limit, no progress window shows, and the memory stays where it was.
TEST_P(TooLargeFile, IsRefusedAtOnceUnreadWithItsSizeAndTheLimit) {
  const QString path = inFolder(QStringLiteral("versehentlich.mov"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(commands::kLargestListBytes + 1));
  }
  bool progressShown = false;
  TestSeams::progressRedrawObserver() = [&](const ProgressWindow&) { progressShown = true; };
  const bool peakKnown = resetPeakMemory();
  const qint64 before = statusBytes("VmRSS:");

  bringIn(GetParam().road, path, UTF8, true, false, GetParam().answer);
  if (peakKnown && before > 0) {
    EXPECT_LT(statusBytes("VmHWM:") - before, 32 << 20);
  }

  const QLocale locale;
  const QString text = message();
  EXPECT_TRUE(text.contains(locale.toString(commands::kLargestListBytes + 1) + " bytes"))
      << text.toStdString();
  EXPECT_TRUE(text.contains(locale.toString(commands::kLargestListBytes) + " bytes (128 MiB)"))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("versehentlich.mov"))) << text.toStdString();
  EXPECT_FALSE(progressShown);
  EXPECT_TRUE(state().pendingDrop.bytes.isEmpty());
  expectResultKept();
  expectGoodListLoaded();
}

INSTANTIATE_TEST_SUITE_P(Roads, TooLargeFile, ::testing::ValuesIn(waysOfAFileRefusedUnread()),
                         [](const auto& info) { return wayName(info.param); });

// --- Lists too long or too large for the memory ---------------------------------

class TooLongOrNoMemory : public BadInput, public ::testing::WithParamInterface<Way> {
 protected:
  // The tape offset the good list's tag set, as the main window shows it.
  QString goodOffset;
  std::uint64_t goodOffsetFrames = 0;

  void SetUp() override {
    BadInput::SetUp();
    goodOffset = mainWindow()->offsetField->text();
    goodOffsetFrames = state().offset.storedFrames;
  }

  void expectGoodListWithItsOffset() const {
    EXPECT_EQ(mainWindow()->offsetField->text(), goodOffset);
    EXPECT_EQ(state().offset.storedFrames, goodOffsetFrames);
    expectResultKept();
    expectGoodListLoaded();
  }
};

// A list of one line more than allowed (a small file: a million empty lines
// are a megabyte) is refused on every road before the list field changes,
// with a message that names its lines and the bound; the list loaded before
// stays with its title and tape offset.
TEST_P(TooLongOrNoMemory, AListOfMoreLinesThanAllowedIsRefusedWithItsCountAndTheBound) {
  const QString path = writeFile(QStringLiteral("leerzeilen.stl"),
                                 QByteArray(commands::kLargestListLines + 1, '\n'));
  bringIn(GetParam().road, path, UTF8, false, true, GetParam().answer);
  const QLocale locale;
  EXPECT_EQ(message(), QStringLiteral("\"leerzeilen.stl\" is not read: with %1 lines it is longer "
                                      "than the longest list Kadrello reads, %2 lines.")
                           .arg(locale.toString(commands::kLargestListLines + 1),
                                locale.toString(commands::kLargestListLines)));
  EXPECT_TRUE(state().pendingDrop.bytes.isEmpty());
  expectGoodListWithItsOffset();
}

// A list the list field finds no memory for leaves the list loaded before in
// the state and the field, with its title and tape offset, and says that
// memory ran short; here one with every character the field shows as a
// stand-in, alone and in runs.
TEST_P(TooLongOrNoMemory, AListWithoutMemoryForTheListFieldLeavesTheListBefore) {
  const QString path = writeFile(
      QStringLiteral("neu.stl"),
      QStringLiteral("00:00:01:00 , 00:00:02:00 , neu\u2028a\u2029b\uFDD0c\uFDD1\u2029\u2029\n")
          .toUtf8());
  {
    const NoMemoryForListFields noMemory;
    bringIn(GetParam().road, path, UTF8, false, true, GetParam().answer);
  }
  EXPECT_EQ(message(), QStringLiteral("There was not enough memory to finish the last action."));
  EXPECT_TRUE(state().pendingDrop.bytes.isEmpty());
  expectGoodListWithItsOffset();
}

// Refused only once it is read, so every road asks about the result first.
INSTANTIATE_TEST_SUITE_P(Roads, TooLongOrNoMemory, ::testing::ValuesIn(everyWay()),
                         [](const auto& info) { return wayName(info.param); });

// Convert without memory for the new list in the result window: the result
// shown before stays, unsaved, and the message says that memory ran short;
// with no result window before, none is left open.
TEST_F(BadInput, ConvertWithoutMemoryForTheResultKeepsTheResultBefore) {
  {
    const NoMemoryForListFields noMemory;
    chooseTarget(R30);
    dialogs().expectMessageBox();
    mainWindow()->convertButton->click();
  }
  EXPECT_EQ(message(), QStringLiteral("There was not enough memory to finish the last action."));
  expectNothingLost();

  // The result saved and closed: a Convert without memory opens nothing.
  saveResultAs(inFolder(QStringLiteral("ergebnis.stl")));
  ASSERT_TRUE(ResultWindow::closeIfOpen());
  {
    const NoMemoryForListFields noMemory;
    dialogs().expectMessageBox();
    mainWindow()->convertButton->click();
  }
  EXPECT_FALSE(ResultWindow::isOpen());
  EXPECT_FALSE(state().resultModified);
  EXPECT_EQ(dialogs().pendingAnswers(), 0);
  chooseTarget(R2997);
  expectGoodListLoaded();
}

// Cancel in the progress window, pressed while the file is read or while its
// lines are, ends the load: the list loaded before stays whole (text, lines,
// counts, title, result), nothing is pending and nothing is said. Meanwhile
// the progress window is the only one that takes input.
enum class Phase { File, Lines };

class CancelledLoad : public BadInput,
                      public ::testing::WithParamInterface<std::tuple<Way, Phase>> {
 protected:
  void TearDown() override {
    TestSeams::progressRedrawObserver() = nullptr;
    BadInput::TearDown();
  }
};

TEST_P(CancelledLoad, KeepsThePreviousList) {
  const auto [way, phase] = GetParam();
  QByteArray longList;
  for (int i = 0; i < 200000; ++i)
    longList += "10:00:00:00 , 10:00:02:00 , Zeile " + QByteArray::number(i) + "\n";
  const QString path = writeFile(QStringLiteral("lang.stl"), longList);

  bool armed = false, cancelled = false, convertClicked = false, linesSeen = false;
  int barWhenCancelled = -1;
  QObject::connect(mainWindow()->convertButton, &QPushButton::clicked,
                   [&convertClicked] { convertClicked = true; });
  TestSeams::progressRedrawObserver() = [&](const ProgressWindow& window) {
    const bool lines = window.lineCountLabel->text().startsWith(QStringLiteral("Read line: "));
    linesSeen = linesSeen || lines;
    const bool fileRead = window.progressBar->maximum() == 1000 && window.progressBar->value() > 0;
    if (armed || !(phase == Phase::File ? fileRead : lines)) return;
    armed = true;
    // Clicks as the user makes them, taken while the load lets events run.
    QTimer::singleShot(0, qApp,
                       [&, cancel = QPointer<QPushButton>(window.cancelButton),
                        bar = QPointer<QProgressBar>(window.progressBar)] {
                         if (!cancel) return;
                         QTest::mouseClick(mainWindow()->convertButton, Qt::LeftButton);
                         barWhenCancelled = bar->value();
                         QTest::mouseClick(cancel, Qt::LeftButton);
                         cancelled = true;
                       });
  };

  bringIn(way.road, path, UTF8, false, false, way.answer);
  TestSeams::progressRedrawObserver() = nullptr;
  ASSERT_TRUE(cancelled);
  EXPECT_FALSE(convertClicked);
  if (phase == Phase::File) {
    EXPECT_LT(barWhenCancelled, 1000);  // within the file
    EXPECT_FALSE(linesSeen);
  }
  EXPECT_FALSE(ProgressWindow::isOpen());
  EXPECT_FALSE(DropImportDialog::isOpen());
  EXPECT_EQ(count(Kind::MessageBox), 0);
  EXPECT_TRUE(state().pendingDrop.bytes.isEmpty());
  EXPECT_TRUE(state().pendingDrop.fileName.isEmpty());
  expectResultKept();
  expectGoodListLoaded();

  // The next load goes through.
  dialogs().reset();
  if (state().resultModified) dialogs().answerPrompt(fw::PromptButton::Alternate);
  importFile(path, UTF8, R25);
  EXPECT_EQ(state().lastLineIndex, 199999);  // the last line end starts no line
  EXPECT_EQ(mainWindow()->title(), QStringLiteral("lang.stl"));
}

INSTANTIATE_TEST_SUITE_P(Roads, CancelledLoad,
                         ::testing::Combine(::testing::Values(Way{Road::Import, Answer::Save},
                                                              Way{Road::Open, Answer::DontSave},
                                                              Way{Road::Drop, Answer::DontSave},
                                                              Way{Road::HandOver, Answer::Save}),
                                            ::testing::Values(Phase::File, Phase::Lines)),
                         [](const auto& info) {
                           return wayName(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) == Phase::File ? "WhileTheFileIsRead"
                                                                          : "WhileItsLinesAreRead");
                         });

// --- Content that is read as text ------------------------------------------------

struct ContentCase {
  const char* name;
  QByteArray bytes;
  AcceptanceFixture::Encoding encoding;
  bool reported;  // bytes not valid in the encoding: a message says so
  bool noList;    // no subtitle line: a message says so, and Convert makes no new list
  // Checks the loaded list and its converted result (body lines; none
  // without a list).
  std::function<void(const ListState& state, const QStringList& body)> check;
};

std::vector<ContentCase> contentCases() {
  QByteArray binary;
  for (int i = 0; i < 4096; ++i) binary += char((i * 37 + 11) & 0xFF);

  QByteArray oddUtf16("\xFE\xFF", 2);
  const QString utf16Line = QStringLiteral("00:00:01:00 , 00:00:02:00 , Grüße\n");
  for (QChar c : utf16Line) {
    oddUtf16 += char(c.unicode() >> 8);
    oddUtf16 += char(c.unicode() & 0xFF);
  }
  oddUtf16 += '\x41';  // half of a character

  return {
      {"Binary", binary, AcceptanceFixture::UTF8, true, true,
       [](const ListState& state, const QStringList&) {
         const QList<QString> lines = state.lines.output;
         EXPECT_EQ(lines.size(), state.lastLineIndex + 1);
         for (const QString& line : lines)
           for (QChar c : line) EXPECT_GT(c.unicode(), 2) << "characters 0, 1 and 2 are deleted";
       }},
      {"OnlyLineEnds", QByteArray("\r\n\n\r\r\n\n"), AcceptanceFixture::UTF8, false, true,
       [](const ListState& state, const QStringList&) {
         // CR LF, LF, CR, CR LF, LF: five line ends, five empty lines.
         EXPECT_EQ(state.lastLineIndex, 4);
       }},
      {"OddUtf16", oddUtf16, AcceptanceFixture::UTF16, true, false,
       [](const ListState&, const QStringList& body) {
         EXPECT_EQ(body, (QStringList{QStringLiteral("00:00:00;29\t,\t00:00:01;29\t,\tGrüße"),
                                      QString(QChar(0xFFFD))}));
       }},
      {"InvalidUtf8",
       QByteArray("00:00:01:00 , 00:00:02:00 , A\xC3(B\xFF"
                  "C\xED\xA0\x80"
                  "D\xC0\xAF"
                  "E\xE2\x82\n"
                  "10:00:00:00 , 10:00:01:00 , gut \xC3\xBC\n"),
       AcceptanceFixture::UTF8, true, false,
       [](const ListState& state, const QStringList& body) {
         ASSERT_EQ(body.size(), 2);
         // Each broken sequence shows as replacement characters; the rest stays.
         const QString text = state.lines.subtitleText.value(0);
         EXPECT_TRUE(text.startsWith(QStringLiteral("A\uFFFD(B\uFFFD"))) << text.toStdString();
         EXPECT_TRUE(
             QRegularExpression(QStringLiteral("^A\uFFFD\\(B\uFFFDC\uFFFD+D\uFFFD+E\uFFFD+$"))
                 .match(text)
                 .hasMatch())
             << text.toStdString();
         for (QChar c : text) EXPECT_FALSE(c.isSurrogate());
         EXPECT_EQ(body[0], QStringLiteral("00:00:00;29\t,\t00:00:01;29\t,\t") + text);
         EXPECT_EQ(body[1], QStringLiteral("10:00:00;01\t,\t10:00:01;01\t,\tgut ü"));
       }},
  };
}

class ReadContent : public BadInput, public ::testing::WithParamInterface<std::tuple<int, Road>> {};

TEST_P(ReadContent, IsLoadedConvertedAndSavedWithoutLosingAnything) {
  const ContentCase c = contentCases()[std::get<0>(GetParam())];
  const QString name = QString::fromLatin1(c.name) + QStringLiteral(".stl");
  const QString path = writeFile(name, c.bytes);

  const bool said = c.reported || c.noList;
  bringIn(std::get<1>(GetParam()), path, c.encoding, false, said);
  EXPECT_EQ(count(Kind::Prompt), 1);
  ASSERT_EQ(count(Kind::MessageBox), said ? 1 : 0);
  if (c.reported) {
    EXPECT_TRUE(dialogs().requests(Kind::MessageBox)[0].text.contains(
        QStringLiteral("bytes are not valid %1").arg(c.encoding == UTF16 ? "UTF-16" : "UTF-8")));
  }
  expectNothingLost();
  EXPECT_EQ(mainWindow()->title(), name);
  EXPECT_EQ(state().listFileName, name);

  if (c.noList) {
    // Loaded as it is, but no new list is built of it.
    EXPECT_TRUE(dialogs().requests(Kind::MessageBox)[0].text.contains(
        QStringLiteral("no subtitle line found")));
    c.check(state(), {});
    const QString result = ResultWindow::isOpen() ? ResultWindow::ifOpen()->listText() : QString();
    dialogs().expectMessageBox();
    choose("EditMenu", "EditConvert");
    ASSERT_EQ(count(Kind::MessageBox), 2);
    EXPECT_TRUE(dialogs().requests(Kind::MessageBox)[1].text.contains(
        QStringLiteral("no subtitle line found")));
    EXPECT_EQ(ResultWindow::isOpen() ? ResultWindow::ifOpen()->listText() : QString(), result);
    return;
  }

  choose("EditMenu", "EditConvert");
  c.check(state(), bodyLines(ResultWindow::ifOpen()->listText()));

  const QString saved = inFolder(QStringLiteral("ergebnis.stl"));
  saveResultAs(saved);
  EXPECT_FALSE(state().resultModified);
  EXPECT_EQ(count(Kind::MessageBox), c.reported ? 1 : 0);
  EXPECT_EQ(text::decodeText(bytesOf(saved),
                             static_cast<text::TextEncoding>(c.encoding == UTF16 ? UTF16 : UTF8)),
            QString(ResultWindow::ifOpen()->listText()).replace(u'\r', u'\n'));
  EXPECT_EQ(bytesOf(goodSaved), goodSavedBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadContent,
    ::testing::Combine(::testing::Range(0, static_cast<int>(contentCases().size())),
                       ::testing::Values(Road::Import, Road::Drop)),
    [](const auto& info) {
      return std::string(contentCases()[std::get<0>(info.param)].name) +
             roadName(std::get<1>(info.param));
    });

// --- An empty file ------------------------------------------------------------------

TEST_F(BadInput, AnEmptyFileOpenedLoadsAnEmptyListThatOffersNoConvert) {
  const QString path = writeFile(QStringLiteral("leer.stl"), QByteArray());
  bringIn(Road::Import, path, UTF8, false, true);
  expectNothingLost();
  EXPECT_TRUE(mainWindow()->listText().isEmpty());
  EXPECT_EQ(mainWindow()->title(), "leer.stl");
  // The menus as the user finds them once the main window is in front.
  QCoreApplication::processEvents();
  fw::updateMenus();
  EXPECT_FALSE(MainMenuBar::instance()->child("EditMenu")->child("EditConvert")->isEnabled());
  mainWindow()->convertButton->click();
  mainWindow()->conformButton->click();
  expectNothingLost();  // nothing converted over the kept result
  // Only the read message says there is no list in it.
  ASSERT_EQ(count(Kind::MessageBox), 1);
  EXPECT_TRUE(dialogs().requests(Kind::MessageBox)[0].text.contains(
      QStringLiteral("no subtitle line found")));
}

TEST_F(BadInput, AnEmptyFileDroppedLoadsNothing) {
  const QString path = writeFile(QStringLiteral("leer.stl"), QByteArray());
  bringIn(Road::Drop, path, UTF8);
  EXPECT_FALSE(DropImportDialog::isOpen());
  EXPECT_EQ(count(Kind::MessageBox), 0);
  expectNothingLost();
  expectGoodListLoaded();
}

// --- A list whose every line is malformed -----------------------------------------

TEST_F(BadInput, AListOfOnlyMalformedLinesConvertsAndConformsToEveryRate) {
  const QByteArray list =
      "12\n"
      "99:99:99:99,99:99:99:99, Neunen\n"
      "00:00:01:00 00:00:02:00 keine Kommas\n"
      "00:00:01:00,\n"
      "00:00:05:00,00:00:04:00, Ende vor Anfang\n"
      "1:00:00:00, 1:00:01:00, eine Stelle\n"
      "ab:cd:ef:gh , 00:00:01:00 , Buchstaben\n"
      "-1:00:00:00 , 00:00:01:00 , Minus\n"
      "4294967296:00:00:00 , 99999999999999999999 , riesig\n"
      "23:59:59:24 , 24:00:00:00 , Mitternacht\n"
      "  07 , , eingerückt\n"
      "12 monkeys, 3 apes, text\n"
      "1. Akt, erste Szene, Wald\n"
      "$TapeOffset = zz\n"
      "$TapeOffset = 99:99:99:99\n"
      "$\n"
      ",,,,\n"
      "//";
  const QString path = writeFile(QStringLiteral("kaputt.stl"), list);
  bringIn(Road::Import, path, UTF8, false, true);
  ASSERT_EQ(count(Kind::MessageBox), 1);
  const QString message = dialogs().requests(Kind::MessageBox)[0].text;
  for (const char* part : {"4 lines kept as read, not converted (first on line 3)",
                           "1 line kept as read, not converted (first on line 8): a field like a "
                           "timecode has a sign",
                           "2 lines kept as read, not converted (first on line 2)",
                           "2 $TapeOffset tags set no offset (first on line 14)"})
    EXPECT_TRUE(message.contains(QString::fromUtf8(part))) << message.toStdString();
  expectNothingLost();
  ASSERT_EQ(state().lastLineIndex, 17);
  // Only lines whose two fields before the second comma are timecodes in
  // range are rebuilt; every other line keeps every character, and the
  // subtitle lines among them that hold something like a timecode are
  // counted, those out of range apart.
  const QList<int> rebuilt = {4, 5};
  const QString keptCount = QStringLiteral(
      " | Lines kept as read, not converted: 5 | Timecodes out of range, kept as read: 2"
      " | $TapeOffset tags that set no offset: 2");
  const QList<QString> lines = state().lines.output;
  const QList<QString> texts = state().lines.subtitleText;

  MainWindow* w = mainWindow();
  for (bool offset : {false, true}) {
    if (w->applyOffsetBox->isChecked() != offset) w->applyOffsetBox->click();
    if (offset) w->offsetSignButton->click();  // subtracted
    for (int rate = R2398; rate <= R60; ++rate) {
      for (QPushButton* button : {w->convertButton, w->conformButton}) {
        SCOPED_TRACE(testing::Message() << "rate row " << rate << " " << offset << " "
                                        << button->objectName().toStdString());
        chooseTarget(static_cast<Rate>(rate));
        button->click();
        const QStringList body = bodyLines(ResultWindow::ifOpen()->listText());
        ASSERT_EQ(body.size(), lines.size());
        EXPECT_TRUE(ResultWindow::ifOpen()->ratesLabel->text().endsWith(keptCount));
        for (int i = 0; i < body.size(); ++i) {
          if (rebuilt.contains(i)) {
            const QStringList parts = body[i].split(QStringLiteral("\t,\t"));
            ASSERT_GE(parts.size(), 3) << body[i].toStdString();
            EXPECT_TRUE(isValidLabel(parts[0], rates::FrameRate::all()[rate]))
                << parts[0].toStdString();
            EXPECT_TRUE(isValidLabel(parts[1], rates::FrameRate::all()[rate]))
                << parts[1].toStdString();
            EXPECT_TRUE(body[i].endsWith(QStringLiteral("\t,\t") + texts[i]));
          } else {
            // Among them the subtitle lines without a pair of timecodes and
            // the tags that set no offset, with the offset applied or not:
            // exactly as read.
            EXPECT_EQ(body[i] + u'\r', lines[i]);
          }
        }
      }
    }
  }
}

// --- A single line of 50 MB -------------------------------------------------------

TEST_F(BadInput, ASingleLineOfFiftyMegabytesIsReadConvertedAndSaved) {
  QByteArray text;
  const QByteArray piece = "Lange Zeile \xC3\xA4\xC3\xB6\xC3\xBC | 0123456789 ";
  text.reserve(50 * 1000 * 1000 + piece.size());
  while (text.size() < 50 * 1000 * 1000) text += piece;
  const QString path =
      writeFile(QStringLiteral("lang.stl"), QByteArray("00:00:01:00 , 00:00:02:00 , ") + text);

  bringIn(Road::Import, path, UTF8);
  expectNothingLost();
  EXPECT_EQ(state().lastLineIndex, 0);
  EXPECT_EQ(mainWindow()->title(), "lang.stl");
  mainWindow()->convertButton->click();

  const QString saved = inFolder(QStringLiteral("lang-ergebnis.stl"));
  saveResultAs(saved);
  const QByteArray bytes = bytesOf(saved);
  const QByteArray line = "00:00:00;29\t,\t00:00:01;29\t,\t" + text + "\n";
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF// Kadrello " KADRELLO_VERSION));
  EXPECT_TRUE(bytes.endsWith(line));
  const QByteArray header = bytes.left(bytes.size() - line.size());
  EXPECT_TRUE(header.contains("\n// Converted from: 'lang.stl'\n"));
  EXPECT_TRUE(header.endsWith("=\n\n"));
  EXPECT_EQ(bytesOf(goodSaved), goodSavedBytes);
}

// --- Saving where nothing can be written ---------------------------------------------

TEST_F(BadInput, ASaveThatCannotBeWrittenSaysSoAndKeepsEverything) {
  // As root every folder can be written; a path below a regular file cannot,
  // nor can a file take the place of a folder.
  const QString belowAFile = goodSaved + QStringLiteral("/neu.stl");
  const QString aFolder = inFolder(QStringLiteral("ordner"));
  ASSERT_TRUE(QDir().mkpath(aFolder));
  const QString inside = writeFile(QStringLiteral("ordner/drin.txt"), "bleibt");

  // The message says why below its text.
  const struct {
    QString target, reason;
  } cases[] = {{belowAFile, QString::fromLocal8Bit(std::strerror(ENOTDIR))},
               {aFolder, QStringLiteral("It is a folder, not a file.")}};
  for (const auto& [target, reason] : cases) {
    SCOPED_TRACE(target.toStdString());
    dialogs().reset();
    dialogs().answerSaveFile(target);
    dialogs().expectMessageBox();
    ResultWindow::ifOpen()->saveAsButton->click();
    EXPECT_EQ(count(Kind::Beep), 1);
    EXPECT_EQ(message(), WindowTexts::saveDialogError());
    EXPECT_EQ(dialogs().requests(Kind::MessageBox).last().explanation, target + u'\n' + reason);
    EXPECT_EQ(ResultWindow::ifOpen()->title(), "list_25_utf8-NTSC2997.stl");
    expectNothingLost();
    EXPECT_TRUE(QFileInfo(aFolder).isDir());
    EXPECT_EQ(bytesOf(inside), "bleibt");
    EXPECT_FALSE(QFileInfo::exists(belowAFile));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file left beside the list";
  }

  // Nothing was lost: the result can still be saved where it can be written.
  const QString elsewhere = inFolder(QStringLiteral("anderswo.stl"));
  saveResultAs(elsewhere);
  EXPECT_EQ(bytesOf(elsewhere), goodSavedBytes);
  EXPECT_FALSE(state().resultModified);
}
