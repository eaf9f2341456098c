// The program from start to a saved list, as the user drives it: import,
// convert or conform, save; a list handed over by the desktop and dropped;
// quitting with an unsaved result; About and Help.
//
// The expected lists were worked out by hand from the list format and the
// conversion rules, not recorded from the program. For example, at 25 fps
// 10:00:00:00 is frame 900000; at 30000/1001 fps that is
// floor(900000 * 1200 / 1001) = 1078921, one frame past 10:00:00;00
// (frame 10 * 107892), so it reads 10:00:00;01. With the offset 01:00:00;00
// (frame 107892) subtracted, 10:00:00;00 at 29.97 (frame 1078920) keeps
// frame 971028, which at 25 fps reads 10:47:21:03; 00:30:00;00 (frame 53946)
// wraps to frame 2535462 of the day before, 28:10:18:12, printed 04:10:18:12.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "acceptance_fixture.h"
#include "engine/rates/frame_rate.h"
#include "engine/text/encodings.h"
#include "ui/text_constants.h"
#include "windows/about_window.h"
#include "windows/help_window.h"

namespace {

const char kList25[] = "list_25_utf8.stl";
const char kExpected25To2997[] = "list_25_utf8_to_2997.expected.stl";
const char kList2997[] = "list_2997_macroman.stl";
const char kExpectedConformed[] = "list_2997_macroman_conformed_25.expected.stl";

QByteArray accountIn(text::TextEncoding encoding) {
  return text::encodeText(writer::userName(true), encoding);
}

}  // namespace

class Acceptance : public AcceptanceFixture {};

TEST_F(Acceptance, ImportConvertAndSaveAsGiveTheExpectedList) {
  app->start();
  importFile(fixture(kList25), UTF8, R25);
  EXPECT_EQ(mainWindow()->title(), kList25);
  EXPECT_TRUE(mainWindow()->listText().contains(QStringLiteral("Grüße aus Köln!")));
  EXPECT_EQ(mainWindow()->sourceRateField->text(), "25");

  chooseTarget(R2997);
  mainWindow()->convertButton->click();
  ASSERT_TRUE(ResultWindow::isOpen());
  EXPECT_EQ(ResultWindow::ifOpen()->title(), "list_25_utf8-NTSC2997.stl");
  EXPECT_TRUE(ResultWindow::ifOpen()->isWindowModified());

  const QString saved = inFolder(QStringLiteral("gerettet.stl"));
  dialogs().answerSaveFile(saved);
  choose("FileMenu", "FileSaveAs");
  EXPECT_EQ(bytesOf(saved), expectedList(kExpected25To2997, accountIn(text::TextEncoding::UTF8)));
  EXPECT_FALSE(state().resultModified);
  EXPECT_FALSE(ResultWindow::ifOpen()->isWindowModified());
  EXPECT_EQ(ResultWindow::ifOpen()->title(), "gerettet.stl");
  // The save dialog started in the list's folder with the result's name.
  const fw::DialogRequest save = dialogs().requests(Kind::SaveFile).first();
  EXPECT_EQ(save.suggestedName, "list_25_utf8-NTSC2997.stl");
  EXPECT_EQ(QDir(save.folder), QDir(fixture(QString())));
  EXPECT_EQ(count(Kind::MessageBox), 0);
}

TEST_F(Acceptance, ADocumentGivenAtStartGivesTheSameList) {
  // Nothing is kept between runs, so at start the settings dialog comes;
  // the user turns it off there.
  app->start({fixture(kList25)});
  DropImportDialog* ask = DropImportDialog::ifOpen();
  ASSERT_NE(ask, nullptr);
  ASSERT_TRUE(mainWindow()->listText().isEmpty());
  fw::selectRow(ask->encodingPopup, UTF8);
  fw::selectRow(ask->sourceRatePopup, R25);
  ask->showAlwaysBox->click();
  ask->okButton->click();
  EXPECT_FALSE(DropImportDialog::isOpen());
  EXPECT_FALSE(state().settings.showImportSettings);
  EXPECT_EQ(mainWindow()->title(), kList25);

  chooseTarget(R2997);
  choose("EditMenu", "EditConvert");
  const QString first = inFolder(QStringLiteral("erste.stl"));
  saveResultAs(first);
  const QByteArray expected = expectedList(kExpected25To2997, accountIn(text::TextEncoding::UTF8));
  EXPECT_EQ(bytesOf(first), expected);

  // Handed over again by a later start: with the dialog off it loads at once.
  app->deliverDocuments({fixture(kList25)});
  EXPECT_FALSE(DropImportDialog::isOpen());
  mainWindow()->convertButton->click();
  const QString second = inFolder(QStringLiteral("zweite.stl"));
  saveResultAs(second);
  EXPECT_EQ(bytesOf(second), expected);
  EXPECT_TRUE(dialogs().requests(Kind::MessageBox).isEmpty());
  EXPECT_TRUE(dialogs().requests(Kind::Prompt).isEmpty());
}

