// The two roads a list comes in by: the open dialog (with and without the
// import settings first) and the pending bytes of a drop, in every encoding,
// with cancelling and failing reads on the way.
#include "windows/load_list.h"

#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "commands/open_list.h"
#include "files/files.h"
#include "framework/controls.h"
#include "framework/yield.h"
#include "support/rate_of.h"
#include "support/test_seams.h"
#include "windows/import_dialogs.h"
#include "windows/import_fixture.h"
#include "windows/main_window_offset.h"
#include "windows/progress_window.h"
#include "windows/result_window.h"

namespace {

const QString kRightText = QStringLiteral("Größe ç é");
// The same UTF-8 bytes taken as MacRoman.
const QString kUtf8AsMacRoman =
    QStringLiteral("Gr\u221a\u2202\u221a\u00fce \u221a\u00df \u221a\u00a9");

class OpenList : public ImportFixture {
 protected:
  // What a loaded list leaves behind, to compare before and after.
  struct Loaded {
    QString field, title, name, folder, complete;
    QList<QString> lines, out;
    qint32 lastLineIndex = 0;
    bool operator==(const Loaded&) const = default;
  };
  static Loaded loaded() {
    return {listField(),      w()->title(),          state().listFileName, state().listFolder,
            state().listText, state().lines.trimmed, state().lines.output, state().lastLineIndex};
  }

  // A one-line UTF-8 list after its byte-order mark, holding kRightText.
  QString writeMarkedUtf8List() {
    return writeFile(QStringLiteral("mit_bom.stl"),
                     "\xEF\xBB\xBF" + QStringLiteral("00:00:01:00\t,\t00:00:02:00\t,\t").toUtf8() +
                         kRightText.toUtf8() + "\n");
  }

  static void expectReadyForConvert() {
    EXPECT_EQ(w()->focusWidget(), w()->convertButton);
    EXPECT_FALSE(ProgressWindow::isOpen());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }

  // Loads a list, converts it and returns the new list's text: an unsaved
  // result in an open result window.
  QString unsavedResult() {
    EXPECT_TRUE(windows::readPendingDrop(state(), fixture("import_offset_25.stl"), false));
    windows::loadDroppedList(state());
    w()->convertButton->click();
    EXPECT_TRUE(ResultWindow::isOpen());
    EXPECT_TRUE(state().resultModified);
    return ResultWindow::isOpen() ? ResultWindow::ifOpen()->listText() : QString();
  }

  // Loads the pending drop, a long list, while another list is handed over
  // during the read; the long one is loaded, the other is put off.
  void handOverDuringRead();
};

TEST_F(OpenList, ImportWithTheSettingsDialogFirst) {
  ASSERT_TRUE(state().settings.showImportSettings);
  w()->importButton->click();
  ImportDialog* settings = ImportDialog::ifOpen();
  ASSERT_NE(settings, nullptr);
  fw::selectRow(settings->encodingPopup, 1);    // UTF-8
  fw::selectRow(settings->sourceRatePopup, 5);  // 50
  dialogs.answerOpenFile(fixture("import_list_utf8.stl"));
  settings->okButton->click();

  const auto asked = dialogs.requests(fw::DialogRequest::Kind::OpenFile);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0].title, QStringLiteral("Open STL File"));
  EXPECT_EQ(asked[0].prompt, QStringLiteral("Select a STL File"));
  EXPECT_EQ(asked[0].filter, QStringLiteral("Subtitle lists (*.txt *.text *.stl);;All files (*)"));

  // Read whole in UTF-8 at 50: three lines, the last ended by the last line end.
  EXPECT_EQ(state().lastLineIndex, 2);
  ASSERT_EQ(state().lines.subtitleText.size(), 3);
  EXPECT_EQ(state().lines.subtitleText[1], kRightText);
  EXPECT_EQ(state().lines.inCount[1], 50u);
  EXPECT_TRUE(listField().contains(kRightText));
  EXPECT_EQ(state().listFileName, QStringLiteral("import_list_utf8.stl"));
  EXPECT_EQ(w()->title(), QStringLiteral("import_list_utf8.stl"));
  EXPECT_EQ(QDir(state().listFolder), QDir(fixturesFolder()));
  EXPECT_EQ(w()->sourceRateField->text(), QStringLiteral("50"));
  EXPECT_EQ(w()->offsetRateLabel->text(), QStringLiteral("@ 50 fps"));
  EXPECT_FALSE(ImportDialog::isOpen());
  expectReadyForConvert();
}

