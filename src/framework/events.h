#pragma once
// Handler entry and the control events Qt delivers as virtual functions
// (mouse, focus, drag and drop), offered as hooks so a window can bind
// them to its own methods without subclassing every control.
#include <QString>
#include <exception>
#include <functional>
#include <new>
#include <utility>

class QMimeData;
class QWidget;

namespace fw {

// Memory that cannot be had, with what the user may want to know below the
// message (what would have taken it, how much): reported as any memory that
// ran short, with the detail.
class NotEnoughMemory : public std::bad_alloc {
 public:
  explicit NotEnoughMemory(QString detail) : m_detail(std::move(detail)) {}
  const char* what() const noexcept override { return "not enough memory"; }
  const QString& detail() const noexcept { return m_detail; }

 private:
  QString m_detail;
};

// Reports an exception that reached a handler entry: a message box through
// the dialog service; the program keeps running.
void reportException(std::exception_ptr error);

// Runs f; an exception never leaves (it is reported instead).
template <class F>
void guarded(F&& f) noexcept {
  try {
    std::forward<F>(f)();
  } catch (...) {
    reportException(std::current_exception());
  }
}

// Runs f and returns its result, or fallback when it threw (reported).
template <class R, class F>
R guardedOr(R fallback, F&& f) noexcept {
  try {
    return std::forward<F>(f)();
  } catch (...) {
    reportException(std::current_exception());
    return fallback;
  }
}

// A slot for connect(): runs f guarded, ignoring the signal's arguments.
//   connect(importButton, &QPushButton::clicked, this, fw::handler([this] { importClicked(); }));
template <class F>
auto handler(F f) {
  return [f = std::move(f)]() mutable { guarded(f); };
}

// Hooks. Each is bound to the widget (and lives as long as it), runs guarded,
// and one widget may carry several. For a scroll area (QPlainTextEdit) the
// mouse and drag hooks sit on its viewport.
void onMouseEnter(QWidget* w, std::function<void()> f);
void onMouseExit(QWidget* w, std::function<void()> f);
// A press on the widget, x and y in its own coordinates. true takes the
// press (the widget then gets its onMouseUp hook on release and nothing else
// sees the press); false lets the widget and its window handle it as usual.
void onMouseDown(QWidget* w, std::function<bool(int x, int y)> f);
// The release after a press that the onMouseDown hook took.
void onMouseUp(QWidget* w, std::function<void(int x, int y)> f);
// Focus gained and lost within the window. Switching windows and opening a
// menu do not count; fw::clearFocus() does.
void onGotFocus(QWidget* w, std::function<void()> f);
void onLostFocus(QWidget* w, std::function<void()> f);

// Drag and drop of files. Declaring the widget a drop target makes it accept
// drags that carry local files; the hooks then own every drag event of the
// widget (a text field does not insert the dropped data itself).
void acceptFileDrop(QWidget* w);
void onDragEnter(QWidget* w, std::function<bool(const QMimeData* data)> f);  // true refuses
void onDragOver(QWidget* w,
                std::function<bool(int x, int y, const QMimeData* data)> f);  // true refuses
void onDragExit(QWidget* w, std::function<void()> f);
void onDropObject(QWidget* w, std::function<void(const QMimeData* data)> f);
// The first local file a drag carries, as an absolute path; empty when none.
QString firstDroppedFile(const QMimeData* data);

// Takes the keyboard focus from the focused control of the front window and
// runs its onLostFocus hooks before returning.
void clearFocus();
// The same within one window, in front or not: a control keeps the focus of
// its window while another window is in front.
void clearFocusIn(QWidget* window);

}  // namespace fw
