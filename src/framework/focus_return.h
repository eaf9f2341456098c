#pragma once
// Where the keyboard goes when a modal window the program opened closes: back
// to the window the user was in, with its focus. Left to the platform, the
// window underneath may look active and still take no key until clicked.
#include <QPointer>
#include <QWidget>

namespace fw {

class FocusReturn {
 public:
  // Notes the window the user is in (the active one, or else the frontmost
  // open window of ours) and its focus widget, before `opening` comes over it.
  void remember(const QWidget* opening = nullptr);
  // Makes the noted window active again and gives the focus back to the
  // noted control when the window has lost its own meanwhile. Nothing when
  // that window has gone or another window has come to the front since.
  // `leaving` is the modal window that closes.
  void restore(const QWidget* leaving = nullptr);
  bool isSet() const { return !m_window.isNull(); }

 private:
  QPointer<QWidget> m_window;
  QPointer<QWidget> m_focus;
};

}  // namespace fw
