#include "app/start_program.h"

#include "engine/model/offset_limit.h"
#include "engine/model/start_up.h"
#include "windows/main_window.h"

void startProgram(ListState& state) {
  program::setStartValues(state);
  MainWindow::instance(state)->Show();
  // The tape offset's limit is never 0, even before the first import
  // settings are confirmed: a subtracted offset would otherwise wrap.
  program::setOffsetDayLimit(state);
}
