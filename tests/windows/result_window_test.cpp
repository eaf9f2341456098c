// The result window: its controls, the document state and the save-changes
// prompt.
#include "windows/result_window.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "engine/state/start_values.h"
#include "support/list_state_owner.h"
#include "support/qstring_print.h"
#include "support/scripted_dialogs.h"
#include "support/test_seams.h"
#include "ui/text_constants.h"
#include "windows/main_window.h"
#include "windows/save_result.h"

using fw::DialogRequest;
using fw::PromptButton;

namespace {

class ResultWindowTest : public testing::Test, protected ListStateOwner {
 protected:
  void SetUp() override {
    state().reset();
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override { state().reset(); }

  fw::ScriptedDialogs& dialogs() { return *fw::scriptedDialogs(); }

  // A result window as a list writer leaves it.
  ResultWindow* resultWindow() {
    ResultWindow* w = ResultWindow::instance(state());
    w->setListText(QStringLiteral("// list\r01:00:00:00\t,\t01:00:01:00\t,\tHallo\r"));
    w->setTitle(QStringLiteral("Untitled-PAL25.stl"));
    return w;
  }

  QTemporaryDir dir;
};

TEST_F(ResultWindowTest, ControlsAndTheirPlaces) {
  ResultWindow* w = ResultWindow::instance(state());
  EXPECT_EQ(w->title(), QStringLiteral("Untitled"));
  // Opened larger than the design size (below); the controls keep their
  // places from the design's edges.
  const QSize size = w->contentSize();
  EXPECT_EQ(w->control<QPlainTextEdit>(QStringLiteral("listField")), w->listField);
  EXPECT_EQ(fw::place(w->listField), QRect(0, 14, size.width(), size.height() - 66));
  EXPECT_EQ(fw::place(w->saveAsButton), QRect(20, size.height() - 40, 120, 20));
  EXPECT_EQ(fw::place(w->ratesLabel), QRect(152, size.height() - 40, size.width() - 172, 20));
  EXPECT_EQ(w->saveAsButton->text(), QStringLiteral("Save As..."));
  EXPECT_EQ(TestSeams::defaultButton(*w), w->saveAsButton);
  EXPECT_EQ(w->ratesLabel->text(), QStringLiteral("Untitled"));
  EXPECT_TRUE(w->listField->document()->isEmpty());
  EXPECT_FALSE(w->listField->isReadOnly());
  EXPECT_FALSE(w->listField->tabChangesFocus());

  // The field grows with the window; the button stays at its lower left,
  // the status line at its bottom, growing with its width.
  w->setContentSize(700, 400);
  EXPECT_EQ(fw::place(w->listField), QRect(0, 14, 700, 334));
  EXPECT_EQ(fw::place(w->saveAsButton), QRect(20, 360, 120, 20));
  EXPECT_EQ(fw::place(w->ratesLabel), QRect(152, 360, 528, 20));
}

// Every part a status line can have: the rates, both counts and the
// encoding notes the read message points to.
TEST_F(ResultWindowTest, TheStatusLineShowsItsWholeTextAsTheWindowsWidthAllows) {
  MainWindow::instance(state())->showWindow();
  ResultWindow* w = ResultWindow::instance(state());
  QLabel* line = w->ratesLabel;
  const QString rates = WindowTexts::resultSourceRate() + QStringLiteral("25") +
                        WindowTexts::resultTargetRate() + QStringLiteral("29.97");
  const QString full = rates + WindowTexts::resultUnchangedLines() + QStringLiteral("3") +
                       WindowTexts::resultOutOfRangeLines() + QStringLiteral("2") +
                       QStringLiteral(" | Not valid UTF-8: 4 | UTF-8 read as MacRoman: 5");
  const int oneLine = QFontMetrics(line->font()).horizontalAdvance(full);
  const auto showsAllOf = [&](const QString& text) {
    SCOPED_TRACE(text.toStdString());
    const QRect place = fw::place(line);
    const QSize content = w->contentSize();
    EXPECT_EQ(line->text(), text);
    EXPECT_TRUE(line->isVisible());
    // Room for every line its text needs at its width, inside the window,
    // below the list field and at the window's bottom as designed.
    EXPECT_GE(place.height(), line->heightForWidth(place.width()));
    EXPECT_LE(place.right(), content.width() - 1);
    EXPECT_EQ(place.bottom(), content.height() - 21);
    EXPECT_LT(fw::place(w->listField).bottom(), place.top());
    EXPECT_TRUE(line->toolTip().isEmpty());
  };

  // A typical line fits on one line of the window as it opens.
  w->setStatusLine(rates);
  showsAllOf(rates);
  EXPECT_EQ(line->height(), 20);
  EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(line->text()),
            line->contentsRect().width());