TEST_F(Acceptance, ADroppedListGivesTheSameListWithTheSettingsDialogOff) {
  app->start();
  // The settings dialog is turned off in the preferences, where the
  // encoding and rate of later drops are chosen.
  choose("FileMenu", "FilePreferences");
  ImportSettings* prefs = ImportSettings::ifOpen();
  ASSERT_NE(prefs, nullptr);
  fw::selectRow(prefs->encodingPopup, UTF8);
  fw::selectRow(prefs->sourceRatePopup, R25);
  if (prefs->showAlwaysBox->isChecked()) prefs->showAlwaysBox->click();
  prefs->okButton->click();
  ASSERT_FALSE(state().settings.showImportSettings);

  dropOnList(fixture(kList25));
  EXPECT_FALSE(DropImportDialog::isOpen());
  EXPECT_EQ(mainWindow()->title(), kList25);
  chooseTarget(R2997);
  mainWindow()->convertButton->click();
  const QString saved = inFolder(QStringLiteral("fallen.stl"));
  saveResultAs(saved);
  EXPECT_EQ(bytesOf(saved), expectedList(kExpected25To2997, accountIn(text::TextEncoding::UTF8)));
  EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(Acceptance, ATapeOffsetSubtractedAndConformedIsSavedInMacRoman) {
  app->start();
  importFile(fixture(kList2997), MacRoman, R2997);
  MainWindow* w = mainWindow();
  // The list's tag gave the offset.
  EXPECT_EQ(w->offsetField->text(), "01:00:00;00");
  EXPECT_TRUE(w->listText().contains(QStringLiteral("Größe π ≈ 3,14 – ﬁnal für 5 €")));

  w->applyOffsetBox->click();
  ASSERT_TRUE(w->applyOffsetBox->isChecked());
  w->offsetSignButton->click();
  ASSERT_EQ(w->offsetSignButton->text(), "-");
  ASSERT_FALSE(state().settings.addOffset);
  chooseTarget(R25);
  w->conformButton->click();

  const QString saved = inFolder(QStringLiteral("konform.stl"));
  saveResultAs(saved);
  const QByteArray bytes = bytesOf(saved);
  EXPECT_EQ(bytes, expectedList(kExpectedConformed, accountIn(text::TextEncoding::MacRoman)));
  // MacRoman, no byte-order mark, LF line ends only.
  EXPECT_TRUE(bytes.startsWith("// Kadrello"));
  EXPECT_FALSE(bytes.contains('\r'));
  EXPECT_TRUE(bytes.endsWith("vor dem Offset\n"));  // one line end after the last line
  EXPECT_FALSE(bytes.endsWith("\n\n"));
  EXPECT_TRUE(
      bytes.contains("Gr\x9a\xa7"
                     "e \xb9 \xc5 3,14 \xd0 \xde"
                     "nal f\x9fr 5 \xdb\n"));                    // ö ß π ≈ – ﬁ ü €
  EXPECT_TRUE(bytes.contains("Kino \xad TV, L\x8ange \xb0\n"));  // ≠ ä ∞
}

TEST_F(Acceptance, QuitWithAnUnsavedResultAsksCancelKeepsRunningDontSaveQuits) {
  app->start();
  importFile(fixture(kList25), UTF8, R25);
  mainWindow()->convertButton->click();
  ASSERT_TRUE(state().resultModified);

  dialogs().answerPrompt(fw::PromptButton::Cancel);
  choose("FileMenu", "FileQuit");
  ASSERT_EQ(count(Kind::Prompt), 1);
  const fw::DialogRequest prompt = dialogs().requests(Kind::Prompt).first();
  EXPECT_EQ(prompt.text, WindowTexts::savePromptMessageStart() + "list_25_utf8-PAL25.stl" +
                             WindowTexts::savePromptMessageEnd());
  EXPECT_EQ(prompt.captions,
            (QStringList{WindowTexts::savePromptSave(), WindowTexts::savePromptDontSave(),
                         WindowTexts::savePromptCancel()}));
  EXPECT_TRUE(MainWindow::isOpen());
  EXPECT_TRUE(ResultWindow::isOpen());
  EXPECT_TRUE(ResultWindow::ifOpen()->isVisible());
  EXPECT_TRUE(state().resultModified);

  // Don't Save: every window closes and the event loop ends.
  dialogs().answerPrompt(fw::PromptButton::Alternate);
  QTimer::singleShot(0, qApp, [] { choose("FileMenu", "FileQuit"); });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
  watchdog.start(10000);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(count(Kind::Prompt), 2);
  EXPECT_FALSE(ResultWindow::isOpen());
  EXPECT_FALSE(MainWindow::isOpen());
  EXPECT_TRUE(fw::Window::openWindows().isEmpty());
}

TEST_F(Acceptance, TheAboutWindowLinksNowhereAndHelpIsReadOnlyAndSingle) {
  app->start();
  choose("FileMenu", "FileAbout");
  AboutWindow* about = AboutWindow::ifOpen();
  ASSERT_NE(about, nullptr);
  // No web site, no link: a click where it would be only closes the window.
  EXPECT_FALSE(about->linkLabel->isVisible());
  QTest::mouseClick(about->content(), Qt::LeftButton, {}, QPoint(40, 194));
  EXPECT_TRUE(dialogs().requests(Kind::OpenUrl).isEmpty());
  EXPECT_FALSE(AboutWindow::isOpen());
  EXPECT_TRUE(MainWindow::isOpen());

  choose("HelpMenu", "HelpManual");
  HelpWindow* help = HelpWindow::ifOpen();
  ASSERT_NE(help, nullptr);
  const QString shown = help->helpField->toPlainText();
  EXPECT_TRUE(help->helpField->isReadOnly());
  help->showWindow();
  help->helpField->setFocus();
  QTest::keyClicks(help->helpField, "xyz");
  QTest::keyClick(help->helpField, Qt::Key_Delete);
  EXPECT_EQ(help->helpField->toPlainText(), shown);

  choose("HelpMenu", "HelpManual");
  EXPECT_EQ(HelpWindow::ifOpen(), help);
  int helpWindows = 0;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<HelpWindow*>(top) && top->isVisible()) ++helpWindows;
  EXPECT_EQ(helpWindows, 1);
  EXPECT_TRUE(dialogs().requests().isEmpty());
}