TEST_F(OpenList, ImportWithoutTheSettingsDialogUsesTheStoredSettings) {
  state().settings.showImportSettings = false;
  dialogs.answerOpenFile(fixture("import_list_macroman.stl"));
  w()->importButton->click();
  EXPECT_EQ(state().lines.subtitleText.value(1), kRightText);  // MacRoman, the start value
  EXPECT_EQ(state().lines.inCount.value(1), 25u);
  // No settings dialog, not even one made only to be closed again.
  EXPECT_FALSE(anyWindowOf<ImportDialog>());
  expectReadyForConvert();
}

TEST_F(OpenList, CancelInTheSettingsDialogChangesNothing) {
  state().settings.encoding = text::TextEncoding::UTF8;
  openThroughDialog(fixture("import_list_utf8.stl"));
  const Loaded before = loaded();

  w()->importButton->click();
  ImportDialog* settings = ImportDialog::ifOpen();
  ASSERT_NE(settings, nullptr);
  fw::selectRow(settings->encodingPopup, 4);
  fw::selectRow(settings->sourceRatePopup, 1);
  settings->cancelButton->click();

  EXPECT_FALSE(ImportDialog::isOpen());
  EXPECT_EQ(state().settings.encoding, text::TextEncoding::UTF8);
  EXPECT_EQ(state().settings.sourceRate, rateOf(25.0));
  EXPECT_EQ(w()->sourceRateField->text(), QStringLiteral("25"));
  EXPECT_EQ(loaded(), before);
  EXPECT_EQ(dialogs.requests(fw::DialogRequest::Kind::OpenFile).size(), 1);
}

TEST_F(OpenList, CancelInTheOpenDialogKeepsTheListCountedAtTheConfirmedRate) {
  state().settings.encoding = text::TextEncoding::UTF8;
  openThroughDialog(fixture("import_list_utf8.stl"));
  const Loaded before = loaded();
  ASSERT_EQ(state().lines.inCount.value(2), 75u);  // 00:00:03:00 at 25
  flushDeletes();

  w()->importButton->click();
  ImportDialog* settings = ImportDialog::ifOpen();
  ASSERT_NE(settings, nullptr);
  fw::selectRow(settings->encodingPopup, 4);
  fw::selectRow(settings->sourceRatePopup, 1);
  dialogs.answerOpenFile(QString());  // the user cancels
  settings->okButton->click();

  EXPECT_FALSE(ImportDialog::isOpen());
  EXPECT_EQ(state().settings.encoding, text::TextEncoding::ISOLatin1);
  EXPECT_EQ(state().settings.sourceRate, rateOf(24.0));
  EXPECT_EQ(state().offset.dayLimit, 2073599u);
  // The same list, counted at the rate now in force.
  EXPECT_EQ(loaded(), before);
  EXPECT_EQ(state().lines.inCount.value(1), 24u);
  EXPECT_EQ(state().lines.inCount.value(2), 72u);
  EXPECT_EQ(state().lines.outCount.value(2), 108u);  // 00:00:04:12 at 24
  EXPECT_EQ(w()->offsetRateLabel->text(), QStringLiteral("@ 24 fps"));
  expectReadyForConvert();
}

