#include "app/program_hooks.h"

#include "mainwindow/window1.h"
#include "model/module1.h"

void bindProgramHooks() {
  Module1::showMainWindowHook = [] { Window1::instance()->Show(); };
}
