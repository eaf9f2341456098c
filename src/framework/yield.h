#pragma once
// Long loops on the user-interface thread: the yield point and the wait cursor.
#include <QtGlobal>

class QWidget;
class TestSeams;

namespace fw {

// Lets pending events (painting, timers) run, never user input, so a loop
// can never be re-entered by a click; does nothing when the last yield was
// less than a few milliseconds ago.
void yieldPoint();
// The yield point of a loop the user may stop from `window` (its Cancel
// button): as yieldPoint, but user input reaches that window; input meant
// for any other window is dropped. `now` lets the events run even when the
// last yield was only a moment ago.
void yieldPointFor(const QWidget* window, bool now = false);
// True while a yield point is letting events run: work that would change the
// loaded list (a document handed over by the desktop) must wait until the
// loop that yielded has ended.
bool insideYieldPoint();

// When the last yield was: a new run starts without one, so its first yield
// point lets events run. Only tests forget it, between tests.
class YieldClock {
  friend class ::TestSeams;
  static void forget();
};

// The wait cursor over the whole application while the guard lives.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace fw
