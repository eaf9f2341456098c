#pragma once
// The window base of the program: one implicit instance per window class,
// controls placed in window coordinates with edge locks, a default button on
// plain windows (Return), a cancel button (Esc), F10 for the menu bar, and
// the window events as virtual hooks.
#include <QCursor>
#include <QFocusFrame>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "framework/controls.h"
#include "framework/focus_return.h"

namespace fw {

class MenuBar;

// 0: document window with the application's menu bar; 1: movable modal
// window (application-modal, shown without waiting, no menu bar).
enum class FrameType { Document = 0, MovableModal = 1 };

class Window : public QMainWindow {
  Q_OBJECT

 public:
  explicit Window(FrameType frame = FrameType::Document);
  ~Window() override;

  // The content area: every control lives in it, window coordinates are its
  // coordinates.
  QWidget* content() const { return m_content; }

  // --- Controls ---------------------------------------------------------
  // Creates a control of class T named name (objectName too) at a place in
  // window coordinates with its edge locks; with a parent control (group
  // box, canvas, rectangle) it becomes that control's child, moved and
  // hidden with it.
  template <class T>
  T* add(const QString& name, int left, int top, int width, int height,
         Locks locks = LockLeft | LockTop, QWidget* parentControl = nullptr) {
    T* control = new T(parentControl ? parentControl : m_content);
    place(control, name, left, top, width, height, locks, parentControl);
    return control;
  }
  // The same for a control created elsewhere.
  void place(QWidget* control, const QString& name, int left, int top, int width, int height,
             Locks locks = LockLeft | LockTop, QWidget* parentControl = nullptr);
  Locks locks(const QWidget* control) const;
  // A control of this window by name; nullptr when there is none.
  template <class T = QWidget>
  T* control(const QString& name) const {
    return m_content->findChild<T*>(name);
  }
  // Registers a control's open handler; the handlers run in the order they
  // were registered, after the events are bound and before opened.
  void onOpen(QWidget* control, std::function<void()> handler);

  // --- Window settings (normally applied in layOut) ----------------------
  void setContentSize(int width, int height);
  QSize contentSize() const;
  void setMinimumContentSize(int width, int height);
  void setMaximumContentSize(int width, int height);
  // A window that is not resizable keeps its content size: neither the user
  // nor the window manager can change the window's size.
  void setResizable(bool resizable);
  void setTitleBarButtons(bool close, bool minimize, bool maximize);
  // A document window shows this menu bar (default: the application's).
  void useMenuBar(MenuBar* bar);

  // --- Title, mark, cursor ----------------------------------------------
  // The plain title, without the unsaved-changes mark.
  QString title() const { return m_title; }
  void setTitle(const QString& title);
  // The unsaved-changes mark (Qt's windowModified), kept apart from the title.
  void setModifiedMark(bool modified);
  // The mouse cursor over the window (controls that set their own keep it).
  void setMouseCursor(const QCursor& cursor);

  // --- Window operations -------------------------------------------------
  // Shows the window and brings it to the front. A movable modal window
  // notes the window it comes over, which gets the keyboard back when it
  // closes.
  void showWindow();
  // Asks refusesClose; when it does not refuse, runs closing and
  // closes the window for good (the next instance() builds a new one).
  // Returns true when the window is closed afterwards. A closeWindow requested
  // from inside refusesClose closes it once; the outer request then
  // finds it closed.
  bool closeWindow(bool appQuitting = false);
  bool isClosed() const { return m_closed; }
  // Repaints at once.
  void updateNow();

  // --- Default button ----------------------------------------------------
  // The push button that Return and Enter press (nullptr: none). Only one
  // button is the default; Qt's default look follows.
  void setDefaultButton(QPushButton* button);
  // Takes the default away from button when it has it.
  void clearDefaultButton(QPushButton* button);
  // The push button that Esc presses (nullptr: none).
  void setCancelButton(QPushButton* button) { m_cancelButton = button; }
  // Esc closes a window without a cancel button as its close box does.
  void setClosedByEscape(bool on) { m_closedByEscape = on; }

  // --- Keyboard focus ----------------------------------------------------
  // Tab moves through the controls that take the focus in reading order:
  // row by row from top to bottom, each row from left to right.
  void orderTabsByPlace();

  // --- Where windows open --------------------------------------------------
  // The program's home window: every other window opens centred on it while
  // it is open, unless the window placed itself when it opened.
  void makeHome() { s_home = this; }
  // Where a window that did not place itself opens: centred on the home
  // window, else on the window in front, else on the screen; wholly on the
  // screen.
  void placeOverHome();

