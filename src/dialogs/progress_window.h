#pragma once
// The progress window of the list reader: a heading, a bar and a line
// counter. The reader sets the bar and the counter and asks for a redraw
// after each change; the window repaints at most every few dozen
// milliseconds, so a long list does not spend its time painting.
#include <QElapsedTimer>
#include <functional>

#include "framework/window.h"

class QLabel;
class QProgressBar;

class WindowProgesBar : public fw::Implicit<WindowProgesBar> {
  Q_OBJECT

 public:
  WindowProgesBar();
  ~WindowProgesBar() override;

  // Controls, in creation order (also the tab order).
  QLabel* StaticText1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QLabel* StaticText2 = nullptr;

  // A redraw request of the reader (with erasing). Repaints now when the
  // last repaint is long enough ago or when `always` is set (the last step
  // is always shown); otherwise the change waits for the next repaint.
  void requestRedraw(bool always = false);

  // Called with the window at every redraw request, before the repaint is
  // decided (tests watch the reader's steps through it).
  static inline std::function<void(const WindowProgesBar&)> redrawObserver;

  void StaticText1_Open();
  void StaticText2_Open();

 protected:
  void Layout() override;
  void CreateControls() override;
  void Event_Open() override;

 private:
  void _CreateControls0();

  QElapsedTimer m_sinceRepaint;
};