  // The whole line, at the opening size: wrapped, the list field giving way.
  w->setStatusLine(full);
  ASSERT_LT(line->width(), oneLine) << "the window opened wide enough for all of it";
  showsAllOf(full);
  EXPECT_GT(line->height(), 20);

  // Widened, it takes one line again and the list field its place.
  w->setContentSize(172 + oneLine + 40, w->contentSize().height());
  showsAllOf(full);
  EXPECT_EQ(line->height(), 20);
  EXPECT_EQ(fw::place(w->listField).bottom(), w->contentSize().height() - 53);

  // Too small a window for all its lines: the tooltip holds the text.
  w->setContentSize(260, 120);
  EXPECT_EQ(line->toolTip(), full);
  EXPECT_GT(w->listField->height(), 0);
  w->setContentSize(1600, 600);
  showsAllOf(full);
}

TEST_F(ResultWindowTest, OpensAtAUsefulSizeOnTheMainWindowThenWhereTheUserLeftIt) {
  MainWindow* main = MainWindow::instance(state());
  main->showWindow();
  const QRect screen = main->screen()->availableGeometry();
  QRect mainFrame = main->frameGeometry();
  mainFrame.moveCenter(screen.center());
  main->move(mainFrame.topLeft());

  // Room for a subtitle line with a long text and a screenful of lines,
  // within the screen, centred on the main window.
  ResultWindow* w = ResultWindow::instance(state());
  const QFontMetrics metrics(w->listField->font());
  const QRect field = w->listField->viewport()->rect();
  EXPECT_GE(field.width(),
            std::min(90 * metrics.horizontalAdvance(QLatin1Char('0')), screen.width() * 3 / 4));
  EXPECT_GE(field.height(), std::min(30 * metrics.lineSpacing(), screen.height() / 2));
  EXPECT_TRUE(screen.contains(w->frameGeometry()));
  EXPECT_LE((w->frameGeometry().center() - main->frameGeometry().center()).manhattanLength(), 1);

  // Moved and sized by the user, closed: the next one opens just there.
  const QRect left(screen.topLeft() + QPoint(30, 40), QSize(520, 330));
  w->setGeometry(left);
  dialogs().answerPrompt(PromptButton::Alternate);
  ASSERT_TRUE(w->closeWindow());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  w = ResultWindow::instance(state());
  EXPECT_EQ(w->geometry(), left);

  // Nothing is kept beyond the run: a new one starts centred again.
  dialogs().answerPrompt(PromptButton::Alternate);
  ASSERT_TRUE(w->closeWindow());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  TestSeams::forgetResultWindowPlace();
  w = ResultWindow::instance(state());
  EXPECT_LE((w->frameGeometry().center() - main->frameGeometry().center()).manhattanLength(), 1);
}

TEST_F(ResultWindowTest, BothListFieldsShowTheListAlikeWithTabStopsThatFitItsFields) {
  ResultWindow* w = ResultWindow::instance(state());
  const QFont result = w->listField->font();
  const QFont main = MainWindow::instance(state())->listField->font();
  EXPECT_EQ(result, main);
  EXPECT_EQ(result.pointSize(), 10);
  // Every character a list line is made of takes the same room, so the
  // columns of timecodes line up. (Asked of the characters, not of the
  // font's own fixed-pitch flag, which some monospaced fonts do not carry.)
  const QFontMetricsF metrics(result);
  const qreal advance = metrics.horizontalAdvance(QLatin1Char('0'));
  for (const QChar c : QStringLiteral("0123456789 :;.,-ABMWXZabimwxz\u00C4\u00F6\u00DF"))
    EXPECT_EQ(metrics.horizontalAdvance(c), advance) << "'" << QString(c).toStdString() << "'";
  const QString timecode = QStringLiteral("10:00:00;00 , Wim");
  EXPECT_EQ(metrics.horizontalAdvance(timecode), timecode.size() * advance);
  EXPECT_EQ(w->listField->tabStopDistance(),
            MainWindow::instance(state())->listField->tabStopDistance());

  // A subtitle line with tabs beside its commas is hardly wider than one
  // with blanks: "10:00:00:00 ,   10:00:02:00 ,   Hallo".
  w->setListText(QStringLiteral("10:00:00:00\t,\t10:00:02:00\t,\tHallo\r"));
  const QTextBlock line = w->listField->document()->firstBlock();
  w->listField->document()->documentLayout()->blockBoundingRect(line);
  ASSERT_GT(line.layout()->lineCount(), 0);
  const qreal character = QFontMetricsF(result).horizontalAdvance(QLatin1Char('0'));
  EXPECT_LE(line.layout()->lineAt(0).naturalTextWidth(), 40 * character);
}

TEST_F(ResultWindowTest, ModifiedStateOverARun) {
  // Open: unsaved, marked, also before anything is written into it; the
  // mark is set on the window being built, not on a second one.
  ResultWindow* w = ResultWindow::instance(state());
  EXPECT_TRUE(state().resultModified);
  EXPECT_TRUE(w->isWindowModified());
  EXPECT_EQ(fw::Window::openWindows().size(), 1);

  // A save clears it; a typed edit sets it again.
  dialogs().answerSaveFile(dir.filePath(QStringLiteral("a.stl")));
  windows::saveResultAs(state());
  EXPECT_FALSE(state().resultModified);
  EXPECT_FALSE(w->isWindowModified());
  w->listField->setFocus();
  QTest::keyClicks(w->listField, QStringLiteral("x"));
  EXPECT_TRUE(state().resultModified);
  EXPECT_TRUE(w->isWindowModified());

  // A list written into the open window sets it too.
  dialogs().answerSaveFile(dir.filePath(QStringLiteral("b.stl")));
  windows::saveResultAs(state());
  ASSERT_FALSE(state().resultModified);
  w->setListText(QStringLiteral("new\r"));
  EXPECT_TRUE(state().resultModified);
  EXPECT_TRUE(w->isWindowModified());

  // A cancelled save dialog leaves it as it was: unsaved stays unsaved,
  // saved stays saved.
  dialogs().answerSaveFile(QString());
  windows::saveResultAs(state());
  EXPECT_TRUE(state().resultModified);
  EXPECT_TRUE(w->isWindowModified());
  dialogs().answerSaveFile(dir.filePath(QStringLiteral("c.stl")));
  windows::saveResultAs(state());
  dialogs().answerSaveFile(QString());
  windows::saveResultAs(state());
  EXPECT_FALSE(state().resultModified);
  EXPECT_FALSE(w->isWindowModified());
  w->setListText(QStringLiteral("newer\r"));

  // Closing clears it (Don't Save).
  dialogs().answerPrompt(PromptButton::Alternate);
  EXPECT_TRUE(w->closeWindow());
  EXPECT_FALSE(state().resultModified);
  EXPECT_FALSE(ResultWindow::isOpen());
}

TEST_F(ResultWindowTest, SaveAsButtonSaves) {
  ResultWindow* w = resultWindow();
  const QString file = dir.filePath(QStringLiteral("button.stl"));
  dialogs().answerSaveFile(file);
  QTest::mouseClick(w->saveAsButton, Qt::LeftButton);
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_EQ(w->title(), QStringLiteral("button.stl"));
}

TEST_F(ResultWindowTest, PromptAsksWithTheTitle) {
  ResultWindow* w = resultWindow();
  dialogs().answerPrompt(PromptButton::Cancel);
  EXPECT_FALSE(w->closeWindow());
  const auto prompts = dialogs().requests(DialogRequest::Kind::Prompt);
  ASSERT_EQ(prompts.size(), 1);
  EXPECT_EQ(prompts[0].icon, fw::MessageIcon::Caution);
  EXPECT_EQ(prompts[0].text,
            QStringLiteral("Woud you like save theChanges in Untitled-PAL25.stl before closing?"));
  EXPECT_EQ(prompts[0].explanation, WindowTexts::savePromptExplanation());
  EXPECT_EQ(prompts[0].captions, (QStringList{QStringLiteral("Save"), QStringLiteral("Don't Save"),
                                              QStringLiteral("Cancel")}));
}

TEST_F(ResultWindowTest, PromptOutcomes) {
  enum class Ends { Open, Closed };
  struct Case {
    const char* name;
    bool modified;
    QList<PromptButton> prompts;  // answers, in order
    QStringList saves;            // save dialog answers ("" cancels, "!" fails)
    Ends ends;
    bool fileSaved;
  };
  const QList<Case> cases = {
      {"saved list closes without asking", false, {}, {}, Ends::Closed, false},
      {"don't save", true, {PromptButton::Alternate}, {}, Ends::Closed, false},
      {"cancel", true, {PromptButton::Cancel}, {}, Ends::Open, false},
      {"save", true, {PromptButton::Action}, {"ok.stl"}, Ends::Closed, true},
      {"save, dialog cancelled, asked again, cancel",
       true,
       {PromptButton::Action, PromptButton::Cancel},
       {""},
       Ends::Open,
       false},
      {"save fails, asked again, don't save",
       true,
       {PromptButton::Action, PromptButton::Alternate},
       {"!"},
       Ends::Closed,
       false},
      {"save cancelled, then save",
       true,
       {PromptButton::Action, PromptButton::Action},
       {"", "ok.stl"},
       Ends::Closed,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs().reset();
    QFile::remove(dir.filePath(QStringLiteral("ok.stl")));
    ResultWindow* w = resultWindow();
    state().resultModified = c.modified;
    windows::showUnsavedMark(state());
    int saveAnswer = 0;
    for (PromptButton b : c.prompts) {
      dialogs().answerPrompt(b);
      if (b != PromptButton::Action) continue;
      const QString s = c.saves.value(saveAnswer++);
      if (s == QLatin1String("!")) {
        dialogs().answerSaveFile(dir.filePath(QStringLiteral("missing/x.stl")));
        dialogs().expectMessageBox();
      } else {
        dialogs().answerSaveFile(s.isEmpty() ? QString() : dir.filePath(s));
      }
    }

    const bool closed = w->closeWindow();
    EXPECT_EQ(closed, c.ends == Ends::Closed);
    EXPECT_EQ(ResultWindow::isOpen(), c.ends == Ends::Open);
    EXPECT_EQ(dialogs().requests(DialogRequest::Kind::Prompt).size(), c.prompts.size());
    EXPECT_EQ(dialogs().pendingAnswers(), 0);
    EXPECT_EQ(QFile::exists(dir.filePath(QStringLiteral("ok.stl"))), c.fileSaved);
    if (c.ends == Ends::Open) {
      // Everything as it was.
      EXPECT_TRUE(state().resultModified);
      EXPECT_TRUE(w->isWindowModified());
      EXPECT_EQ(w->title(), QStringLiteral("Untitled-PAL25.stl"));
      EXPECT_EQ(w->listText(), QStringLiteral("// list\r01:00:00:00\t,\t01:00:01:00\t,\tHallo\r"));
      TestSeams::discardAllWindows();
    } else {
      EXPECT_FALSE(state().resultModified);
    }
  }
}

TEST_F(ResultWindowTest, CloseBoxTakesTheSameRoad) {
  ResultWindow* w = resultWindow();
  dialogs().answerPrompt(PromptButton::Cancel);
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(ResultWindow::isOpen());
  dialogs().answerPrompt(PromptButton::Alternate);
  EXPECT_TRUE(w->close());
  EXPECT_FALSE(ResultWindow::isOpen());
  EXPECT_EQ(dialogs().requests(DialogRequest::Kind::Prompt).size(), 2);
}

TEST_F(ResultWindowTest, TextComesBackCharacterForCharacter) {
  // No-break spaces, thin spaces, tabs, a byte-order mark and a last line
  // without a line end all survive the field.
  const QString text = QStringLiteral("a\u00A0b\u2009c\td\uFEFFe\u00A0\r\u00A0\r\rlast\u00A0");
  ResultWindow* w = ResultWindow::instance(state());
  w->setListText(text);
  EXPECT_EQ(w->listText(), text);
  // LF and CR LF are line ends as CR is.
  w->setListText(QStringLiteral("a\nb\r\nc\r"));
  EXPECT_EQ(w->listText(), QStringLiteral("a\rb\rc\r"));

  // A line separator inside a subtitle text is a character of the list; a
  // typed Shift+Return is a line end.
  w->setListText(QStringLiteral("10:00:00:00\t,\t10:00:01:00\t,\tone\u2028two\r"));
  EXPECT_EQ(w->listText(), QStringLiteral("10:00:00:00\t,\t10:00:01:00\t,\tone\u2028two\r"));
  w->listField->setFocus();
  w->listField->moveCursor(QTextCursor::End);
  QTest::keyClick(w->listField, Qt::Key_X);
  QTest::keyClick(w->listField, Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClick(w->listField, Qt::Key_Y);
  EXPECT_EQ(w->listText(), QStringLiteral("10:00:00:00\t,\t10:00:01:00\t,\tone\u2028two\rx\ry"));

  // And the saved file holds them unchanged.
  state().settings.encoding = text::TextEncoding::UTF8;
  w->setListText(QStringLiteral("x\u00A0y\r"));
  const QString file = dir.filePath(QStringLiteral("nbsp.stl"));
  dialogs().answerSaveFile(file);
  windows::saveResultAs(state());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBFx\xC2\xA0y\n"));
}

}  // namespace