  // --- All windows -------------------------------------------------------
  // Open windows, front first.
  static QList<Window*> openWindows();
  // The active window when it is one of ours, else the frontmost open one.
  static Window* frontWindow();
  // The window a widget belongs to; nullptr for none.
  static Window* of(const QWidget* widget);

 protected:
  // Construction hooks, run by instance() in this order: layOut (window
  // settings), createControls (controls and their design values, no events
  // bound yet), bindEvents (connect signals and hooks); then the controls'
  // open handlers and opened.
  virtual void layOut() {}
  virtual void createControls() {}
  virtual void bindEvents() {}
  // Window events. Every one runs guarded.
  virtual void opened() {}
  // true keeps the window open. appQuitting: the application is quitting.
  virtual bool refusesClose(bool appQuitting) {
    Q_UNUSED(appQuitting);
    return false;
  }
  virtual void closing() {}
  // A press in the window outside the controls' own handling, content coordinates.
  virtual bool backgroundPressed(int x, int y) {
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
  }
  // Part of the menu update cycle while this window is in front.
  virtual void enableMenuItems() {}

  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  template <class W, class Base>
  friend class Implicit;
  friend void updateMenus();
  // Discards the windows between tests, and reads the frame.
  friend class ::TestSeams;

  struct Placed {
    QPointer<QWidget> widget;
    Locks locks = LockLeft | LockTop;
    QRect wanted;   // unclamped geometry in parent coordinates
    QRect lastSet;  // geometry as last set by the lock layout
  };

  void build();
  void applyLocks(QSize oldSize, QSize newSize);
  // F10: opens the first menu of the window's menu bar; false without one.
  bool openFirstMenu();
  void finishClose();
  void bringToFrontOfList();
  // Clears the implicit instance slot that refers to this window.
  virtual void forgetInstance() {}

  FrameType m_frame;
  QWidget* m_content = nullptr;
  QString m_title;
  QPointer<QPushButton> m_defaultButton;
  QPointer<QPushButton> m_cancelButton;
  bool m_closedByEscape = false;
  std::vector<Placed> m_placed;
  std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> m_openHandlers;
  QSize m_layoutSize;  // content size the locks were last applied for
  bool m_layoutReady = false;
  bool m_fixed = false;  // not resizable
  bool m_closed = false;
  bool m_inCloseEvent = false;
  MenuBar* m_menuBar = nullptr;
  bool m_menuBarChosen = false;
  static inline QPointer<Window> s_home;
  // A modal window gives the keyboard back to the window it came over.
  FocusReturn m_focusReturn;
  // Drawn around the control that has the keyboard focus, whatever the
  // style shows of it (a default button looks focused all the time).
  QFocusFrame* m_focusFrame = nullptr;
};

// Moves a window, shown or not yet, so that its frame is centred on the
// frame of `over`, kept inside the screen `over` is on.
void centreOn(QWidget* window, const QWidget* over);

// The implicit instance of a window class W (class W : public fw::Implicit<W>);
// window classes that share one design name it as Base, a class derived
// from Window (class W : public fw::Implicit<W, Base>).
template <class W, class Base = Window>
class Implicit : public Base {
 public:
  using Base::Base;

  // The open instance; builds one when there is none: construct, layOut,
  // createControls, bindEvents, the controls' open handlers, opened, and
  // show it. During the build it already yields the window being built.
  // The arguments go to the constructor when one is built.
  template <class... Args>
  static W* instance(Args&&... args) {
    if (!s_instance) {
      W* window = new W(std::forward<Args>(args)...);
      s_instance = window;
      window->build();
    }
    return static_cast<W*>(s_instance);
  }
  static bool isOpen() { return s_instance != nullptr; }
  // The open instance, or nullptr; never creates one.
  static W* ifOpen() { return static_cast<W*>(s_instance); }
  // Closes the open instance through closeWindow; never creates one. True when no
  // instance is open afterwards.
  static bool closeIfOpen() {
    if (!s_instance) return true;
    return s_instance->closeWindow();
  }

 protected:
  ~Implicit() override {
    if (s_instance == this) s_instance = nullptr;
  }

 private:
  void forgetInstance() override {
    if (s_instance == this) s_instance = nullptr;
  }

  static inline Window* s_instance = nullptr;
};

}  // namespace fw
