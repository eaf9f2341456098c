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

}  // namespace
