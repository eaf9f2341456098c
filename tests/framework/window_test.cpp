// The window base: implicit instances, the build order, closeWindow and refusesClose,
// edge locks, the default button on a plain window, title and mark.
#include "framework/window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "framework/controls.h"
#include "framework/events.h"
#include "framework/menu.h"
#include "qt_print.h"
#include "support/test_seams.h"

namespace {

// Every hook and handler of RegistryWindow appends here in call order; SetUp clears it so each
// test compares a full sequence from empty.
QStringList g_log;

// Implicit gives one shared instance per window class, built on the first instance() call. The
// static counter and switch let tests count constructions and make closing refuse.
class RegistryWindow : public fw::Implicit<RegistryWindow> {
 public:
  RegistryWindow() { ++constructed; }
  static inline int constructed = 0;
  static inline bool refuseClose = false;

  QLineEdit* field = nullptr;
  QComboBox* popup = nullptr;

 protected:
  // layOut runs first while the window is built; the size and title set here are the design values
  // a fresh instance starts from after a close.
  void layOut() override {
    setContentSize(300, 200);
    setTitle(QStringLiteral("Design"));
  }
  // Design values are set here, before bindEvents, so filling the popup triggers no popup_Change;
  // the first test's log proves it.
  void createControls() override {
    field = add<QLineEdit>(QStringLiteral("field"), 10, 10, 100, 22);
    field->setText(QStringLiteral("design"));
    popup = add<QComboBox>(QStringLiteral("popup"), 10, 40, 100, 22);
    popup->addItems({QStringLiteral("a"), QStringLiteral("b")});
  }
  void bindEvents() override {
    // Logs the index on every change, including a selectRow to the row already chosen and the -1
    // of a row outside the list.
    connect(popup, &QComboBox::currentIndexChanged, this, fw::handler([this] {
              g_log << QStringLiteral("popup_Change %1").arg(popup->currentIndex());
            }));
    // The open handlers run in the order they were bound, and both run before opened().
    onOpen(field, [] { g_log << QStringLiteral("field_Open"); });
    onOpen(popup, [] { g_log << QStringLiteral("popup_Open"); });
  }
  void opened() override {
    g_log << QStringLiteral("opened");
    // Referring to the window while it is being built yields this one.
    g_log << (instance() == this ? QStringLiteral("same") : QStringLiteral("other"));
  }
  // Returning true keeps the window open; the flag argument is not looked at here.
  bool refusesClose(bool) override {
    g_log << QStringLiteral("refusesClose");
    return refuseClose;
  }
  void closing() override { g_log << QStringLiteral("closing"); }
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    RegistryWindow::constructed = 0;
    RegistryWindow::refuseClose = false;
  }
};

TEST_F(WindowTest, OneInstanceBuiltInOrder) {
  EXPECT_FALSE(RegistryWindow::isOpen());
  RegistryWindow* w = RegistryWindow::instance();
  EXPECT_EQ(RegistryWindow::instance(), w);
  EXPECT_EQ(RegistryWindow::constructed, 1);
  EXPECT_TRUE(RegistryWindow::isOpen());
  // Design values applied before the events were bound ran no handler.
  EXPECT_EQ(g_log, (QStringList{"field_Open", "popup_Open", "opened", "same"}));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->control<QLineEdit>("field"), w->field);
}

TEST_F(WindowTest, CloseIfOpenNeverCreates) {
  // With no instance, closeIfOpen reports success without constructing one or running any hook.
  EXPECT_TRUE(RegistryWindow::closeIfOpen());
  EXPECT_EQ(RegistryWindow::ifOpen(), nullptr);
  EXPECT_EQ(RegistryWindow::constructed, 0);
  EXPECT_TRUE(g_log.isEmpty());
}

TEST_F(WindowTest, RefusedCloseKeepsTheWindowAndItsState) {
  RegistryWindow* w = RegistryWindow::instance();
  w->field->setText("typed");
  g_log.clear();
  RegistryWindow::refuseClose = true;
  // Both closeWindow and closeIfOpen ask refusesClose and report false; the window, its instance
  // and its typed text all stay.
  EXPECT_FALSE(w->closeWindow());
  EXPECT_FALSE(RegistryWindow::closeIfOpen());
  EXPECT_EQ(g_log, (QStringList{"refusesClose", "refusesClose"}));
  EXPECT_EQ(RegistryWindow::instance(), w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->field->text(), "typed");
}

