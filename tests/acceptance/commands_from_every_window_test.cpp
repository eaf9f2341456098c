// Convert and Conform as the user starts them from any window: a tape offset
// still being typed in the main window is taken first, and a result edited
// by hand is not thrown away without asking. The Edit menu follows the
// window in front.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "acceptance_fixture.h"
#include "ui/text_constants.h"
#include "windows/new_list.h"

namespace {

const char kList25[] = "list_25_utf8.stl";

// The header line that names the applied offset, empty when there is none.
QString offsetLine(const QString& list) {
  for (const QString& line : list.split(u'\r'))
    if (line.startsWith(QLatin1String("// A TapeOffset of "))) return line;
  return QString();
}

QString added(const char* offset) {
  return QStringLiteral(
             "// A TapeOffset of %1 was added to all TC's. TapeOffset based on "
             "original framerate.")
      .arg(QLatin1String(offset));
}

}  // namespace

class CommandsFromEveryWindow : public AcceptanceFixture {
 protected:
  void SetUp() override {
    AcceptanceFixture::SetUp();
    app->start();
    importFile(fixture(kList25), UTF8, R25);
    mainWindow()->applyOffsetBox->click();
    ASSERT_TRUE(mainWindow()->applyOffsetBox->isChecked());
  }

  static QLineEdit* offsetField() { return mainWindow()->offsetField; }

  // The main window in front, its offset field replaced by what the user
  // types, without Return.
  static void typeOffset(const QString& text) {
    MainWindow* w = mainWindow();
    w->showWindow();
    QApplication::setActiveWindow(w);
    offsetField()->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    offsetField()->selectAll();
    QTest::keyClicks(offsetField(), text);
  }

  // The result window brought to the front by the user (a click into it).
  static ResultWindow* bringResultToFront() {
    ResultWindow* result = ResultWindow::ifOpen();
    if (!result) return nullptr;
    result->showWindow();
    QApplication::setActiveWindow(result);
    result->listField->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    return result;
  }

  static QString resultList() {
    return ResultWindow::isOpen() ? ResultWindow::ifOpen()->listText() : QString();
  }

  static fw::MenuItem* paste() {
    return MainMenuBar::instance()
        ->child(QStringLiteral("EditMenu"))
        ->child(QStringLiteral("EditPaste"));
  }
};

TEST_F(CommandsFromEveryWindow, AnOffsetStillBeingTypedIsTakenByEveryCommandFromAnyWindow) {
  // A first result with 00:00:10:00, committed by Return.
  typeOffset(QStringLiteral("1000"));
  QTest::keyClick(offsetField(), Qt::Key_Return);
  mainWindow()->convertButton->click();
  ASSERT_EQ(offsetLine(resultList()), added("00:00:10:00"));
  ASSERT_TRUE(resultList().contains(QStringLiteral("10:00:10:00\t,\t10:00:12:12\t,\tGrüße")));

  struct Road {
    const char* what;
    void (*start)();
    const char* firstLine;  // the first subtitle line of the result
  };
  const Road roads[] = {
      {"Edit > Convert", [] { choose("EditMenu", "EditConvert"); },
       "10:00:20:00\t,\t10:00:22:12\t,\tGrüße"},
      {"its shortcut",
       [] { QTest::keyClick(ResultWindow::ifOpen()->listField, Qt::Key_K, Qt::ControlModifier); },
       "10:00:30:00\t,\t10:00:32:12\t,\tGrüße"},
      {"the Conform button", [] { mainWindow()->conformButton->click(); },
       "10:00:40:00\t,\t10:00:42:12\t,\tGrüße"},
  };
  const char* typed[] = {"2000", "00:00:30:00", "40.00"};
  const char* applied[] = {"00:00:20:00", "00:00:30:00", "00:00:40:00"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(roads[i].what);
    // Typed without Return; then a click into the result window, which is
    // not leaving the field.
    typeOffset(QString::fromLatin1(typed[i]));
    ASSERT_NE(bringResultToFront(), nullptr);
    ASSERT_EQ(fw::Window::frontWindow(), ResultWindow::ifOpen());
    roads[i].start();
    EXPECT_EQ(offsetField()->text(), QLatin1String(applied[i]));
    EXPECT_EQ(offsetLine(resultList()), added(applied[i]));
    EXPECT_TRUE(resultList().contains(QString::fromUtf8(roads[i].firstLine)))
        << resultList().toStdString();
  }
  EXPECT_EQ(count(Kind::Prompt), 0);
}

TEST_F(CommandsFromEveryWindow, TheHeaderQuotesTheOffsetAppliedNotTheFieldsText) {
  // Committed as typed ("5" frames is 00:00:00:05), then the field is
  // written by hand without a commit: the list is moved by what is stored,
  // and the header says so.
  typeOffset(QStringLiteral("5"));
  QTest::keyClick(offsetField(), Qt::Key_Return);
  ASSERT_EQ(state().offset.storedFrames, 5u);
  offsetField()->setText(QStringLiteral("7"));
  windows::convertAndShowList(state(), mainWindow()->applyOffsetBox->isChecked());
  EXPECT_EQ(offsetLine(resultList()), added("00:00:00:05"));
  EXPECT_TRUE(resultList().contains(QStringLiteral("10:00:00:05\t,\t10:00:02:17")));
}