TEST_F(OpenList, EachEncodingReadsItsFileOnBothRoads) {
  const struct {
    text::TextEncoding encoding;
    const char* file;
  } cases[] = {{text::TextEncoding::MacRoman, "import_list_macroman.stl"},
               {text::TextEncoding::UTF8, "import_list_utf8.stl"},
               {text::TextEncoding::UTF16, "import_list_utf16.stl"},
               {text::TextEncoding::DOSLatin1, "import_list_dos_latin1.stl"},
               {text::TextEncoding::ISOLatin1, "import_list_iso_latin1.stl"},
               {text::TextEncoding::WindowsLatin1, "import_list_windows_latin1.stl"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    state().settings.encoding = c.encoding;
    openThroughDialog(fixture(c.file));
    EXPECT_EQ(state().lines.subtitleText.value(1), kRightText);
    EXPECT_TRUE(listField().contains(kRightText));
    EXPECT_EQ(state().lines.trimmed.value(0), QStringLiteral("// Kadrello import test"));

    ASSERT_TRUE(windows::readPendingDrop(state(), fixture(c.file), false));
    windows::loadDroppedList(state());
    EXPECT_EQ(state().lines.subtitleText.value(1), kRightText);
    EXPECT_TRUE(listField().contains(kRightText));
  }
}

TEST_F(OpenList, AUtf8FileShowsTheWrongCharactersReadAsMacRoman) {
  state().settings.encoding = text::TextEncoding::MacRoman;
  // A message says the file is UTF-8 read as MacRoman.
  dialogs.answerOpenFile(fixture("import_list_utf8.stl"));
  dialogs.expectMessageBox();
  windows::openListWithDialog(state());
  EXPECT_EQ(state().lines.subtitleText.value(1), kUtf8AsMacRoman);
  EXPECT_TRUE(listField().contains(kUtf8AsMacRoman));
  ASSERT_EQ(dialogs.requests(fw::DialogRequest::Kind::MessageBox).size(), 1);
  EXPECT_TRUE(dialogs.requests(fw::DialogRequest::Kind::MessageBox)[0].text.contains(
      QStringLiteral("of UTF-8 text was read as MacRoman (first on line 2)")));

  // The drop road takes the raw bytes the same way.
  ASSERT_TRUE(windows::readPendingDrop(state(), fixture("import_list_utf8.stl"), false));
  dialogs.expectMessageBox();
  windows::loadDroppedList(state());
  EXPECT_EQ(state().lines.subtitleText.value(1), kUtf8AsMacRoman);

  state().settings.encoding = text::TextEncoding::UTF8;
  windows::loadDroppedList(state());  // the bytes are still pending
  EXPECT_EQ(state().lines.subtitleText.value(1), kRightText);
}

// The two Latin 1 files differ in the bytes 0x80 to 0x9F, where Windows
// Latin 1 has printable characters and ISO Latin 1 control characters: each
// reads right only in its own encoding.
TEST_F(OpenList, TheTwoLatin1FilesReadRightOnlyInTheirOwnEncoding) {
  const QString iso = QStringLiteral("C1: \u0080\u0081\u008D\u008F\u0090\u009D\u009F");
  const QString windows = QStringLiteral("€ – „Zitat“ … ŠšŸ");
  const struct {
    text::TextEncoding encoding, other;
    const char* file;
    QString right, wrong;
  } cases[] = {
      {text::TextEncoding::ISOLatin1, text::TextEncoding::WindowsLatin1,
       "import_list_iso_latin1.stl", iso, QStringLiteral("C1: €\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDŸ")},
      {text::TextEncoding::WindowsLatin1, text::TextEncoding::ISOLatin1,
       "import_list_windows_latin1.stl", windows,
       QStringLiteral("\u0080 \u0096 \u0084Zitat\u0093 \u0085 \u008A\u009A\u009F")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    state().settings.encoding = c.encoding;
    openThroughDialog(fixture(c.file));
    EXPECT_EQ(state().lines.subtitleText.value(1), kRightText);
    EXPECT_EQ(state().lines.subtitleText.value(3), c.right);
    EXPECT_TRUE(listField().contains(c.right));

    state().settings.encoding = c.other;
    // The ISO file read as Windows Latin 1 holds bytes Windows Latin 1
    // leaves undefined: a message says so.
    dialogs.answerOpenFile(fixture(c.file));
    if (c.encoding == text::TextEncoding::ISOLatin1) dialogs.expectMessageBox();
    windows::openListWithDialog(state());
    EXPECT_EQ(state().lines.subtitleText.value(1),
              kRightText);  // the same below 0x80 and above 0x9F
    EXPECT_EQ(state().lines.subtitleText.value(3), c.wrong);
  }
}

// A byte-order mark decides the encoding whatever the user chose, on the
// settings dialog's road and on the drop road, and is the list's encoding from
// then on: the one Save writes and the settings dialogs show.
TEST_F(OpenList, AUtf8FileWithAMarkReadsRightAsEachEncoding) {
  const QString path = writeMarkedUtf8List();
  state().settings.showImportSettings = true;
  for (int encoding = 0; encoding < 6; ++encoding) {
    SCOPED_TRACE(encoding);
    w()->importButton->click();
    ImportDialog* settings = ImportDialog::ifOpen();
    ASSERT_NE(settings, nullptr);
    fw::selectRow(settings->encodingPopup, encoding);
    dialogs.answerOpenFile(path);
    settings->okButton->click();
    EXPECT_EQ(state().settings.encoding, text::TextEncoding::UTF8);
    EXPECT_EQ(state().lines.trimmed.value(0),
              QStringLiteral("00:00:01:00\t,\t00:00:02:00\t,\t") + kRightText);
    EXPECT_EQ(state().lines.subtitleText.value(0), kRightText);
    EXPECT_EQ(state().lines.inCount.value(0), 25u);
    EXPECT_FALSE(listField().contains(QChar(0xFEFF)));

    state().settings.encoding = text::TextEncoding(encoding);
    ASSERT_TRUE(windows::readPendingDrop(state(), path, false));
    windows::loadDroppedList(state());
    EXPECT_EQ(state().settings.encoding, text::TextEncoding::UTF8);
    EXPECT_EQ(state().lines.subtitleText.value(0), kRightText);
    EXPECT_EQ(state().lines.inCount.value(0), 25u);
  }
}

// A mark decides the encoding of its own file only: without the settings
// dialog, the next list without a mark is read in the encoding chosen, not
// in the mark's. The marked list is still saved in its own encoding.
TEST_F(OpenList, AMarkedFileLeavesTheChosenEncodingForTheNextList) {
  const QString marked = writeMarkedUtf8List();
  state().settings.showImportSettings = false;
  state().settings.encoding = text::TextEncoding::MacRoman;  // chosen
  for (const bool drop : {false, true}) {
    SCOPED_TRACE(drop);
    const auto load = [&](const QString& path) {
      if (drop) {
        ASSERT_TRUE(windows::readPendingDrop(state(), path, false));
        windows::loadDroppedList(state());
      } else {
        dialogs.answerOpenFile(path);
        w()->importButton->click();
      }
    };
    load(marked);
    EXPECT_EQ(state().lines.subtitleText.value(0), kRightText);
    EXPECT_EQ(state().settings.encoding, text::TextEncoding::UTF8);  // saved as what it is
    load(fixture("import_list_macroman.stl"));
    EXPECT_EQ(state().lines.subtitleText.value(1), kRightText);
    EXPECT_EQ(state().settings.encoding, text::TextEncoding::MacRoman);
  }
}

// UTF-16 with either mark, and without one in either byte order, reads as
// the list it is.
TEST_F(OpenList, Utf16InEitherByteOrderWithAndWithoutAMark) {
  const QString list = QStringLiteral("// Liste\n00:00:01:00\t,\t00:00:02:00\t,\t") + kRightText +
                       QStringLiteral("\n00:00:03:00\t,\t00:00:04:00\t,\tzweite Zeile\n");
  QByteArray be, le;
  for (const QChar c : list) {
    be += char(c.unicode() >> 8);
    be += char(c.unicode() & 0xFF);
    le += char(c.unicode() & 0xFF);
    le += char(c.unicode() >> 8);
  }
  const struct {
    const char* name;
    QByteArray bytes;
  } files[] = {{"be_mark.stl", "\xFE\xFF" + be},
               {"le_mark.stl", "\xFF\xFE" + le},
               {"be.stl", be},
               {"le.stl", le}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const QString path = writeFile(QString::fromLatin1(f.name), f.bytes);
    state().settings.encoding = text::TextEncoding::UTF16;
    openThroughDialog(path);
    EXPECT_EQ(state().lastLineIndex, 2);
    EXPECT_EQ(state().lines.trimmed.value(0), QStringLiteral("// Liste"));
    EXPECT_EQ(state().lines.subtitleText.value(1), kRightText);
    EXPECT_EQ(state().lines.inCount.value(2), 75u);
    EXPECT_EQ(listField(), QString(list).replace(u'\n', u'\r'));

    ASSERT_TRUE(windows::readPendingDrop(state(), path, false));
    windows::loadDroppedList(state());
    EXPECT_EQ(state().lines.subtitleText.value(1), kRightText);
  }
}

// The list field shows the file as read, the codes 0, 1 and 2 that the
// reader deletes from the lines included, on both roads.
TEST_F(OpenList, TheListFieldShowsTheCodesTheReaderDeletes) {
  state().settings.encoding = text::TextEncoding::UTF8;
  const QByteArray bytes(
      "00:00:01:00,00:00:02:00, a\x01"
      "b\r\n// c\x02\n");
  const QString path = writeFile(QStringLiteral("codes.stl"), bytes);
  const QString asRead = QStringLiteral("00:00:01:00,00:00:02:00, a\u0001b\r// c\u0002\r");
  // The read message counts them, with the first line that held one.
  dialogs.answerOpenFile(path);
  dialogs.expectMessageBox();
  windows::openListWithDialog(state());
  ASSERT_EQ(dialogs.requests(fw::DialogRequest::Kind::MessageBox).size(), 1);
  EXPECT_TRUE(dialogs.requests(fw::DialogRequest::Kind::MessageBox)[0].text.contains(
      QStringLiteral("2 characters deleted (first on line 1)")));
  EXPECT_EQ(listField(), asRead);
  EXPECT_EQ(state().lines.subtitleText.value(0), QStringLiteral("ab"));
  EXPECT_EQ(state().lines.trimmed.value(1), QStringLiteral("// c"));

  ASSERT_TRUE(windows::readPendingDrop(state(), fixture("import_list_utf8.stl"), false));
  windows::loadDroppedList(state());
  ASSERT_TRUE(windows::readPendingDrop(state(), path, false));
  dialogs.expectMessageBox();
  windows::loadDroppedList(state());
  EXPECT_EQ(listField(), asRead);
  EXPECT_EQ(state().lines.subtitleText.value(0), QStringLiteral("ab"));
}

TEST_F(OpenList, AFailedReadKeepsThePreviousList) {
  state().settings.encoding = text::TextEncoding::UTF8;
  openThroughDialog(fixture("import_list_utf8.stl"));
  const Loaded before = loaded();
  // The message says why below its text; a missing file is not called a bad one.
  const struct {
    QString path, text, reason;
  } cases[] = {
      {QDir::cleanPath(dir.path()), QStringLiteral("This is not a valid File-Format"),
       QStringLiteral("It is a folder, not a file.")},
      {dir.filePath(QStringLiteral("missing.stl")),
       QStringLiteral("The selected file does not exist."),
       QString::fromLocal8Bit(std::strerror(ENOENT))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    dialogs.reset();
    ImportDialog::instance(state())->showWindow();
    dialogs.answerOpenFile(c.path);
    dialogs.expectMessageBox();
    windows::openListWithDialog(state());
    const auto messages = dialogs.requests(fw::DialogRequest::Kind::MessageBox);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, c.text);
    EXPECT_EQ(messages[0].explanation, c.path + u'\n' + c.reason);
    EXPECT_EQ(loaded(), before);
    EXPECT_FALSE(ImportDialog::isOpen());
    expectReadyForConvert();
  }
}

TEST_F(OpenList, ASecondListReplacesEveryLineOfTheFirst) {
  state().settings.encoding = text::TextEncoding::UTF8;
  openThroughDialog(fixture("import_list_utf8.stl"));
  ASSERT_EQ(state().lastLineIndex, 2);
  state().lines.resultInText = {QStringLiteral("x"), QStringLiteral("x"),
                                QStringLiteral("x")};  // as a conversion leaves them
  openThroughDialog(fixture("import_offset_25.stl"));
  EXPECT_EQ(state().lastLineIndex, 1);
  for (qsizetype size :
       {state().lines.trimmed.size(), state().lines.output.size(), state().lines.inCount.size(),
        state().lines.resultOutCount.size(), state().lines.resultInText.size()})
    EXPECT_EQ(size, 2);
  EXPECT_EQ(state().lines.resultInText, QList<QString>(2));
  EXPECT_EQ(state().lines.subtitleText.value(1), QStringLiteral("mit Offset"));
  EXPECT_EQ(state().lines.subtitleText.value(0), QString());
}

TEST_F(OpenList, APendingDropIsReadRawAndLoadedUnderItsName) {
  state().settings.encoding = text::TextEncoding::UTF8;
  const QString path = writeFile(QStringLiteral("dropped list.stl"),
                                 QByteArray("00:00:01:00,00:00:02:00, Gr\xc3\xb6\xc3\x9f"
                                            "e\r\n"));
  state().resultModified = true;
  state().settings.targetRateTag = QStringLiteral("NTSC2997");
  ASSERT_TRUE(windows::readPendingDrop(state(), path, false));
  EXPECT_EQ(state().pendingDrop.bytes, QByteArray("00:00:01:00,00:00:02:00, Gr\xc3\xb6\xc3\x9f"
                                                  "e\r\n"));
  EXPECT_EQ(state().pendingDrop.fileName, QStringLiteral("dropped list.stl"));
  EXPECT_EQ(QDir(state().listFolder), QDir(dir.path()));

  windows::loadDroppedList(state());
  EXPECT_EQ(state().lastLineIndex, 0);
  EXPECT_EQ(state().lines.subtitleText.value(0), QStringLiteral("Größe"));
  EXPECT_EQ(state().listFileName, QStringLiteral("dropped list.stl"));
  EXPECT_EQ(w()->title(), QStringLiteral("dropped list.stl"));
  EXPECT_EQ(state().settings.targetRateTag,
            QStringLiteral("NTSC2997"));  // the target rate stays
  EXPECT_FALSE(state().resultModified);
  EXPECT_FALSE(state().pendingDrop.bytes.isEmpty());  // kept after loading
  EXPECT_FALSE(anyWindowOf<DropImportDialog>());
  expectReadyForConvert();
}

TEST_F(OpenList, ASecondDropThatFailsLoadsNothingNew) {
  state().settings.encoding = text::TextEncoding::UTF8;
  ASSERT_TRUE(windows::readPendingDrop(state(), fixture("import_list_utf8.stl"), false));
  windows::loadDroppedList(state());
  const Loaded before = loaded();

  const QString notAText = QStringLiteral("Die ausgewählte Datei ist keine Textdatei.");
  const struct {
    QString path, text, reason;
  } cases[] = {
      {QDir::cleanPath(dir.path()), notAText, QStringLiteral("It is a folder, not a file.")},
      {dir.filePath(QStringLiteral("gone.stl")),
       QStringLiteral("Die ausgewählte Datei wurde nicht gefunden."),
       QString::fromLocal8Bit(std::strerror(ENOENT))},
      {QString(), notAText, QStringLiteral("What was dropped is not a file.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    dialogs.reset();
    dialogs.expectMessageBox();
    EXPECT_FALSE(windows::readPendingDrop(state(), c.path, false));
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, c.text);
    EXPECT_EQ(dialogs.requests()[0].explanation,
              c.path.isEmpty() ? c.reason : c.path + u'\n' + c.reason);
    EXPECT_TRUE(state().pendingDrop.bytes.isEmpty());
    EXPECT_TRUE(state().pendingDrop.fileName.isEmpty());
    // Even a loader that runs now finds nothing to load.
    DropImportDialog::instance(state())->showWindow();
    windows::loadDroppedList(state());
    EXPECT_EQ(loaded(), before);
    EXPECT_FALSE(DropImportDialog::isOpen());
  }
}

TEST_F(OpenList, ADropKeepsAResultUnsavedWhileTheResultWindowIsOpen) {
  state().settings.encoding = text::TextEncoding::UTF8;
  ASSERT_TRUE(windows::readPendingDrop(state(), fixture("import_list_utf8.stl"), false));
  ResultWindow::instance(state());
  state().resultModified = true;  // the user kept the result with Cancel
  windows::loadDroppedList(state());
  EXPECT_TRUE(state().resultModified);
  EXPECT_EQ(state().lines.subtitleText.value(1), kRightText);

  state().resultModified = false;
  ASSERT_TRUE(ResultWindow::closeIfOpen());
  state().resultModified = true;
  windows::loadDroppedList(state());
  EXPECT_FALSE(state().resultModified);
}

TEST_F(OpenList, AFailingReadStillClosesTheDialogTheProgressWindowAndTheWaitCursor) {
  // With the offset controls out of reach, reading a "$TapeOffset" tag fails.
  mainwindowoffset::bindUi({});
  ImportDialog::instance(state())->showWindow();
  dialogs.answerOpenFile(fixture("import_offset_25.stl"));
  EXPECT_THROW(windows::openListWithDialog(state()), std::logic_error);
  EXPECT_FALSE(ImportDialog::isOpen());
  expectReadyForConvert();

  ASSERT_TRUE(windows::readPendingDrop(state(), fixture("import_offset_25.stl"), false));
  DropImportDialog::instance(state())->showWindow();
  EXPECT_THROW(windows::loadDroppedList(state()), std::logic_error);
  EXPECT_FALSE(DropImportDialog::isOpen());
  expectReadyForConvert();
}

// The load put off until the read has ended goes with the main window it
// fills: were the windows gone first, as before the state they are built on
// goes, it would act on what may no longer exist, and so it never runs.
TEST_F(OpenList, ADocumentHandedOverDuringAReadIsLoadedAfterIt) {
  QByteArray longList;
  for (int i = 0; i < 20000; ++i) longList += "10:00:00:00,10:00:02:00, a\n";
  const QString longFile = writeFile(QStringLiteral("long.stl"), longList);
  for (const bool windowsGo : {false, true}) {
    SCOPED_TRACE(windowsGo ? "the windows go first" : "the main window stays");
    TestSeams::discardAllWindows();
    ASSERT_TRUE(windows::readPendingDrop(state(), longFile, false));
    handOverDuringRead();
    if (windowsGo) {
      TestSeams::discardAllWindows();
      QCoreApplication::processEvents();
      EXPECT_EQ(state().listFileName, QStringLiteral("long.stl"));
      continue;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(state().lastLineIndex, 2);
    EXPECT_EQ(state().lines.subtitleText.value(1), kRightText);
    EXPECT_EQ(state().listFileName, QStringLiteral("import_list_macroman.stl"));
    EXPECT_EQ(w()->title(), QStringLiteral("import_list_macroman.stl"));
    EXPECT_FALSE(ProgressWindow::isOpen());
  }
}

void OpenList::handOverDuringRead() {
  // A handover arrives while the long list is read: it is queued at the first
  // line and the events run at once, as at a yield point that is due (a fast
  // machine may read the whole list between two of them).
  bool arrivedDuringRead = false;
  QObject handover;
  TestSeams::progressRedrawObserver() = [&](const ProgressWindow& window) {
    if (!window.lineCountLabel->text().startsWith(QStringLiteral("Read line: "))) return;
    TestSeams::progressRedrawObserver() = nullptr;
    QTimer::singleShot(0, &handover, [&] {
      arrivedDuringRead = windows::isReadingList();
      windows::readPendingDrop(state(), fixture("import_list_macroman.stl"), false);
      windows::loadDroppedList(state());
    });
    fw::yieldPointFor(&window, true);
  };
  windows::loadDroppedList(state());
  ASSERT_TRUE(arrivedDuringRead);
  EXPECT_EQ(state().lastLineIndex, 19999);
  EXPECT_EQ(state().listFileName, QStringLiteral("long.stl"));
  EXPECT_EQ(w()->title(), QStringLiteral("long.stl"));
}

// A list dropped on the list field, or opened with the import button, while
// the result window holds an unsaved result: each answer to the prompt keeps
// or loses exactly what it says. The import goes on after any answer; Cancel
// also cancels a drop, which then loads nothing.
TEST_F(OpenList, ImportWhileAResultIsUnsavedKeepsWhatTheUserChose) {
  const struct {
    const char* name;
    fw::PromptButton answer;
    bool resultStaysOpen;
    bool saved;
  } cases[] = {{"Save", fw::PromptButton::Action, false, true},
               {"Don't Save", fw::PromptButton::Alternate, false, false},
               {"Cancel", fw::PromptButton::Cancel, true, false}};
  state().settings.showImportSettings = false;
  for (bool byDrop : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (byDrop ? " drop" : " import button"));
      dialogs.reset();
      const QString savedPath = dir.filePath(QStringLiteral("result.stl"));
      QFile::remove(savedPath);
      const QString result = unsavedResult();
      ASSERT_TRUE(ResultWindow::isOpen());

      dialogs.answerPrompt(c.answer);
      if (c.answer == fw::PromptButton::Action) dialogs.answerSaveFile(savedPath);
      if (byDrop) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(fixture("import_list_macroman.stl"))});
        QWidget* surface = w()->listField->viewport();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &drop);
      } else {
        // After Cancel no file is asked for.
        if (c.answer != fw::PromptButton::Cancel)
          dialogs.answerOpenFile(fixture("import_list_macroman.stl"));
        w()->importButton->click();
      }

      // Cancel cancels the command on either road.
      const bool loaded = c.answer != fw::PromptButton::Cancel;
      if (loaded)
        EXPECT_EQ(state().lines.subtitleText.value(1), kRightText);
      else
        EXPECT_NE(state().lines.subtitleText.value(1), kRightText);
      EXPECT_EQ(QFile::exists(savedPath), c.saved);
      EXPECT_EQ(ResultWindow::isOpen(), c.resultStaysOpen);
      // A kept result is still unsaved, with its text as it was.
      EXPECT_EQ(state().resultModified, c.resultStaysOpen);
      if (c.resultStaysOpen) {
        EXPECT_EQ(ResultWindow::ifOpen()->listText(), result);
        state().resultModified = false;
        ResultWindow::closeIfOpen();
      }
      flushDeletes();
    }
  }
}