TEST_F(WindowTest, AfterCloseTheNextInstanceStartsFromDesignValues) {
  RegistryWindow* w = RegistryWindow::instance();
  w->field->setText("typed");
  w->setTitle("Changed");
  g_log.clear();
  EXPECT_TRUE(RegistryWindow::closeIfOpen());
  // A close that is allowed runs refusesClose, then closing; the object still exists afterwards
  // and reports isClosed.
  EXPECT_EQ(g_log, (QStringList{"refusesClose", "closing"}));
  EXPECT_FALSE(RegistryWindow::isOpen());
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(w->isClosed());
  // Closing a closed window returns true and logs nothing, so the log stays at two entries.
  EXPECT_TRUE(w->closeWindow());  // closing it again asks nothing
  EXPECT_EQ(g_log.size(), 2);

  RegistryWindow* again = RegistryWindow::instance();
  // The next instance() constructs a new object, so the typed text and the changed title are gone.
  EXPECT_EQ(RegistryWindow::constructed, 2);
  EXPECT_EQ(again->field->text(), "design");
  EXPECT_EQ(again->title(), "Design");
}

TEST_F(WindowTest, CloseBoxGoesThroughRefusesClose) {
  RegistryWindow* w = RegistryWindow::instance();
  RegistryWindow::refuseClose = true;
  // QWidget::close takes the same path through refusesClose, and closing is logged only once
  // across both attempts.
  EXPECT_FALSE(w->close());  // what the close box does
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(RegistryWindow::isOpen());
  RegistryWindow::refuseClose = false;
  EXPECT_TRUE(w->close());
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(RegistryWindow::isOpen());
  EXPECT_EQ(g_log.count("closing"), 1);
}

// A window whose refusesClose closes it itself (as a save-changes prompt's
// Save does) and then lets the outer request go on.
class SelfClosingWindow : public fw::Implicit<SelfClosingWindow> {
 public:
  // These counters are reset for each loop pass, except closedInside, which the first refusesClose
  // call sets again each time.
  static inline int refusesCloseCalls = 0;
  static inline int closeCalls = 0;
  static inline bool closedInside = false;

 protected:
  // The first call closes the window from inside. That inner closeWindow calls refusesClose a
  // second time and completes the close. The outer request then finds the window closed and does
  // not run closing() again, so the counts are 2 and 1.
  bool refusesClose(bool) override {
    if (++refusesCloseCalls == 1) closedInside = closeWindow();
    return false;
  }
  void closing() override { ++closeCalls; }
};

TEST_F(WindowTest, CloseFromInsideRefusesCloseClosesOnce) {
  // Both the close box and closeWindow must survive the re-entrant close.
  for (bool closeBox : {false, true}) {
    SelfClosingWindow::refusesCloseCalls = 0;
    SelfClosingWindow::closeCalls = 0;
    SelfClosingWindow* w = SelfClosingWindow::instance();
    EXPECT_TRUE(closeBox ? w->close() : w->closeWindow());
    EXPECT_TRUE(SelfClosingWindow::closedInside);
    EXPECT_EQ(SelfClosingWindow::refusesCloseCalls, 2);
    EXPECT_EQ(SelfClosingWindow::closeCalls, 1);
    EXPECT_FALSE(SelfClosingWindow::isOpen());
    EXPECT_FALSE(w->isVisible());
  }
}

// Controls with every lock combination, children of a group box, and a
// control that code moves before the resize.
class LockWindow : public fw::Implicit<LockWindow> {
 public:
  // Each control is created in createControls; the pointers are set once the instance has been
  // built.
  QWidget *lt, *rb, *stretch, *r, *none, *box, *inBoxL, *inBoxR, *moved;

 protected:
  void layOut() override {
    setContentSize(400, 300);
    // Design size 400 x 300 with a floor of 300 x 200, which the shrink test runs into.
    setMinimumContentSize(300, 200);
  }
  void createControls() override {
    using namespace fw;
    lt = add<QPushButton>("lt", 10, 10, 50, 20, LockLeft | LockTop);
    rb = add<QPushButton>("rb", 340, 270, 50, 20, LockRight | LockBottom);
    stretch =
        add<QLineEdit>("stretch", 10, 40, 380, 200, LockLeft | LockTop | LockRight | LockBottom);
    // Placed right of and above the window; locked to the top and right edges, it keeps that
    // distance and stays off-screen at every size.
    r = add<QPushButton>("r", 420, -40, 50, 20, LockTop | LockRight);  // outside the window
    none = add<QPushButton>("none", 100, 100, 50, 20, LockNone);
    box = add<QGroupBox>("box", 20, 250, 300, 40, LockLeft | LockRight | LockBottom);
    // The last argument is the parent box; coordinates are still given in window coordinates.
    inBoxL = add<QPushButton>("inBoxL", 30, 260, 40, 20, LockLeft | LockTop, box);
    inBoxR = add<QPushButton>("inBoxR", 270, 260, 40, 20, LockRight | LockBottom, box);
    // Locked to the right edge only, so its distance to that edge is kept from wherever code has
    // moved it.
    moved = add<QPushButton>("moved", 10, 60, 40, 20, LockRight | LockTop);
  }
};