TEST_F(CommandsFromEveryWindow, PasteIsOfferedByTheRulesOfTheWindowInFront) {
  mainWindow()->convertButton->click();
  ASSERT_TRUE(ResultWindow::isOpen());
  // The offset field has the focus in the main window: no Paste there.
  typeOffset(QStringLiteral("1"));
  fw::updateMenus();
  EXPECT_FALSE(paste()->isVisible());
  // The result window in front: its Edit menu has Paste, and Paste works.
  ResultWindow* result = bringResultToFront();
  ASSERT_NE(result, nullptr);
  fw::updateMenus();
  EXPECT_TRUE(paste()->isVisible());
  EXPECT_TRUE(result->menuBar()->actions().at(1)->menu()->actions().contains(paste()->action()));
  result->listField->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("eingefügt"));
  choose("EditMenu", "EditPaste");
  EXPECT_EQ(result->listText(), QStringLiteral("eingefügt"));
  // Back to the main window, whose offset field still has the focus.
  mainWindow()->showWindow();
  QApplication::setActiveWindow(mainWindow());
  QCoreApplication::processEvents();
  ASSERT_EQ(mainWindow()->focusWidget(), offsetField());
  fw::updateMenus();
  EXPECT_FALSE(paste()->isVisible());
}

TEST_F(CommandsFromEveryWindow, AResultEditedByHandIsNotReplacedWithoutAsking) {
  MainWindow* w = mainWindow();
  // A result nobody edited is replaced without a question, unsaved or not.
  w->convertButton->click();
  ASSERT_TRUE(state().resultModified);
  w->conformButton->click();
  EXPECT_EQ(count(Kind::Prompt), 0);
  ASSERT_TRUE(resultList().contains(QStringLiteral("// Conformed from:")));

  // Typed into the result window.
  ResultWindow* result = bringResultToFront();
  ASSERT_NE(result, nullptr);
  result->listField->moveCursor(QTextCursor::End);
  QTest::keyClicks(result->listField, QStringLiteral("Notiz"));
  const QString edited = resultList();
  ASSERT_TRUE(edited.endsWith(QStringLiteral("Notiz")));
  const QString firstOut = state().lines.resultInText[7];

  // Cancel, from every road: the edits stay and nothing is converted.
  struct Road {
    const char* what;
    void (*start)();
  };
  const Road roads[] = {
      {"Edit > Convert", [] { choose("EditMenu", "EditConvert"); }},
      {"the Convert button", [] { mainWindow()->convertButton->click(); }},
      {"the Conform button", [] { mainWindow()->conformButton->click(); }},
  };
  chooseTarget(R50);
  int asked = 0;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    dialogs().answerPrompt(fw::PromptButton::Cancel);
    road.start();
    ASSERT_EQ(count(Kind::Prompt), ++asked);
    EXPECT_EQ(resultList(), edited);
    EXPECT_EQ(state().lines.resultInText[7], firstOut);
    EXPECT_TRUE(state().resultModified);
  }
  // The result window's own prompt.
  const fw::DialogRequest prompt = dialogs().requests(Kind::Prompt).last();
  EXPECT_EQ(prompt.text, WindowTexts::savePromptMessageStart() +
                             QStringLiteral("list_25_utf8-PAL25.stl") +
                             WindowTexts::savePromptMessageEnd());
  EXPECT_EQ(prompt.explanation, WindowTexts::savePromptExplanation());
  EXPECT_EQ(prompt.captions,
            (QStringList{WindowTexts::savePromptSave(), WindowTexts::savePromptDontSave(),
                         WindowTexts::savePromptCancel()}));

  // Save: the edits are saved, then the new result replaces them.
  const QString saved = inFolder(QStringLiteral("notiz.stl"));
  dialogs().answerPrompt(fw::PromptButton::Action);
  dialogs().answerSaveFile(saved);
  w->convertButton->click();
  EXPECT_TRUE(bytesOf(saved).endsWith("Notiz\n"));
  EXPECT_FALSE(resultList().contains(QStringLiteral("Notiz")));
  EXPECT_EQ(ResultWindow::ifOpen()->title(), QStringLiteral("list_25_utf8-PAL50.stl"));
  EXPECT_NE(state().lines.resultInText[7], firstOut);

  // Don't Save: replaced; the new result is no edit, so the next command
  // asks nothing.
  QTest::keyClicks(ResultWindow::ifOpen()->listField, QStringLiteral("x"));
  dialogs().answerPrompt(fw::PromptButton::Alternate);
  w->conformButton->click();
  EXPECT_TRUE(resultList().contains(QStringLiteral("// Conformed from:")));
  EXPECT_FALSE(resultList().contains(QStringLiteral("x//")));
  const int before = count(Kind::Prompt);
  w->convertButton->click();
  EXPECT_EQ(count(Kind::Prompt), before);
  EXPECT_TRUE(dialogs().errors().isEmpty());
}