// Some subtitle tools write a period before the frames (hh:mm:ss.ff). Read
// from a list, a period is a field mark like ":" and ";" at every rate: the
// list converts to exactly the bytes the same list gives written with the
// program's own marks, and the written list uses those marks.
TEST_F(Acceptance, APeriodBeforeTheFramesReadsLikeAColon) {
  struct Line {
    const char* withPeriods;
    const char* ownForm;
  };
  const struct {
    Rate source;
    QList<Line> lines;
    // The written body at the source rate: the timecodes as read.
    QStringList sameRate;
  } cases[] = {
      {R25,
       {{"00:00:01.12,00:00:03.05,Hello|World", "00:00:01:12,00:00:03:05,Hello|World"},
        {"00:01:02.00 , 00:01:04:10 , gemischt", "00:01:02:00 , 00:01:04:10 , gemischt"},
        {"10:00:00;05\t,\t10:00:01.20\t,\tStrichpunkt",
         "10:00:00:05\t,\t10:00:01:20\t,\tStrichpunkt"},
        {"$TapeOffset = 00:00:10.00", "$TapeOffset = 00:00:10:00"}},
       {"00:00:01:12\t,\t00:00:03:05\t,\tHello|World", "00:01:02:00\t,\t00:01:04:10\t,\tgemischt",
        "10:00:00:05\t,\t10:00:01:20\t,\tStrichpunkt", "$TapeOffset = 00:00:10:00"}},
      {R2997,
       {{"10:00:00.00,10:00:01.15,Drop", "10:00:00;00,10:00:01;15,Drop"},
        {"00:01:00.02 , 00:01:00;04 , gemischt", "00:01:00;02 , 00:01:00;04 , gemischt"},
        {"01:00:00:00\t,\t01:00:00.29\t,\tDoppelpunkt",
         "01:00:00;00\t,\t01:00:00;29\t,\tDoppelpunkt"},
        {"$TapeOffset: 00.00.10.00", "$TapeOffset = 00:00:10;00"}},
       {"10:00:00;00\t,\t10:00:01;15\t,\tDrop", "00:01:00;02\t,\t00:01:00;04\t,\tgemischt",
        "01:00:00;00\t,\t01:00:00;29\t,\tDoppelpunkt", "$TapeOffset = 00:00:10;00"}},
  };
  app->start();
  int run = 0;
  for (const auto& c : cases) {
    for (const Rate target : {c.source, c.source == R25 ? R2997 : R25}) {
      SCOPED_TRACE(testing::Message() << "source row " << c.source << " target row " << target);
      QByteArray saved[2];
      for (int form = 0; form < 2; ++form) {
        QByteArray list;
        for (const Line& l : c.lines)
          list += QByteArray(form == 0 ? l.withPeriods : l.ownForm) + '\n';
        // The same name in two folders: the header quotes it.
        const QString sub = QStringLiteral("%1-%2").arg(run).arg(form);
        ASSERT_TRUE(QDir(folder.path()).mkpath(sub));
        const QString path = writeFile(sub + QStringLiteral("/liste.stl"), list);
        importFile(path, UTF8, c.source);
        chooseTarget(target);
        mainWindow()->convertButton->click();
        ASSERT_TRUE(ResultWindow::isOpen());
        const QString out = inFolder(sub + QStringLiteral("/ergebnis.stl"));
        saveResultAs(out);
        saved[form] = bytesOf(out);
      }
      ++run;
      EXPECT_EQ(saved[0], saved[1]);
      if (target == c.source) {
        const QString text = QString::fromUtf8(saved[0]);
        for (const QString& line : c.sameRate)
          EXPECT_TRUE(text.contains(u'\n' + line + u'\n')) << line.toStdString();
      }
    }
  }
  EXPECT_EQ(count(Kind::MessageBox), 0);
}

