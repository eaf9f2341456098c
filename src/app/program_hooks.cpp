/*
 * Fills program::showMainWindowHook with a call that shows the main window.
 */
#include "app/program_hooks.h"

#include "engine/model/start_up.h"
#include "windows/main_window.h"

void bindProgramHooks() {
  program::showMainWindowHook = [](ListState& state) { MainWindow::instance(state)->Show(); };
}
