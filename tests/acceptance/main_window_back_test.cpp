// The main window closed while an unsaved result stays open: File > Open and
// File > Import bring it back even when the user keeps the result, which
// stays open and unsaved; Edit > Convert brings it back and converts. The
// window brought back shows what it showed when it was closed.
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "acceptance_fixture.h"

namespace {

class MainWindowBack : public AcceptanceFixture {
 protected:
  // A list loaded, an offset committed, the list converted (or conformed),
  // and the main window closed with the result left open (Don't Save).
  static ResultWindow* closeMainLeavingTheResult(bool conform = false) {
    importFile(fixture(QStringLiteral("list_25_utf8.stl")), UTF8, R25);
    MainWindow* main = mainWindow();
    main->applyOffsetBox->click();
    main->offsetField->setFocus(Qt::OtherFocusReason);
    main->offsetField->setText(QStringLiteral("1000"));
    QTest::keyClick(main->offsetField, Qt::Key_Return);
    EXPECT_EQ(main->offsetRateLabel->text(), QStringLiteral("@ 25 fps"));
    EXPECT_EQ(main->offsetFramesLabel->text(), QStringLiteral("= 250 Frames"));
    if (conform)
      main->conformButton->click();
    else
      choose("EditMenu", "EditConvert");
    ResultWindow* result = ResultWindow::ifOpen();
    EXPECT_NE(result, nullptr);

    dialogs().answerPrompt(fw::PromptButton::Alternate);  // Don't Save: the result stays
    EXPECT_TRUE(mainWindow()->closeWindow());
    settle();
    EXPECT_FALSE(MainWindow::isOpen());
    EXPECT_TRUE(state().resultModified);
    return result;
  }

  static void expectMainWindowShown() {
    ASSERT_NE(mainWindow(), nullptr) << "the main window did not come back";
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_FALSE(mainWindow()->listText().isEmpty()) << "the loaded list is shown again";
  }

  // The main window back in front, with the list and the offset's labels it
  // showed.
  static void expectMainWindowAsItWas() {
    expectMainWindowShown();
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == mainWindow(); }));
    EXPECT_EQ(mainWindow()->offsetField->text(), QStringLiteral("00:00:10:00"));
    EXPECT_EQ(mainWindow()->offsetRateLabel->text(), QStringLiteral("@ 25 fps"));
    EXPECT_EQ(mainWindow()->offsetFramesLabel->text(), QStringLiteral("= 250 Frames"));
  }
};

class MainWindowBackByFile : public MainWindowBack,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(MainWindowBackByFile, ComesBackWithTheResultKeptUnsaved) {
  app->start();
  ResultWindow* result = closeMainLeavingTheResult();
  ASSERT_NE(result, nullptr);
  const QString list = result->listText();

  const int fileDialogs = count(Kind::OpenFile);
  dialogs().answerPrompt(fw::PromptButton::Cancel);  // keep the result
  choose("FileMenu", GetParam());
  settle();
  expectMainWindowAsItWas();
  ASSERT_EQ(ResultWindow::ifOpen(), result);
  EXPECT_EQ(result->listText(), list);
  EXPECT_TRUE(state().resultModified);
  EXPECT_TRUE(result->isWindowModified());
  // Nothing else was asked: no file dialog, no import settings.
  EXPECT_EQ(count(Kind::OpenFile), fileDialogs);
  EXPECT_FALSE(ImportDialog::isOpen());

  // An offset committed in the window brought back keeps the rate beside it.
  MainWindow* main = mainWindow();
  main->applyOffsetBox->click();
  main->offsetField->setFocus(Qt::OtherFocusReason);
  main->offsetField->setText(QStringLiteral("2000"));
  QTest::keyClick(main->offsetField, Qt::Key_Return);
  EXPECT_EQ(main->offsetFramesLabel->text(), QStringLiteral("= 500 Frames"));
  EXPECT_EQ(main->offsetRateLabel->text(), QStringLiteral("@ 25 fps"));
}

INSTANTIATE_TEST_SUITE_P(Commands, MainWindowBackByFile,
                         ::testing::Values("FileOpen", "FileImport"));

// Edit > Convert from the result window of a Convert or a Conform, with the
// main window closed and the result edited by hand: the main window comes
// back and converts its list, once the edited result has been offered for
// saving, and the new list has the keyboard.
class MainWindowBackToConvert : public MainWindowBack,
                                public ::testing::WithParamInterface<bool> {};

TEST_P(MainWindowBackToConvert, EditConvertBringsItBackAndConverts) {
  app->start();
  ResultWindow* result = closeMainLeavingTheResult(GetParam());
  ASSERT_NE(result, nullptr);
  QApplication::setActiveWindow(result);
  result->listField->setFocus(Qt::MouseFocusReason);
  result->listField->moveCursor(QTextCursor::End);
  QTest::keyClicks(result->listField, QStringLiteral("typed"));
  ASSERT_TRUE(result->listText().contains(QLatin1String("typed")));

  const int prompts = count(Kind::Prompt);
  dialogs().answerPrompt(fw::PromptButton::Alternate);  // Don't Save: the new list replaces it
  choose("EditMenu", "EditConvert");
  settle();
  expectMainWindowShown();
  EXPECT_EQ(count(Kind::Prompt), prompts + 1);
  ASSERT_TRUE(ResultWindow::isOpen());
  const QString list = ResultWindow::ifOpen()->listText();
  EXPECT_TRUE(list.contains(QStringLiteral("// Converted from: '"))) << "nothing converted";
  EXPECT_FALSE(list.contains(QLatin1String("typed")));
  EXPECT_TRUE(
      QTest::qWaitFor([] { return QApplication::activeWindow() == ResultWindow::ifOpen(); }));
  EXPECT_EQ(QApplication::focusWidget(), ResultWindow::ifOpen()->listField);
}

INSTANTIATE_TEST_SUITE_P(ResultOfConvertOrConform, MainWindowBackToConvert,
                         ::testing::Values(false, true));

}  // namespace
