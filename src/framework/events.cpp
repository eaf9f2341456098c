/*
 * Lets program code attach lists of handlers to any widget for mouse, focus and file-drop events,
 * and shows exceptions from handlers in a message box. The first registration on a widget creates
 * a Hooks object as its child. That object filters events on the widget and, for a scroll area, on
 * its viewport, where mouse and drag events arrive. Focus events feed a logical focus flag, so
 * got-focus and lost-focus handlers alternate and do not rerun for window switches or popups.
 * clearFocus and clearFocusIn take focus away and run the lost-focus handlers themselves, because
 * Qt may send no focus-out.
 */
#include "framework/events.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QList>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <new>
#include <vector>

#include "framework/dialogs.h"
#include "framework/window.h"

namespace fw {

// ---------------------------------------------------------------------------
// Handler entry

void reportException(std::exception_ptr error) {
  // A plain sentence; the exception's own text, which may name the cause,
  // goes below it. A type name would tell the user nothing.
  QString text = QStringLiteral("An unexpected error occurred. The last action was not finished.");
  // Stays empty unless the exception carries a text of its own to show.
  QString detail;
  try {
    // Rethrowing lets the catch clauses sort the error by type; NotEnoughMemory is tried before
    // std::bad_alloc so that its own detail is kept.
    std::rethrow_exception(error);
  } catch (const NotEnoughMemory& e) {
    text = QStringLiteral("There was not enough memory to finish the last action.");
    detail = e.detail();
  } catch (const std::bad_alloc&) {
    text = QStringLiteral("There was not enough memory to finish the last action.");
  } catch (const std::exception& e) {
    // what() is converted from the local 8-bit encoding.
    detail = QString::fromLocal8Bit(e.what());
  } catch (...) {
  }
  // Reporting is itself wrapped, so a failing dialog never throws out of reportException.
  try {
    dialogs().messageBox(text, detail);
  } catch (...) {
    // Nothing left to report through; the program goes on.
  }
}

// ---------------------------------------------------------------------------
// Hooks

namespace {

class Hooks : public QObject {
 public:
  // Parented to the widget, so it is deleted along with it.
  explicit Hooks(QWidget* widget) : QObject(widget), m_widget(widget) {
    setObjectName(QStringLiteral("fw_hooks"));
    widget->installEventFilter(this);
    // For a scroll area, mouse and drag events go to the viewport, which becomes the surface.
    // Otherwise the widget is both, and each event passes through onWidget and then onSurface.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
      m_surface = area->viewport();
      m_surface->installEventFilter(this);
    } else {
      m_surface = widget;
    }
  }

  static Hooks* of(QWidget* widget, bool create) {
    // Only direct children are searched. With create false the result is null when none exists,
    // which takeFocusFrom relies on.
    for (QObject* child : widget->children())
      if (auto* h = dynamic_cast<Hooks*>(child)) return h;
    return create ? new Hooks(widget) : nullptr;
  }

  void runLostFocus() {
    // Runs only while logically focused, so clearFocus followed by Qt's own FocusOut runs the
    // handlers once.
    if (!m_logicalFocus) return;
    m_logicalFocus = false;
    for (auto& f : lostFocus) guarded(f);
  }

  bool logicalFocus() const { return m_logicalFocus; }

  std::vector<std::function<void()>> mouseEnter, mouseExit, gotFocus, lostFocus, dragExit;
  std::vector<std::function<bool(int, int)>> mouseDown;
  std::vector<std::function<void(int, int)>> mouseUp;
  std::vector<std::function<bool(const QMimeData*)>> dragEnter;
  std::vector<std::function<bool(int, int, const QMimeData*)>> dragOver;
  std::vector<std::function<void(const QMimeData*)>> drop;
  bool fileDrop = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // onWidget always returns false, so every event also reaches the surface check and then Qt.
    if (watched == m_widget && onWidget(event)) return true;
    if (watched == m_surface && onSurface(event)) return true;
    return false;
  }

 private:
  static bool ignoredReason(Qt::FocusReason reason) {
    // Window switches and menus opening leave the control focused in its window.
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
  }