TEST_F(WindowTest, EdgeLocksFollowTheResize) {
  LockWindow* w = LockWindow::instance();
  ASSERT_EQ(w->contentSize(), QSize(400, 300));
  // Children are given in window coordinates and stored relative to the box.
  EXPECT_EQ(w->inBoxL->pos(), QPoint(10, 10));
  EXPECT_EQ(fw::place(w->inBoxL), QRect(30, 260, 40, 20));
  w->moved->move(200, w->moved->y());  // code moves it; its lock works from there

  // Growing by 100 x 50 gives the following. rb moves to 340 + 100 = 440 and 270 + 50 = 320.
  // stretch grows to 480 x 250. box moves to top 300 and widens to 400 while keeping its height of
  // 40. moved goes from 200 to 300.
  w->resize(w->size() + QSize(100, 50));
  ASSERT_EQ(w->contentSize(), QSize(500, 350));
  EXPECT_EQ(fw::place(w->lt), QRect(10, 10, 50, 20));
  EXPECT_EQ(fw::place(w->rb), QRect(440, 320, 50, 20));
  EXPECT_EQ(fw::place(w->stretch), QRect(10, 40, 480, 250));
  EXPECT_EQ(fw::place(w->r), QRect(520, -40, 50, 20));
  EXPECT_EQ(fw::place(w->none), QRect(100, 100, 50, 20));
  EXPECT_EQ(fw::place(w->box), QRect(20, 300, 400, 40));
  // Locks keep a child's distance to the window's edges, not its box's.
  EXPECT_EQ(fw::place(w->inBoxL), QRect(30, 260, 40, 20));
  // inBoxR follows the window's right and bottom edges: 270 + 100 = 370 and 260 + 50 = 310,
  // although its box only widened.
  EXPECT_EQ(fw::place(w->inBoxR), QRect(370, 310, 40, 20));
  EXPECT_EQ(fw::place(w->moved), QRect(300, 60, 40, 20));

  // Back to the design size: everything where it was.
  w->resize(w->size() - QSize(100, 50));
  EXPECT_EQ(fw::place(w->stretch), QRect(10, 40, 380, 200));
  EXPECT_EQ(fw::place(w->inBoxR), QRect(270, 260, 40, 20));
  EXPECT_EQ(fw::place(w->moved), QRect(200, 60, 40, 20));
}

TEST_F(WindowTest, MinimumContentSizeHoldsAndAShrunkControlComesBack) {
  LockWindow* w = LockWindow::instance();
  fw::setHeight(w->stretch, 30);
  // The shrink of 300 x 300 stops at the 300 x 200 minimum, which is an actual shrink of 100 x
  // 100.
  w->resize(w->size() - QSize(300, 300));
  EXPECT_EQ(w->contentSize(), QSize(300, 200));
  // A height of 30 − 100 = −70 is shown as 0.
  EXPECT_EQ(fw::place(w->stretch).height(), 0);  // would be -70
  w->resize(w->size() + QSize(100, 100));
  // Growing by 100 x 100 restores 380 x 30, so the lock arithmetic kept the unclamped height
  // rather than the 0 on screen.
  EXPECT_EQ(fw::place(w->stretch).size(), QSize(380, 30));
}

TEST_F(WindowTest, ChildrenHideAndMoveWithTheirParent) {
  LockWindow* w = LockWindow::instance();
  w->box->hide();
  EXPECT_FALSE(w->inBoxL->isVisible());
  w->box->show();
  // The box moves from 250 to 198, and each child moves with it, from 260 to 208.
  fw::setTop(w->box, fw::top(w->box) - 52);
  EXPECT_EQ(fw::place(w->inBoxL), QRect(30, 208, 40, 20));
  EXPECT_EQ(fw::place(w->inBoxR), QRect(270, 208, 40, 20));
}

class DefaultButtonWindow : public fw::Implicit<DefaultButtonWindow> {
 public:
  QLineEdit* field = nullptr;
  QPushButton *first = nullptr, *second = nullptr;
  QStringList pressed;