// A byte-order mark decides what a list is, whatever encoding was chosen for
// it, and that is the list's encoding from then on: characters the chosen
// encoding lacks survive the import, Convert and Save, on the import road and
// the drop road alike, and the settings dialog then shows the list's
// encoding.
TEST_F(Acceptance, AListWithAByteOrderMarkIsSavedInTheEncodingItCameIn) {
  const QString text = QStringLiteral("Łódź 北京");
  const QString list = QStringLiteral("// Liste\n00:00:01:00\t,\t00:00:02:00\t,\t") + text + u'\n';
  QByteArray le = "\xFF\xFE";
  for (const QChar c : list) {
    le += char(c.unicode() & 0xFF);
    le += char(c.unicode() >> 8);
  }
  const struct {
    const char* name;
    QByteArray bytes;
    Encoding chosen, listEncoding;
    QByteArray savedMark;
  } cases[] = {
      {"utf8.stl", "\xEF\xBB\xBF" + list.toUtf8(), MacRoman, UTF8, "\xEF\xBB\xBF"},
      {"utf16le.stl", le, ISOLatin1, UTF16, "\xFE\xFF"},
  };
  app->start();
  for (const auto& c : cases) {
    for (const bool drop : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (drop ? " dropped" : " imported"));
      const QString path = writeFile(QString::fromLatin1(c.name), c.bytes);
      if (drop) {
        dropOnList(path);
        DropImportDialog* ask = DropImportDialog::ifOpen();
        ASSERT_NE(ask, nullptr);
        fw::selectRow(ask->encodingPopup, c.chosen);
        fw::selectRow(ask->sourceRatePopup, R25);
        ask->okButton->click();
      } else {
        importFile(path, c.chosen, R25);
      }
      EXPECT_EQ(state().settings.encoding, text::TextEncoding(c.listEncoding));
      chooseTarget(R2997);
      mainWindow()->convertButton->click();
      const QString out = inFolder(QStringLiteral("ergebnis.stl"));
      saveResultAs(out);
      const QByteArray saved = bytesOf(out);
      EXPECT_TRUE(saved.startsWith(c.savedMark));
      EXPECT_TRUE(text::decodeText(saved, static_cast<text::TextEncoding>(c.chosen))
                      .contains(QStringLiteral("\t,\t") + text + u'\n'));

      // The settings dialog offers the list's encoding for the next list.
      choose("FileMenu", "FileImport");
      ImportDialog* settings = ImportDialog::ifOpen();
      ASSERT_NE(settings, nullptr);
      EXPECT_EQ(settings->encodingPopup->currentIndex(), c.listEncoding);
      settings->cancelButton->click();
    }
  }
  EXPECT_EQ(count(Kind::MessageBox), 0);
}

