#pragma once
// The progress window over the reading of a list: over a load, from the
// first byte read to the list in place, with its Cancel button heard
// meanwhile; over the loaded list counted again, the lines only.
#include <QPointer>
#include <QtGlobal>

#include "commands/open_list.h"

class ProgressWindow;

namespace windows {

// The reader's pass over a list shown in the progress window: the bar counts
// the lines, the counter names the line read. Changes go to the open window
// only: one that went away meanwhile is not built again for them.
class LinesProgress {
 public:
  // Before the text is split: opens the window unless it is open, the bar
  // and the counter empty.
  void start();
  void split(qint32 lastLineIndex);
  void step(qint32 index);
  // Whether a step at `index` is at the last line.
  bool isLastLine(qint32 index) const { return index >= m_barMaximum; }
  // The last step is always shown.
  void finish();

 private:
  qint32 m_barMaximum = 0;
};

// The steps of the loaded list counted again, shown in the progress window:
// paints and timers only run meanwhile, so no click can start another read
// or a conversion while the lines are half built.
commands::ReadListProgress recountSteps(LinesProgress& lines);

class LoadProgress {
 public:
  // Opens no window yet: a file refused before it is read shows none.
  LoadProgress() = default;
  // Closes the window it opened.
  ~LoadProgress();
  LoadProgress(const LoadProgress&) = delete;
  LoadProgress& operator=(const LoadProgress&) = delete;

  // Opens the window (the bar at 0, "Loading...") unless it is open, and
  // lets it paint.
  void show();
  // The steps of a load shown in the window: the bytes read in thousandths of
  // the file, then the lines. Each lets events run, input to the window
  // included, and answers false once the user cancelled.
  commands::ReadListProgress steps();
  // Lets events run, input to the window included; false once the user
  // cancelled (or closed the window).
  bool goOn(bool now = false);
  // Closes the window it opened (before a message about the load, say).
  void close();
  // The last line is read and the list is about to be put in place: from
  // now on it cannot be stopped, and Cancel, Escape and the close box say so
  // by doing nothing.
  void lastStep();

 private:
  void showBytesRead(qint64 done, qint64 size);

  QPointer<ProgressWindow> m_window;
  LinesProgress m_lines;
  bool m_opened = false;
  bool m_shown = false;
  bool m_cancelled = false;
};

}  // namespace windows