 protected:
  void layOut() override { setContentSize(300, 100); }
  void createControls() override {
    field = add<QLineEdit>("field", 10, 10, 100, 22);
    first = add<QPushButton>("first", 10, 40, 80, 20);
    // Off-screen right and above the window, yet it can still be made the default button and
    // pressed by key.
    second = add<QPushButton>("second", 400, -40, 80, 20, fw::LockTop | fw::LockRight);
    setDefaultButton(first);
  }
  void bindEvents() override {
    connect(first, &QPushButton::clicked, this, [this] { pressed << "first"; });
    connect(second, &QPushButton::clicked, this, [this] {
      pressed << "second";
      // Pressing second hands the default back to first, which is why the later Return reaches
      // first again.
      setDefaultButton(first);
    });
  }
};

TEST_F(WindowTest, ReturnAndEnterPressTheDefaultButtonOfAPlainWindow) {
  DefaultButtonWindow* w = DefaultButtonWindow::instance();
  // Key clicks need the active window; the wait fails the test if activation never happens.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  w->field->setFocus();
  QTest::keyClick(w->field, Qt::Key_Return);
  EXPECT_EQ(w->pressed, QStringList{"first"});
  EXPECT_TRUE(w->first->isDefault());

  // One default at a time; an off-screen button works as well.
  w->setDefaultButton(w->second);
  EXPECT_FALSE(w->first->isDefault());
  // Keypad Enter presses second, which makes first the default again; the following Return presses
  // first.
  QTest::keyClick(w->field, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(w->field, Qt::Key_Return);
  EXPECT_EQ(w->pressed, (QStringList{"first", "second", "first"}));

  // Clearing a button that is not the default leaves first in place; clearing first leaves no
  // default, so the Return after it presses nothing.
  w->clearDefaultButton(w->second);  // not the default: nothing changes
  EXPECT_EQ(TestSeams::defaultButton(*w), w->first);
  w->clearDefaultButton(w->first);
  EXPECT_EQ(TestSeams::defaultButton(*w), nullptr);
  QTest::keyClick(w->field, Qt::Key_Return);
  w->setDefaultButton(w->first);
  // A disabled default button ignores both Return and Shift+Return, so only the three earlier
  // presses are recorded.
  w->first->setEnabled(false);
  QTest::keyClick(w->field, Qt::Key_Return);
  QTest::keyClick(w->field, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(w->pressed.size(), 3);
}

TEST_F(WindowTest, PopupRowFromCodeRunsChangeEvenWhenUnchanged) {
  RegistryWindow* w = RegistryWindow::instance();
  g_log.clear();
  // selectRow reports a change even for the row already chosen, and gives -1 for a row past the
  // end.
  fw::selectRow(w->popup, 0);  // already row 0: Qt alone would stay silent
  fw::selectRow(w->popup, 1);
  fw::selectRow(w->popup, 7);  // outside the list: no row
  EXPECT_EQ(g_log, (QStringList{"popup_Change 0", "popup_Change 1", "popup_Change -1"}));
}

TEST_F(WindowTest, TitleAndUnsavedMarkAreKeptApart) {
  RegistryWindow* w = RegistryWindow::instance();
  // The "[*]" in the title is kept as text; the unsaved mark lives only in isWindowModified and
  // never alters title().
  w->setTitle("List [*] 1.stl");
  w->setModifiedMark(true);
  EXPECT_EQ(w->title(), "List [*] 1.stl");
  EXPECT_TRUE(w->isWindowModified());
  EXPECT_TRUE(w->isWindowModified());
  w->setModifiedMark(false);
  EXPECT_EQ(w->title(), "List [*] 1.stl");
}

class ClickWindow : public fw::Implicit<ClickWindow> {
 public:
  QPoint down{-1, -1};
  fw::Canvas* canvas = nullptr;

 protected:
  void layOut() override { setContentSize(200, 200); }
  void createControls() override { canvas = add<fw::Canvas>("canvas", 50, 50, 40, 40); }
  // Receives presses on the window's background in content coordinates.
  bool backgroundPressed(int x, int y) override {
    down = QPoint(x, y);
    return true;
  }
};

TEST_F(WindowTest, MouseDownReachesTheWindowInContentCoordinates) {
  ClickWindow* w = ClickWindow::instance();
  QTest::mouseClick(w->content(), Qt::LeftButton, {}, QPoint(10, 20));
  EXPECT_EQ(w->down, QPoint(10, 20));
  // The canvas sits at 50, 50, so a press at 5, 5 inside it arrives as 55, 55.
  QTest::mouseClick(w->canvas, Qt::LeftButton, {}, QPoint(5, 5));  // a canvas passes it on
  EXPECT_EQ(w->down, QPoint(55, 55));
}

class ModalWindow : public fw::Implicit<ModalWindow> {
 public:
  ModalWindow() : fw::Implicit<ModalWindow>(fw::FrameType::MovableModal) {}
};

TEST_F(WindowTest, MovableModalIsApplicationModalWithoutMenuBarAndDoesNotWait) {
  // instance() returns without running a modal loop; the window is still application modal, gets
  // no menu bar and comes to the front.
  ModalWindow* w = ModalWindow::instance();  // returns at once
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(w->menuWidget(), nullptr);
  EXPECT_EQ(fw::Window::frontWindow(), w);
}

class OneMenuBar : public fw::MenuBar {
 public:
  // A File menu holding only Quit, enough to give a document window a menu bar.
  OneMenuBar() {
    append(new fw::MenuItem(QStringLiteral("FileMenu"), QStringLiteral("&File")))
        ->append(new fw::MenuItem(QStringLiteral("FileQuit"), QStringLiteral("Quit")));
  }
};

// A window of 480 x 480 whose field fills it, as the help window is built.
class SizedWindow : public fw::Implicit<SizedWindow> {
 public:
  SizedWindow(fw::FrameType frame, fw::MenuBar* bar, bool resizable)
      : fw::Implicit<SizedWindow>(frame), m_bar(bar), m_resizable(resizable) {}
  QLineEdit* field = nullptr;

 protected:
  // The menu bar is installed before the sizes are set, so the 480 x 480 applies to the content
  // below the bar.
  void layOut() override {
    if (m_bar) useMenuBar(m_bar);
    setContentSize(480, 480);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setResizable(m_resizable);
  }
  void createControls() override {
    field = add<QLineEdit>(QStringLiteral("field"), 20, 14, 440, 446,
                           fw::LockLeft | fw::LockTop | fw::LockRight | fw::LockBottom);
  }

 private:
  fw::MenuBar* m_bar;
  bool m_resizable;
};

TEST_F(WindowTest, AWindowThatIsNotResizableKeepsItsSizeMenuBarIncluded) {
  // Created once and never deleted, so the bar stays valid while each window in the loop is closed
  // and deleted.
  static OneMenuBar* bar = new OneMenuBar;  // outlives the windows
  const struct {
    const char* name;
    fw::FrameType frame;
    fw::MenuBar* bar;
    bool resizable;
  } rows[] = {
      {"document window with a menu bar", fw::FrameType::Document, bar, false},
      {"document window without one", fw::FrameType::Document, nullptr, false},
      {"movable modal window", fw::FrameType::MovableModal, nullptr, false},
      {"resizable document window", fw::FrameType::Document, bar, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SizedWindow* w = SizedWindow::instance(row.frame, row.bar, row.resizable);
    const int menuHeight = w->menuWidget() ? w->menuWidget()->height() : 0;
    // Only a document window with a bar shows one; the movable modal window has none.
    ASSERT_EQ(menuHeight > 0, row.bar != nullptr && row.frame == fw::FrameType::Document);
    // The window's outer height adds the menu bar's height to the 480 of content.
    EXPECT_EQ(w->size(), QSize(480, 480 + menuHeight));
    EXPECT_EQ(w->contentSize(), QSize(480, 480));
    // What the window manager is told: the window's own bounds.
    if (row.resizable) {
      EXPECT_NE(w->maximumSize(), w->size());
    } else {
      // A window that is not resizable reports its own size as both its minimum and maximum.
      EXPECT_EQ(w->minimumSize(), w->size());
      EXPECT_EQ(w->maximumSize(), w->size());
    }
    // A drag on the window's corner.
    w->resize(w->size() + QSize(200, 200));
    // The posted events are delivered before the sizes are checked; a window that is not resizable
    // stays at its size.
    QCoreApplication::sendPostedEvents();
    const QSize grown = row.resizable ? QSize(200, 200) : QSize(0, 0);
    EXPECT_EQ(w->size(), QSize(480, 480 + menuHeight) + grown);
    EXPECT_EQ(w->contentSize(), QSize(480, 480) + grown);
    EXPECT_EQ(w->field->size(), QSize(440, 446) + grown);
    ASSERT_TRUE(w->closeWindow());
    // Deleting the closed window before the next row lets instance() build a new one with that
    // row's frame, bar and resize setting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
