#pragma once
// The program's road through its real windows (offscreen unless the caller
// chose another platform): the list file picked in the open dialog (the
// scripted dialogs answer it), read into the main window, Convert clicked,
// the result window showing the new list, and Save As saving it.
#include <QString>
#include <memory>

#include "support/scripted_dialogs.h"

class App;
struct ListState;

namespace bench {

// Before the QApplication: the offscreen platform unless the caller chose
// another, and its notes on every window (it cannot raise them or pass size
// hints on), which say nothing of the program, kept off the error output.
void useOffscreenPlatform();

class WindowRoad {
 public:
  // The program as the user starts it (a QApplication must exist):
  // application object, menu bar, main window; the settings as the import
  // settings dialog leaves them for a UTF-8 list at 25 fps, and 29.97 chosen
  // in the main window as the target.
  WindowRoad();
  ~WindowRoad();

  ListState& state();

  // One pass; false (and why on the error output) when a window did not end
  // as it should. A later pass replaces the list and the saved result.
  bool run(const QString& path, const QString& savePath);

  fw::ScriptedDialogs dialogs;

 private:
  std::unique_ptr<App> m_app;
};

}  // namespace bench
