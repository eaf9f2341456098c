#pragma once
// The progress window over the load of a list, from the first byte read to
// the list in place, with its Cancel button heard meanwhile.
#include <QPointer>
#include <QtGlobal>

#include "framework/files.h"

class WindowProgesBar;

namespace Module1 {

// Thrown from a yield point of a load the user cancelled; the load that
// opened the LoadProgress catches it and keeps the list it had.
struct LoadCancelled {};

class LoadProgress {
 public:
  // Opens no window yet: a file refused before it is read shows none.
  LoadProgress() : m_outer(s_current) { s_current = this; }
  // Closes the window it opened.
  ~LoadProgress();
  LoadProgress(const LoadProgress&) = delete;
  LoadProgress& operator=(const LoadProgress&) = delete;

  // Opens the window (the bar at 0, "Loading...") unless it is open, and
  // lets it paint.
  void show();
  // A ReadWatch that refuses files above maxBytes and shows the bytes read
  // on the bar, stopping the read when the user cancels.
  fw::ReadWatch watch(qint64 maxBytes);
  // Lets events run, input to the window included; false once the user
  // cancelled (or closed the window).
  bool goOn(bool now = false);
  // Closes the window it opened (before a message about the load, say).
  void close();
  // The list is about to be put in place: from now on it cannot be stopped.
  void lastStep();

  // The load under way, for the reader's yield point; nullptr when none.
  static LoadProgress* current() { return s_current; }

 private:
  QPointer<WindowProgesBar> m_window;
  bool m_opened = false;
  bool m_shown = false;
  bool m_cancelled = false;
  LoadProgress* m_outer;

  static inline LoadProgress* s_current = nullptr;
};

}  // namespace Module1
