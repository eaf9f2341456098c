#include "framework/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <tuple>

#include "framework/application.h"
#include "framework/events.h"
#include "framework/menu.h"

namespace fw {

namespace {

// Open windows, front first.
std::vector<Window*>& windowList() {
  static std::vector<Window*> list;
  return list;
}

void unlist(Window* w) {
  auto& list = windowList();
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

// How far a lock set moves a control's position and stretches its size when
// its window grows by delta along one axis.
int positionShift(Locks locks, Lock nearEdge, Lock farEdge, int delta) {
  return ((locks & farEdge) && !(locks & nearEdge)) ? delta : 0;
}
int sizeShift(Locks locks, Lock nearEdge, Lock farEdge, int delta) {
  return ((locks & farEdge) && (locks & nearEdge)) ? delta : 0;
}

}  // namespace

Window::Window(FrameType frame) : QMainWindow(nullptr), m_frame(frame) {
  m_content = new QWidget(this);
  m_content->setObjectName(QStringLiteral("content"));
  setCentralWidget(m_content);
  m_content->installEventFilter(this);
  if (frame == FrameType::MovableModal) {
    setWindowFlags(Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
  }
  windowList().insert(windowList().begin(), this);
}

Window::~Window() {
  m_closed = true;
  // The controls go after this: the frame lets go of them first, and hears
  // of no focus change while they go.
  disconnect(qApp, nullptr, this, nullptr);
  if (m_focusFrame) m_focusFrame->setWidget(nullptr);
  unlist(this);
}

// --- Controls ---------------------------------------------------------------

void Window::place(QWidget* control, const QString& name, int left, int top, int width, int height,
                   Locks locks, QWidget* parentControl) {
  QWidget* parent = parentControl ? parentControl : m_content;
  if (control->parentWidget() != parent) control->setParent(parent);
  control->setObjectName(name);
  QPoint origin(0, 0);
  if (parent != m_content) origin = parent->mapTo(m_content, QPoint(0, 0));
  control->setGeometry(left - origin.x(), top - origin.y(), std::max(0, width),
                       std::max(0, height));
  if (m_content->isVisible() && !control->isHidden()) control->show();
  auto it = std::find_if(m_placed.begin(), m_placed.end(),
                         [&](const Placed& p) { return p.widget == control; });
  if (it == m_placed.end()) it = m_placed.insert(m_placed.end(), Placed{});
  it->widget = control;
  it->locks = locks;
  it->wanted = QRect(left - origin.x(), top - origin.y(), width, height);
  it->lastSet = control->geometry();
}

Locks Window::locks(const QWidget* control) const {
  for (const Placed& p : m_placed)
    if (p.widget == control) return p.locks;
  return LockLeft | LockTop;
}

void Window::onOpen(QWidget* control, std::function<void()> handler) {
  m_openHandlers.emplace_back(control, std::move(handler));
}

void Window::applyLocks(QSize oldSize, QSize newSize) {
  const int dx = newSize.width() - oldSize.width();
  const int dy = newSize.height() - oldSize.height();
  if (dx == 0 && dy == 0) return;
  auto shiftOf = [&](const QWidget* w) {
    for (const Placed& p : m_placed)
      if (p.widget == w)
        return QPoint(positionShift(p.locks, LockLeft, LockRight, dx),
                      positionShift(p.locks, LockTop, LockBottom, dy));
    return QPoint(0, 0);
  };
  for (Placed& p : m_placed) {
    QWidget* w = p.widget;
    if (!w) continue;
    // Moved or resized by code since: the locks work from its new place.
    if (w->geometry() != p.lastSet) p.wanted = w->geometry();
    // A child moves with its parent already; it moves by the difference.
    const QPoint shift = shiftOf(w) - shiftOf(w->parentWidget());
    p.wanted.translate(shift);
    p.wanted.setWidth(p.wanted.width() + sizeShift(p.locks, LockLeft, LockRight, dx));
    p.wanted.setHeight(p.wanted.height() + sizeShift(p.locks, LockTop, LockBottom, dy));
    w->setGeometry(p.wanted.x(), p.wanted.y(), std::max(0, p.wanted.width()),
                   std::max(0, p.wanted.height()));
    p.lastSet = w->geometry();
  }
}

// --- Settings ---------------------------------------------------------------

void Window::setContentSize(int width, int height) {
  const QSize size(std::max(0, width), std::max(0, height));
  const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
  if (!m_layoutReady) {
    // While the controls are built, the content is exactly the design size.
    m_content->resize(size);
    m_layoutSize = size;
  }
  if (m_fixed) m_content->setFixedSize(size);
  resize(size.width(), size.height() + menuHeight);
}

QSize Window::contentSize() const { return m_content->size(); }

void Window::setMinimumContentSize(int width, int height) {
  m_content->setMinimumSize(std::max(0, width), std::max(0, height));
}

void Window::setMaximumContentSize(int width, int height) {
  m_content->setMaximumSize(std::clamp(width, 0, QWIDGETSIZE_MAX),
                            std::clamp(height, 0, QWIDGETSIZE_MAX));
}

void Window::setResizable(bool resizable) {
  const bool wasFixed = m_fixed;
  m_fixed = !resizable;
  // The window manager sizes the window itself, menu bar included: a fixed
  // content alone leaves it free to grow around the content. The layout
  // keeps the window at the content's size plus the menu bar's height.
  layout()->setSizeConstraint(resizable ? QLayout::SetDefaultConstraint : QLayout::SetFixedSize);
  if (resizable) {
    m_content->setMinimumSize(0, 0);
    m_content->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (wasFixed) {  // the bounds the fixed layout set on the window
      setMinimumSize(0, 0);
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
  } else {
    m_content->setFixedSize(m_layoutSize.isValid() ? m_layoutSize : m_content->size());
  }
}

void Window::setTitleBarButtons(bool close, bool minimize, bool maximize) {
  Qt::WindowFlags flags = (m_frame == FrameType::MovableModal ? Qt::Dialog : Qt::Window) |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (close) flags |= Qt::WindowCloseButtonHint;
  if (minimize) flags |= Qt::WindowMinimizeButtonHint;
  if (maximize) flags |= Qt::WindowMaximizeButtonHint;
  const bool visible = isVisible();
  setWindowFlags(flags);
  if (visible) show();
}

void Window::useMenuBar(MenuBar* bar) {
  m_menuBar = bar;
  m_menuBarChosen = true;
  if (m_layoutReady && bar && m_frame == FrameType::Document) {
    const QSize content = m_content->size();
    setMenuBar(bar->createMenuBar(this));
    setContentSize(content.width(), content.height());
  }
}

// --- Title, mark, cursor ------------------------------------------------------

void Window::setTitle(const QString& title) {
  m_title = title;
  // "[*]" is where Qt draws the unsaved-changes mark; a literal one is doubled.
  QString shown = title;
  shown.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
  setWindowTitle(shown + QLatin1String("[*]"));
}

void Window::setModifiedMark(bool modified) { setWindowModified(modified); }

void Window::setMouseCursor(const QCursor& cursor) { setCursor(cursor); }

// --- Build, show, close --------------------------------------------------------

void Window::build() {
  layOut();
  if (m_frame == FrameType::Document) {
    if (!m_menuBarChosen && Application::current()) m_menuBar = Application::current()->menuBar();
    if (m_menuBar) {
      const QSize content = m_layoutSize.isValid() ? m_layoutSize : m_content->size();
      setMenuBar(m_menuBar->createMenuBar(this));
      setContentSize(content.width(), content.height());
    }
  }
  if (m_title.isNull()) setTitle(windowTitle());
  createControls();
  m_focusFrame = new QFocusFrame(m_content);
  m_focusFrame->setObjectName(QStringLiteral("focusFrame"));
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    m_focusFrame->setWidget(now && m_content->isAncestorOf(now) ? now : nullptr);
  });
  m_layoutSize = m_content->size();
  m_layoutReady = true;
  bindEvents();
  for (auto& [control, handler] : m_openHandlers) {
    if (m_closed) return;
    if (control) guarded(handler);
  }
  if (m_closed) return;
  guarded([this] { opened(); });
  if (m_closed) return;
  // A window that placed itself when it opened (where the user left it)
  // stays there.
  if (!testAttribute(Qt::WA_Moved)) placeOverHome();
  showWindow();
}

void Window::placeOverHome() {
  auto usable = [this](const Window* w) {
    return w && w != this && !w->m_closed && w->isVisible() && !w->isMinimized();
  };
  const Window* over = s_home;
  if (!usable(over)) over = frontWindow();
  if (usable(over)) {
    centreOn(this, over);
    return;
  }
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  // Not shown yet: the frame is the platform's to add, so the window itself
  // is centred and kept inside.
  QRect frame(QPoint(), size());
  frame.moveCenter(available.center());
  frame.moveLeft(
      std::max(available.left(), std::min(frame.left(), available.right() - frame.width() + 1)));
  frame.moveTop(
      std::max(available.top(), std::min(frame.top(), available.bottom() - frame.height() + 1)));
  move(frame.topLeft());
}

void Window::bringToFrontOfList() {
  if (m_closed) return;
  unlist(this);
  windowList().insert(windowList().begin(), this);
}

void Window::showWindow() {
  if (m_closed) return;
  if (!isVisible()) {
    if (m_frame == FrameType::MovableModal) m_focusReturn.remember(this);
    show();
  }
  raise();
  activateWindow();
  bringToFrontOfList();
}

bool Window::closeWindow(bool appQuitting) {
  if (m_closed) return true;
  const bool refuse = guardedOr(true, [&] { return refusesClose(appQuitting); });
  // A closeWindow requested from inside refusesClose has closed it already.
  if (m_closed) return true;
  if (refuse) return false;
  finishClose();
  return true;
}

void Window::finishClose() {
  m_closed = true;
  guarded([this] { closing(); });
  forgetInstance();
  unlist(this);
  if (!m_inCloseEvent) {
    QWidget::close();
    m_focusReturn.restore(this);
  } else if (m_focusReturn.isSet()) {
    // Closed by its close box: the window hides once the close event is over.
    QTimer::singleShot(0, qApp, [back = m_focusReturn, self = QPointer<Window>(this)]() mutable {
      back.restore(self);
    });
  }
  deleteLater();
}

void Window::updateNow() { repaint(); }

// --- Default button -------------------------------------------------------------

void Window::setDefaultButton(QPushButton* button) {
  if (m_defaultButton && m_defaultButton != button) m_defaultButton->setDefault(false);
  m_defaultButton = button;
  if (button) button->setDefault(true);
}

void Window::clearDefaultButton(QPushButton* button) {
  if (button && m_defaultButton == button) setDefaultButton(nullptr);
}

// --- Keyboard focus ----------------------------------------------------------------

void Window::orderTabsByPlace() {
  struct Stop {
    QWidget* widget;
    QRect at;
  };
  std::vector<Stop> stops;
  for (const Placed& p : m_placed) {
    QWidget* w = p.widget;
    if (!w || !(w->focusPolicy() & Qt::TabFocus)) continue;
    stops.push_back({w, QRect(w->mapTo(m_content, QPoint()), w->size())});
  }
  // Reading order: rows from top to bottom, each from left to right. A
  // control whose middle lies within the height of a row's first control
  // belongs to that row, so a field a few pixels higher than the button
  // beside it still comes before it.
  std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
    return a.at.center().y() < b.at.center().y();
  });
  for (size_t rowStart = 0; rowStart < stops.size();) {
    size_t rowEnd = rowStart + 1;
    while (rowEnd < stops.size() && stops[rowEnd].at.center().y() <= stops[rowStart].at.bottom())
      ++rowEnd;
    std::stable_sort(stops.begin() + rowStart, stops.begin() + rowEnd,
                     [](const Stop& a, const Stop& b) { return a.at.left() < b.at.left(); });
    rowStart = rowEnd;
  }
  for (size_t i = 1; i < stops.size(); ++i)
    QWidget::setTabOrder(stops[i - 1].widget, stops[i].widget);
}

