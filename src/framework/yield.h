#pragma once
// Long loops on the user-interface thread: the yield point and the wait cursor.
#include <QtGlobal>

namespace fw {

// Lets pending events (painting, timers) run, never user input, so a loop
// can never be re-entered by a click; does nothing when the last yield was
// less than a few milliseconds ago.
void yieldPoint();
// True while a yield point is letting events run: work that would change the
// loaded list (a document handed over by the desktop) must wait until the
// loop that yielded has ended.
bool insideYieldPoint();

// The wait cursor over the whole application while the guard lives.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace fw
