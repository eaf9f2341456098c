// Control events as hooks: focus and clearing it, the key filter, mouse
// presses, file drops; the wait cursor and the yield point.
#include "framework/events.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <stdexcept>

#include "framework/window.h"
#include "framework/yield.h"
#include "qt_print.h"

namespace {

// Log that every hook appends to; SetUp and activeWindow clear it, so each test compares only the
// entries its own steps produced.
QStringList g_log;

// Test window whose hooks each log a line, so the tests can check which hooks ran and in what
// order; HookWindow::instance() hands every test the same window.
class HookWindow : public fw::Implicit<HookWindow> {
 public:
  QLineEdit* offset = nullptr;
  QLineEdit* other = nullptr;
  QPlainTextEdit* list = nullptr;
  QPushButton* button = nullptr;

 protected:
  void layOut() override { setContentSize(400, 300); }
  void createControls() override {
    // offset is created just before other, and the Tab test depends on Tab moving the keyboard
    // from offset to other.
    offset = add<QLineEdit>("offset", 10, 10, 100, 22);
    other = add<QLineEdit>("other", 10, 40, 100, 22);
    button = add<QPushButton>("button", 10, 70, 100, 22);
    list = add<QPlainTextEdit>("list", 10, 100, 300, 150);
  }
  void bindEvents() override {
    fw::onGotFocus(offset, [] { g_log << "GotFocus"; });
    fw::onLostFocus(offset, [] { g_log << "LostFocus"; });
    // Returning true takes the press: a press at x=10 is followed by MouseUp and no clicked, while
    // one at x=80 reaches the button and gives clicked with no MouseUp.
    fw::onMouseDown(button, [](int x, int y) {
      g_log << QStringLiteral("MouseDown %1,%2").arg(x).arg(y);
      return x < 50;  // takes presses on its left half only
    });
    fw::onMouseUp(button,
                  [](int x, int y) { g_log << QStringLiteral("MouseUp %1,%2").arg(x).arg(y); });
    connect(button, &QPushButton::clicked, this, [] { g_log << "clicked"; });
    fw::acceptFileDrop(list);
    // The list is writable only while a drag is over it, and onDragExit makes it read-only again,
    // so the drag-enter test can tell from the read-only flag whether this hook ran.
    fw::onDragEnter(list, [this](const QMimeData*) {
      list->setReadOnly(false);
      return false;
    });
    fw::onDragExit(list, [this] { list->setReadOnly(true); });
    // The local path is logged with its space as it was dropped; the test also checks that nothing
    // was inserted into the text.
    fw::onDropObject(list,
                     [](const QMimeData* data) { g_log << "drop " + fw::firstDroppedFile(data); });
  }
};

class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  // Activates the window and waits for it, then focuses the window itself so no control starts
  // with the keyboard, and clears the log so the activation's focus events are not counted.
  HookWindow* activeWindow() {
    HookWindow* w = HookWindow::instance();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    w->setFocus();  // no control focused to begin with
    g_log.clear();
    return w;
  }
};

TEST_F(EventsTest, ClearFocusRunsLostFocusBeforeReturning) {
  HookWindow* w = activeWindow();
  w->offset->setFocus();
  EXPECT_EQ(g_log, QStringList{"GotFocus"});
  fw::clearFocus();
  EXPECT_EQ(g_log, (QStringList{"GotFocus", "LostFocus"}));
  EXPECT_FALSE(w->offset->hasFocus());
  fw::clearFocus();  // nothing focused: nothing runs
  EXPECT_EQ(g_log.size(), 2);
}

// Tab away runs LostFocus. Switching windows and coming back adds nothing to the log, so only the
// GotFocus from setFocus is left.
TEST_F(EventsTest, TabAwayRunsLostFocusAndWindowSwitchesDoNot) {
  HookWindow* w = activeWindow();
  w->offset->setFocus();
  QTest::keyClick(w->offset, Qt::Key_Tab);
  EXPECT_TRUE(w->other->hasFocus());
  EXPECT_EQ(g_log, (QStringList{"GotFocus", "LostFocus"}));

  g_log.clear();
  w->offset->setFocus();
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_EQ(g_log, QStringList{"GotFocus"});
}

// clearFocus runs the LostFocus hook even though another window is active, and the window is left
// with no focused control.
TEST_F(EventsTest, ClearFocusInAWindowThatIsNotActiveStillRunsLostFocus) {
  HookWindow* w = activeWindow();
  w->offset->setFocus();
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  g_log.clear();
  fw::clearFocus();
  EXPECT_EQ(g_log, QStringList{"LostFocus"});
  EXPECT_EQ(w->focusWidget(), nullptr);
}

TEST_F(EventsTest, MouseUpFollowsOnlyAPressThatMouseDownTook) {
  HookWindow* w = activeWindow();
  QTest::mouseClick(w->button, Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(g_log, (QStringList{"MouseDown 10,5", "MouseUp 10,5"}));  // taken: no click
  g_log.clear();
  QTest::mouseClick(w->button, Qt::LeftButton, {}, QPoint(80, 5));
  EXPECT_EQ(g_log, (QStringList{"MouseDown 80,5", "clicked"}));
}

TEST_F(EventsTest, FileDropGoesToTheHooksNotIntoTheText) {
  HookWindow* w = activeWindow();
  w->list->setReadOnly(true);
  QWidget* surface = w->list->viewport();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/tmp/list one.stl")});
  data.setText("file:///tmp/list one.stl");

  // The drag enter is sent to the viewport, the surface that gets the drag events.
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(surface, &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_FALSE(w->list->isReadOnly());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(surface, &drop);
  EXPECT_EQ(g_log, QStringList{"drop /tmp/list one.stl"});
  EXPECT_EQ(w->list->toPlainText(), "");

  // A drag without a file is refused before any hook runs.
  QMimeData text;
  text.setText("just text");
  QDragEnterEvent textEnter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  // The list is made read-only again, so if it stays read-only afterwards the enter hook cannot
  // have run.
  w->list->setReadOnly(true);
  QApplication::sendEvent(surface, &textEnter);
  EXPECT_FALSE(textEnter.isAccepted());
  EXPECT_TRUE(w->list->isReadOnly());
}

// The destructor, run while the exception unwinds, removes the override cursor it set.
TEST(WaitCursor, RestoredOnEveryPath) {
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  try {
    fw::WaitCursor busy;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    throw std::runtime_error("read failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(YieldPoint, RunsPendingEventsAtMostEveryFewMilliseconds) {
  bool timerRan = false;
  QTimer::singleShot(0, [&] { timerRan = true; });
  // Leaves 40 ms since any earlier yield, so this yield is past its interval and runs the pending
  // timer.
  QTest::qSleep(40);  // past the interval since any earlier yield
  fw::yieldPoint();
  EXPECT_TRUE(timerRan);

  // Right after a yield the next one lets nothing run.
  timerRan = false;
  QTimer::singleShot(0, [&] { timerRan = true; });
  fw::yieldPoint();
  EXPECT_FALSE(timerRan);
  // Waits out the interval again, so the next yield runs the timer the previous one held back.
  QTest::qSleep(40);
  fw::yieldPoint();
  EXPECT_TRUE(timerRan);
}

}  // namespace
