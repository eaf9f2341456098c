// The main window closed while an unsaved result stays open: File > Open and
// File > Import bring it back even when the user keeps the result, which
// stays open and unsaved.
#include <QTest>

#include "acceptance_fixture.h"

namespace {

class MainWindowBack : public AcceptanceFixture,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(MainWindowBack, ComesBackWithTheResultKeptUnsaved) {
  app->start();
  importFile(fixture(QStringLiteral("list_25_utf8.stl")), UTF8, R25);
  choose("EditMenu", "EditConvert");
  ResultWindow* result = ResultWindow::ifOpen();
  ASSERT_NE(result, nullptr);
  const QString list = result->listText();

  dialogs().answerPrompt(fw::PromptButton::Alternate);  // Don't Save: the result stays
  ASSERT_TRUE(mainWindow()->closeWindow());
  settle();
  ASSERT_FALSE(MainWindow::isOpen());
  ASSERT_TRUE(state().resultModified);

  const int fileDialogs = count(Kind::OpenFile);
  dialogs().answerPrompt(fw::PromptButton::Cancel);  // keep the result
  choose("FileMenu", GetParam());
  settle();
  ASSERT_NE(mainWindow(), nullptr) << "the main window did not come back";
  EXPECT_TRUE(mainWindow()->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == mainWindow(); }));
  EXPECT_FALSE(mainWindow()->listText().isEmpty()) << "the loaded list is shown again";
  ASSERT_EQ(ResultWindow::ifOpen(), result);
  EXPECT_EQ(result->listText(), list);
  EXPECT_TRUE(state().resultModified);
  EXPECT_TRUE(result->isWindowModified());
  // Nothing else was asked: no file dialog, no import settings.
  EXPECT_EQ(count(Kind::OpenFile), fileDialogs);
  EXPECT_FALSE(ImportDialog::isOpen());
}

INSTANTIATE_TEST_SUITE_P(Commands, MainWindowBack, ::testing::Values("FileOpen", "FileImport"));

}  // namespace
