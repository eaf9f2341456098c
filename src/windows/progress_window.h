#pragma once
// The progress window of the list reader: a heading, a bar, a line counter
// and a Cancel button. The reader sets the bar and the counter and asks for
// a redraw after each change; the window repaints at most every few dozen
// milliseconds, so a long list does not spend its time painting. Cancel (or
// Escape, or the close box) only asks: the load that runs the window looks
// at cancelRequested() and ends itself, closing the window.
#include <QElapsedTimer>
#include <functional>

#include "framework/window.h"

class QLabel;
class QProgressBar;
class QPushButton;

class ProgressWindow : public fw::Implicit<ProgressWindow> {
  Q_OBJECT

 public:
  ProgressWindow();
  ~ProgressWindow() override;

  // Controls, in creation order (also the tab order).
  QLabel* headingLabel = nullptr;
  QProgressBar* progressBar = nullptr;
  QLabel* lineCountLabel = nullptr;
  QPushButton* cancelButton = nullptr;

  // A redraw request of the reader (with erasing). Repaints now when the
  // last repaint is long enough ago or when `always` is set (the last step
  // is always shown); otherwise the change waits for the next repaint.
  void requestRedraw(bool always = false);

  void setHeadingCaption();
  void setLineCountCaption();
  void cancelClicked();
  void setCancelCaption();

  // The user asked to stop the load (Cancel, Escape or the close box).
  bool cancelRequested() const { return m_cancelRequested; }
  // Whether the load can still be stopped; once it cannot, Cancel is greyed
  // and the close box waits for the end.
  void setCancellable(bool cancellable);

 protected:
  void layOut() override;
  void createControls() override;
  void bindEvents() override;
  void opened() override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Called with the window at every redraw request, before the repaint is
  // decided: tests watch the reader's steps through it.
  friend class ::TestSeams;
  static inline std::function<void(const ProgressWindow&)> s_redrawObserver;

  void createDesignControls();

  QElapsedTimer m_sinceRepaint;
  bool m_cancelRequested = false;
  bool m_cancellable = false;
};