// --- All windows -------------------------------------------------------------------

QList<Window*> Window::openWindows() {
  QList<Window*> result;
  for (Window* w : windowList())
    if (!w->m_closed) result.append(w);
  return result;
}

Window* Window::frontWindow() {
  if (auto* active = qobject_cast<Window*>(QApplication::activeWindow()))
    if (!active->m_closed) return active;
  for (Window* w : windowList())
    if (!w->m_closed) return w;
  return nullptr;
}

Window* Window::of(const QWidget* widget) {
  return widget ? qobject_cast<Window*>(widget->window()) : nullptr;
}

// --- Qt events -------------------------------------------------------------------

void Window::closeEvent(QCloseEvent* event) {
  if (m_closed) {
    event->accept();
    return;
  }
  // The close box: the same road as closeWindow().
  m_inCloseEvent = true;
  const bool closed = closeWindow(false);
  m_inCloseEvent = false;
  if (closed)
    event->accept();
  else
    event->ignore();
}

void Window::keyPressEvent(QKeyEvent* event) {
  const bool plainKey = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  auto press = [event](QPushButton* button) {
    if (!button || !button->isVisible() || !button->isEnabled()) return false;
    event->accept();
    guarded([button] { button->click(); });
    return true;
  };
  if (plainKey && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    if (press(m_defaultButton)) return;
  }
  if (plainKey && event->key() == Qt::Key_F10 && openFirstMenu()) {
    event->accept();
    return;
  }
  if (plainKey && event->key() == Qt::Key_Escape) {
    if (press(m_cancelButton)) return;
    if (m_closedByEscape && !m_closed) {
      event->accept();
      closeWindow();
      return;
    }
  }
  QMainWindow::keyPressEvent(event);
}

