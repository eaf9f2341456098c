#include "framework/focus_return.h"

#include <QApplication>

#include "framework/window.h"

namespace fw {

namespace {

bool isLive(const QWidget* window) {
  if (!window || !window->isVisible()) return false;
  const auto* ours = qobject_cast<const Window*>(window);
  return !ours || !ours->isClosed();
}

}  // namespace

void FocusReturn::remember(const QWidget* opening) {
  QWidget* window = QApplication::activeWindow();
  // Right after another modal window closed, the platform may not have
  // moved the activation yet: the window in front of ours is the one.
  if (window == opening || !isLive(window)) {
    window = nullptr;
    for (Window* w : Window::openWindows()) {
      if (w != opening && isLive(w)) {
        window = w;
        break;
      }
    }
  }
  m_window = window;
  m_focus = window ? window->focusWidget() : nullptr;
}

void FocusReturn::restore(const QWidget* leaving) {
  QWidget* window = m_window;
  QWidget* focus = m_focus;
  m_window = nullptr;
  m_focus = nullptr;
  if (!isLive(window)) return;
  // A window the program or the user brought to the front meanwhile keeps it.
  QWidget* active = QApplication::activeWindow();
  if (active && active != leaving && active != window && isLive(active)) return;
  window->activateWindow();
  if (!window->focusWidget() && focus && focus->window() == window && focus->isVisible() &&
      focus->isEnabled())
    focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace fw
