// A list that was not all taken as it stands: one message says so after it
// is loaded, and Convert works all the same.
#include <QLabel>

#include "acceptance/acceptance_fixture.h"

namespace {

class ReadReportWindow : public AcceptanceFixture {};

TEST_F(ReadReportWindow, InvalidBytesShowOneMessageAndConvertStillWorks) {
  // Windows Latin 1 imported with UTF-8 chosen.
  const QString path = inFolder(QStringLiteral("cafe.stl"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("// Liste\n00:00:01:00 , 00:00:02:00 , Caf\xE9 cr\xE8me\n");
  }
  app->start();
  choose("FileMenu", "FileImport");
  ImportDialog* settings = ImportDialog::ifOpen();
  ASSERT_NE(settings, nullptr);
  fw::selectRow(settings->encodingPopup, UTF8);
  fw::selectRow(settings->sourceRatePopup, R25);
  dialogs().answerOpenFile(path);
  dialogs().expectMessageBox();
  settings->okButton->click();

  ASSERT_EQ(count(Kind::MessageBox), 1);
  const QString message = dialogs().requests(Kind::MessageBox)[0].text;
  EXPECT_TRUE(message.contains(QStringLiteral(
      "2 characters could not be read: their bytes are not valid UTF-8 (first on line 2)")))
      << message.toStdString();

  chooseTarget(R50);
  mainWindow()->convertButton->click();
  ASSERT_TRUE(ResultWindow::isOpen());
  EXPECT_TRUE(ResultWindow::ifOpen()->listText().contains(
      QStringLiteral("00:00:01:00\t,\t00:00:02:00\t,\tCaf\uFFFD cr\uFFFDme")));
  // The status line keeps the count; no second message.
  EXPECT_TRUE(
      ResultWindow::ifOpen()->ratesLabel->text().endsWith(QStringLiteral(" | Not valid UTF-8: 2")));
  EXPECT_EQ(count(Kind::MessageBox), 1);
}

// A 3D model's text form read as a list: the message says no subtitle line
// was found, and Convert and Conform make no list of it.
TEST_F(ReadReportWindow, AFileWithoutASubtitleLineSaysSoAndGivesNoNewList) {
  const QString path = inFolder(QStringLiteral("cube.stl"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("solid cube\n  facet normal 0 0 1\n    vertex 1 0 0\nendsolid cube\n");
  }
  app->start();
  choose("FileMenu", "FileImport");
  ImportDialog* settings = ImportDialog::ifOpen();
  ASSERT_NE(settings, nullptr);
  fw::selectRow(settings->encodingPopup, MacRoman);
  dialogs().answerOpenFile(path);
  dialogs().expectMessageBox();
  settings->okButton->click();
  ASSERT_EQ(count(Kind::MessageBox), 1);
  EXPECT_TRUE(dialogs().requests(Kind::MessageBox)[0].text.contains(
      QStringLiteral("no subtitle line found")));

  for (QPushButton* button : {mainWindow()->convertButton, mainWindow()->conformButton}) {
    const qsizetype before = count(Kind::MessageBox);
    dialogs().expectMessageBox();
    button->click();
    ASSERT_EQ(count(Kind::MessageBox), before + 1);
    EXPECT_TRUE(dialogs().requests(Kind::MessageBox)[before].text.contains(
        QStringLiteral("no subtitle line found")));
    EXPECT_FALSE(ResultWindow::isOpen());
  }
}

// A file whose lines look like subtitle lines, none of them readable: the
// read message and Convert and Conform tell one story.
TEST_F(ReadReportWindow, AFileOfUnreadableSubtitleLinesIsToldSoByEveryMessage) {
  const QString path = inFolder(QStringLiteral("kaputt.stl"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("// Liste\n00:0a:00:00 , 00:00:01:00 , a\n10:00 , 10:01 , b\n");
  }
  app->start();
  choose("FileMenu", "FileImport");
  ImportDialog* settings = ImportDialog::ifOpen();
  ASSERT_NE(settings, nullptr);
  dialogs().answerOpenFile(path);
  dialogs().expectMessageBox();
  settings->okButton->click();
  ASSERT_EQ(count(Kind::MessageBox), 1);
  const QString read = dialogs().requests(Kind::MessageBox)[0].text;
  EXPECT_TRUE(read.startsWith(QStringLiteral(
      "This file is no subtitle list: 2 lines look like subtitle lines, but none of them can be "
      "read (first on line 2)")))
      << read.toStdString();

  for (QPushButton* button : {mainWindow()->convertButton, mainWindow()->conformButton}) {
    const qsizetype before = count(Kind::MessageBox);
    dialogs().expectMessageBox();
    button->click();
    ASSERT_EQ(count(Kind::MessageBox), before + 1);
    EXPECT_EQ(dialogs().requests(Kind::MessageBox)[before].text,
              QStringLiteral("Nothing to convert: none of the lines of this list that look like "
                             "subtitle lines can be read, so no new list is made."));
    EXPECT_FALSE(ResultWindow::isOpen());
  }
}

// A 29.97 list written with labels that drop-frame counting skips: the
// message gives the hint, the status line the count.
TEST_F(ReadReportWindow, SkippedDropFrameLabelsAreNamedInTheMessageAndTheStatusLine) {
  const QString path = inFolder(QStringLiteral("ndf.stl"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("01:00:59:00 , 01:00:59:10 , a\n01:01:00:00 , 01:01:02:00 , b\n");
  }
  app->start();
  choose("FileMenu", "FileImport");
  ImportDialog* settings = ImportDialog::ifOpen();
  ASSERT_NE(settings, nullptr);
  fw::selectRow(settings->sourceRatePopup, R2997);
  dialogs().answerOpenFile(path);
  dialogs().expectMessageBox();
  settings->okButton->click();
  ASSERT_EQ(count(Kind::MessageBox), 1);
  const QString message = dialogs().requests(Kind::MessageBox)[0].text;
  EXPECT_TRUE(message.contains(QStringLiteral("(first on line 2)"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("made at 30 fps"))) << message.toStdString();

  chooseTarget(R2997);
  mainWindow()->convertButton->click();
  ASSERT_TRUE(ResultWindow::isOpen());
  EXPECT_TRUE(ResultWindow::ifOpen()->listText().contains(QStringLiteral("01:01:00;02")));
  EXPECT_TRUE(ResultWindow::ifOpen()->ratesLabel->text().endsWith(
      QStringLiteral(" | Drop-frame labels read as the next: 1")));
  EXPECT_EQ(count(Kind::MessageBox), 1);
}

}  // namespace
