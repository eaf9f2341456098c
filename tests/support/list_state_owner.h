#pragma once
// The list state of a test that runs operations or windows without the
// application object, which otherwise owns it. One test runs at a time; the
// helpers of its fixture reach the state of the test running. No window
// outlives the state it was built with: the windows go when the owner is
// made and when it goes.
#include "engine/state/list_state.h"
#include "framework/window.h"
#include "support/test_seams.h"

class ListStateOwner {
 public:
  ListStateOwner() {
    TestSeams::discardAllWindows();
    s_running = &m_listState;
  }
  ~ListStateOwner() {
    TestSeams::discardAllWindows();
    s_running = nullptr;
  }
  ListStateOwner(const ListStateOwner&) = delete;
  ListStateOwner& operator=(const ListStateOwner&) = delete;

  static ListState& state() { return *s_running; }

 private:
  ListState m_listState;
  static inline ListState* s_running = nullptr;
};