  bool onWidget(QEvent* event) {
    switch (event->type()) {
      case QEvent::Enter:
        for (auto& f : mouseEnter) guarded(f);
        return false;
      case QEvent::Leave:
        for (auto& f : mouseExit) guarded(f);
        return false;
      case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Already focused means no repeat. A focus-in from a popup is ignored, but one from a
        // window activation still counts when logical focus had been lost.
        if (m_logicalFocus || (ignoredReason(reason) && reason != Qt::ActiveWindowFocusReason))
          return false;
        m_logicalFocus = true;
        for (auto& f : gotFocus) guarded(f);
        return false;
      }
      case QEvent::FocusOut: {
        // A focus-out from a window switch or an opening popup keeps the logical focus.
        if (ignoredReason(static_cast<QFocusEvent*>(event)->reason())) return false;
        runLostFocus();
        return false;
      }
      default:
        return false;
    }
  }

  bool onSurface(QEvent* event) {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        // With no mouse-down handlers the press goes on to the widget untouched.
        if (mouseDown.empty()) return false;
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        bool took = false;
        // took is placed after the call, so every handler runs; the press is swallowed if any of
        // them returns true.
        for (auto& f : mouseDown) took = guardedOr(false, [&] { return f(p.x(), p.y()); }) || took;
        // Remembered so that the matching release and a double-click are swallowed too, and
        // mouse-up handlers see only presses a handler took.
        m_tookPress = took;
        return took;
      }
      case QEvent::MouseButtonRelease: {
        if (!m_tookPress) return false;
        m_tookPress = false;
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        for (auto& f : mouseUp) guarded([&] { f(p.x(), p.y()); });
        return true;
      }
      case QEvent::MouseButtonDblClick:
        return m_tookPress;
      case QEvent::DragEnter: {
        if (!fileDrop) return false;
        auto* e = static_cast<QDragEnterEvent*>(event);
        // A drag with no local file is refused and consumed without asking any handler.
        if (firstDroppedFile(e->mimeData()).isEmpty()) {
          e->ignore();
          return true;
        }
        bool refuse = false;
        // Every handler is asked; a single true refuses the drag.
        for (auto& f : dragEnter)
          refuse = guardedOr(false, [&] { return f(e->mimeData()); }) || refuse;
        if (refuse)
          e->ignore();
        else
          e->acceptProposedAction();
        return true;
      }
      case QEvent::DragMove: {
        if (!fileDrop) return false;
        auto* e = static_cast<QDragMoveEvent*>(event);
        const QPoint p = e->position().toPoint();
        bool refuse = false;
        // The same rule on every move, now with the position.
        for (auto& f : dragOver)
          refuse = guardedOr(false, [&] { return f(p.x(), p.y(), e->mimeData()); }) || refuse;
        if (refuse)
          e->ignore();
        else
          e->acceptProposedAction();
        return true;
      }
      case QEvent::DragLeave:
        // Drag events pass to the widget untouched unless acceptFileDrop was called.
        if (!fileDrop) return false;
        for (auto& f : dragExit) guarded(f);
        return true;
      case QEvent::Drop: {
        if (!fileDrop) return false;
        auto* e = static_cast<QDropEvent*>(event);
        // The drop is accepted before the handlers run.
        e->acceptProposedAction();
        for (auto& f : drop) guarded([&] { f(e->mimeData()); });
        return true;
      }
      default:
        return false;
    }
  }

  QWidget* m_widget;
  QWidget* m_surface;
  bool m_tookPress = false;
  bool m_logicalFocus = false;
};

// Creates the Hooks on first use.
Hooks& hooks(QWidget* w) { return *Hooks::of(w, true); }

}  // namespace

void onMouseEnter(QWidget* w, std::function<void()> f) {
  hooks(w).mouseEnter.push_back(std::move(f));
}
void onMouseExit(QWidget* w, std::function<void()> f) {
  hooks(w).mouseExit.push_back(std::move(f));
}
void onMouseDown(QWidget* w, std::function<bool(int, int)> f) {
  hooks(w).mouseDown.push_back(std::move(f));
}
void onMouseUp(QWidget* w, std::function<void(int, int)> f) {
  hooks(w).mouseUp.push_back(std::move(f));
}
void onGotFocus(QWidget* w, std::function<void()> f) { hooks(w).gotFocus.push_back(std::move(f)); }
void onLostFocus(QWidget* w, std::function<void()> f) {
  hooks(w).lostFocus.push_back(std::move(f));
}

void acceptFileDrop(QWidget* w) {
  hooks(w).fileDrop = true;
  w->setAcceptDrops(true);
  // A scroll area's viewport must accept drops as well, since drag events arrive there.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) area->viewport()->setAcceptDrops(true);
}
void onDragEnter(QWidget* w, std::function<bool(const QMimeData*)> f) {
  hooks(w).dragEnter.push_back(std::move(f));
}
void onDragOver(QWidget* w, std::function<bool(int, int, const QMimeData*)> f) {
  hooks(w).dragOver.push_back(std::move(f));
}
void onDragExit(QWidget* w, std::function<void()> f) { hooks(w).dragExit.push_back(std::move(f)); }
void onDropObject(QWidget* w, std::function<void(const QMimeData*)> f) {
  hooks(w).drop.push_back(std::move(f));
}

QString firstDroppedFile(const QMimeData* data) {
  // Null data or data without URLs gives an empty string.
  if (!data || !data->hasUrls()) return QString();
  // URLs that are not local files are skipped; the first local file wins.
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return QFileInfo(url.toLocalFile()).absoluteFilePath();
  return QString();
}

// ---------------------------------------------------------------------------
// Focus

namespace {

void takeFocusFrom(QWidget* target) {
  if (!target) return;
  // clearFocus may bring Qt's FocusOut, after which runLostFocus below finds logical focus already
  // gone and does nothing.
  target->clearFocus();
  // In a window that is not active Qt sends no focus-out: run the hooks here.
  if (Hooks* h = Hooks::of(target, false)) h->runLostFocus();
}

}  // namespace

void clearFocus() {
  QWidget* target = QApplication::focusWidget();
  if (!target) {
    // When the application has no focus widget, the front window's own focus widget is taken
    // instead.
    if (Window* front = Window::frontWindow()) target = front->focusWidget();
  }
  takeFocusFrom(target);
}

void clearFocusIn(QWidget* window) {
  // A null window is ignored.
  if (window) takeFocusFrom(window->focusWidget());
}

}  // namespace fw
