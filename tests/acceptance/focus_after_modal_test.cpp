// Keys reach the window the user was in as soon as a window the program
// opened over it (a dialog, the progress window, a message) has closed.
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include "acceptance_fixture.h"

namespace {

class FocusAfterModal : public AcceptanceFixture {
 protected:
  QString listFile(const QByteArray& bytes) {
    return writeFile(QStringLiteral("liste.stl"), bytes);
  }

  static bool becomesActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
  }

  // The main window is the active one, its focus widget is one of its own,
  // and Ctrl+K typed into the window that has the keyboard converts.
  static void expectKeysReachTheMainWindow() {
    ASSERT_TRUE(becomesActive(mainWindow())) << "the main window is not active again";
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->window(), mainWindow());
    QWindow* keyboard = QGuiApplication::focusWindow();
    ASSERT_NE(keyboard, nullptr);
    QTest::keyClick(keyboard, Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(ResultWindow::isOpen()) << "Ctrl+K did not reach the main window";
  }
};

TEST_F(FocusAfterModal, PreferencesWithAnotherRateCountsTheListAgainAndGivesTheKeysBack) {
  const QString path = listFile(sampleList());
  app->start();
  importFile(path, UTF8, R25);
  ASSERT_TRUE(becomesActive(mainWindow()));

  choose("FileMenu", "FilePreferences");
  ImportSettings* settings = ImportSettings::ifOpen();
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(becomesActive(settings));
  fw::selectRow(settings->sourceRatePopup, R30);
  settings->okButton->click();
  ASSERT_FALSE(ImportSettings::isOpen());
  ASSERT_EQ(state().loadedListRate, rates::FrameRate::fromRow(R30));

  expectKeysReachTheMainWindow();
}

TEST_F(FocusAfterModal, ALoadWithAReadMessageGivesTheKeysBack) {
  // Windows Latin 1 read as UTF-8: the list loads with a message.
  const QString path = listFile("// Liste\n00:00:01:00 , 00:00:02:00 , Caf\xE9\n");
  app->start();
  ASSERT_TRUE(becomesActive(mainWindow()));
  choose("FileMenu", "FileImport");
  ImportDialog* settings = ImportDialog::ifOpen();
  ASSERT_NE(settings, nullptr);
  fw::selectRow(settings->encodingPopup, UTF8);
  dialogs().answerOpenFile(path);
  dialogs().expectMessageBox();
  settings->okButton->click();
  ASSERT_EQ(count(Kind::MessageBox), 1);
  EXPECT_EQ(mainWindow()->focusWidget(), mainWindow()->convertButton);

  expectKeysReachTheMainWindow();
}

}  // namespace
