#pragma once
// Binds the few calls that lower layers make upward (the model shows the
// main window at the end of startUp).

void bindProgramHooks();