// The result let go in the save prompt closes only once a new list is
// taken: an open dialog cancelled after Don't Save leaves it open and
// unsaved. A result changed after the answer is no longer the one let go:
// the list then comes in and the result stays, unsaved.
TEST_F(OpenList, AResultLetGoClosesOnlyOnceANewListIsTaken) {
  state().settings.showImportSettings = false;
  const QString result = unsavedResult();
  ASSERT_TRUE(ResultWindow::isOpen());

  dialogs.answerPrompt(fw::PromptButton::Alternate);
  dialogs.answerOpenFile(QString());  // cancelled
  w()->importButton->click();
  ASSERT_TRUE(ResultWindow::isOpen());
  EXPECT_EQ(ResultWindow::ifOpen()->listText(), result);
  EXPECT_TRUE(ResultWindow::ifOpen()->isWindowModified());
  EXPECT_TRUE(state().resultModified);

  state().settings.showImportSettings = true;
  dialogs.answerPrompt(fw::PromptButton::Alternate);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(fixture("import_list_macroman.stl"))});
  w()->listDropped(&data);
  ASSERT_TRUE(DropImportDialog::isOpen());
  ASSERT_TRUE(ResultWindow::isOpen());
  ResultWindow::ifOpen()->listField->insertPlainText(QStringLiteral("neu"));
  const QString edited = ResultWindow::ifOpen()->listText();
  DropImportDialog::ifOpen()->okButton->click();
  EXPECT_EQ(state().listFileName, QStringLiteral("import_list_macroman.stl"));
  ASSERT_TRUE(ResultWindow::isOpen());
  EXPECT_EQ(ResultWindow::ifOpen()->listText(), edited);
  EXPECT_TRUE(state().resultModified);
  EXPECT_EQ(dialogs.requests(fw::DialogRequest::Kind::Prompt).size(), 2);
}

}  // namespace
