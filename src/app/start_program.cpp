#include "app/start_program.h"

#include "engine/state/offset_limit.h"
#include "engine/state/start_values.h"
#include "windows/main_window.h"

void startProgram(ListState& state) {
  liststate::setStartValues(state);
  MainWindow::instance(state)->showWindow();
  // The tape offset's limit is never 0, even before the first import
  // settings are confirmed: a subtracted offset would otherwise wrap.
  liststate::setOffsetDayLimit(state);
}