// The result is offered under the list's own name with the tag of the
// target rate the main window shows, however the list came in, after
// Convert and after Conform, in the title and in the save dialog.
namespace {

enum class Road { CommandLine, openListWithDialog, Import, Drop, HandOver };

std::string roadName(Road road) {
  const char* const names[] = {"CommandLine", "openListWithDialog", "Import", "Drop", "HandOver"};
  return names[static_cast<int>(road)];
}

}  // namespace

class ResultName : public AcceptanceFixture, public ::testing::WithParamInterface<Road> {};

TEST_P(ResultName, IsTheListsNameWithTheTargetRateHoweverTheListCameIn) {
  const QString path = fixture(kList25);
  // The target rate is chosen before the list comes in (at start it is 25).
  Rate target = R25;
  if (GetParam() == Road::CommandLine) {
    app->start({path});
  } else {
    app->start();
    target = GetParam() == Road::Drop ? R50 : GetParam() == Road::HandOver ? R24 : R2997;
    chooseTarget(target);
  }
  switch (GetParam()) {
    case Road::CommandLine:
      break;
    case Road::openListWithDialog:
      state().settings.showImportSettings = false;
      dialogs().answerOpenFile(path);
      dialogs().expectMessageBox();  // the UTF-8 list read as MacRoman, the start value
      choose("FileMenu", "FileOpen");
      break;
    case Road::Import:
      importFile(path, UTF8, R25);
      break;
    case Road::Drop:
      dropOnList(path);
      break;
    case Road::HandOver:
      ASSERT_EQ(laterStart({path}), single_instance::HandOver::Delivered);
      break;
  }
  // The command line, the drop and the hand-over ask for the settings.
  if (DropImportDialog* ask = DropImportDialog::ifOpen()) {
    fw::selectRow(ask->encodingPopup, UTF8);
    fw::selectRow(ask->sourceRatePopup, R25);
    ask->okButton->click();
  }
  ASSERT_EQ(state().listFileName, kList25);
  const QString name =
      QStringLiteral("list_25_utf8-") + rates::FrameRate::all()[target].tag() + ".stl";
  for (QPushButton* button : {mainWindow()->convertButton, mainWindow()->conformButton}) {
    button->click();
    ASSERT_TRUE(ResultWindow::isOpen());
    EXPECT_EQ(ResultWindow::ifOpen()->title(), name);
    dialogs().answerSaveFile(QString());
    choose("FileMenu", "FileSaveAs");
    EXPECT_EQ(dialogs().requests(Kind::SaveFile).last().suggestedName, name);
  }
}

INSTANTIATE_TEST_SUITE_P(Roads, ResultName,
                         ::testing::Values(Road::CommandLine, Road::openListWithDialog,
                                           Road::Import, Road::Drop, Road::HandOver),
                         [](const auto& info) { return roadName(info.param); });

// A saved result stays saved when a later save dialog is cancelled: its
// title shows no mark and closing asks nothing.
TEST_F(Acceptance, CancellingTheSaveDialogOfASavedResultKeepsItSaved) {
  app->start();
  importFile(fixture(kList25), UTF8, R25);
  mainWindow()->convertButton->click();
  saveResultAs(inFolder(QStringLiteral("out3.stl")));
  ASSERT_FALSE(state().resultModified);

  ResultWindow::ifOpen()->showWindow();
  dialogs().answerSaveFile(QString());  // File > Save (Ctrl+S), then Esc
  choose("FileMenu", "FileSave");
  EXPECT_FALSE(state().resultModified);
  EXPECT_FALSE(ResultWindow::ifOpen()->isWindowModified());
  EXPECT_EQ(ResultWindow::ifOpen()->title(), "out3.stl");
  EXPECT_TRUE(ResultWindow::ifOpen()->closeWindow());
  EXPECT_EQ(count(Kind::Prompt), 0);
}
