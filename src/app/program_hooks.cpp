#include "app/program_hooks.h"

#include "engine/model/module1.h"
#include "windows/main_window.h"

void bindProgramHooks() {
  Module1::showMainWindowHook = [](ListState& state) { Window1::instance(state)->Show(); };
}