bool Window::openFirstMenu() {
  auto* bar = qobject_cast<QMenuBar*>(menuWidget());
  if (!bar || !bar->isVisible()) return false;
  for (QAction* menu : bar->actions()) {
    if (!menu->isVisible() || !menu->isEnabled()) continue;
    bar->setActiveAction(menu);
    return true;
  }
  return false;
}

void Window::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    bringToFrontOfList();
    // The menu bar's titles and items follow the window in front at once,
    // not only when a menu is first opened.
    QTimer::singleShot(0, this, [] { guarded([] { updateMenus(); }); });
  }
  QMainWindow::changeEvent(event);
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_content) {
    if (event->type() == QEvent::Resize && m_layoutReady) {
      const QSize now = static_cast<QResizeEvent*>(event)->size();
      if (now != m_layoutSize) {
        const QSize before = m_layoutSize;
        m_layoutSize = now;
        applyLocks(before, now);
      }
    } else if (event->type() == QEvent::MouseButtonPress && !m_closed) {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      return guardedOr(false, [&] { return backgroundPressed(p.x(), p.y()); });
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void centreOn(QWidget* window, const QWidget* over) {
  // A window not shown yet has no frame: it will get one like `over`'s.
  const QSize decoration = window->isVisible() ? window->frameGeometry().size() - window->size()
                                               : over->frameGeometry().size() - over->size();
  QRect frame(QPoint(), window->size() + decoration);
  frame.moveCenter(over->frameGeometry().center());
  if (const QScreen* screen = over->screen()) {
    const QRect available = screen->availableGeometry();
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
  }
  window->move(frame.topLeft());
}

}  // namespace fw
