/*
 * Implements the yield points of long loops: yieldPoint and yieldPointFor pump the Qt event queue
 * at most once per 15 ms, measured by one shared timer. yieldPointFor installs an application-wide
 * filter that drops user input aimed at any window but the given one, pumps all events, then
 * removes the filter. A depth counter lets insideYieldPoint report that a pump is running.
 * WaitCursor pushes and pops the application's override cursor.
 */
#include "framework/yield.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QWidget>
#include <QWindow>

namespace fw {

namespace {
// Often enough to keep the windows painted, rarely enough that a long list
// does not spend its time repainting.
constexpr qint64 kYieldIntervalMs = 15;
// Counts nested pumps, so a handler that yields again raises it past 1, and insideYieldPoint stays
// true until the outermost pump returns.
int s_yieldDepth = 0;
QElapsedTimer s_sinceLast;

bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

// Lets user input through to one window only, while it is installed.
class InputOnlyTo : public QObject {
 public:
  explicit InputOnlyTo(const QWidget* window) : m_window(window) {}
  bool eventFilter(QObject* receiver, QEvent* event) override {
    // Painting, timers and every other event that is not user input always pass.
    if (!isUserInput(event->type())) return false;
    if (const auto* widget = qobject_cast<const QWidget*>(receiver))
      return widget->window() != m_window;
    if (const auto* window = qobject_cast<const QWindow*>(receiver))
      return window != m_window->windowHandle();
    return true;  // shortcuts and actions belong to no window of their own
  }

 private:
  const QWidget* m_window;
};

void processEvents(QEventLoop::ProcessEventsFlags flags) {
  ++s_yieldDepth;
  QCoreApplication::processEvents(flags);
  --s_yieldDepth;
  // The interval is counted from the end of the pump, so a slow handler does not make the next
  // point due at once.
  s_sinceLast.start();
}

// An invalid timer, never started or invalidated by YieldClock::forget, makes the next point due
// at once.
bool due() { return !s_sinceLast.isValid() || s_sinceLast.elapsed() >= kYieldIntervalMs; }

}  // namespace

void yieldPoint() {
  if (due()) processEvents(QEventLoop::ExcludeUserInputEvents);
}

void yieldPointFor(const QWidget* window, bool now) {
  if (!window) {
    yieldPoint();
    return;
  }
  if (!now && !due()) return;
  // The filter lives on the stack, so it must be removed before this function returns, which the
  // next lines do.
  InputOnlyTo filter(window);
  QCoreApplication::instance()->installEventFilter(&filter);
  processEvents(QEventLoop::AllEvents);
  QCoreApplication::instance()->removeEventFilter(&filter);
}

bool insideYieldPoint() { return s_yieldDepth > 0; }

void YieldClock::forget() { s_sinceLast.invalidate(); }

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace fw
