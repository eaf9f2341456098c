// The road through the real windows once, in a process of its own: the
// program starts (application object, menu bar, main window), then the list
// file is picked in the open dialog, read into the main window, Convert
// clicked, the result window shows the new list and Save As saves it (the
// scripted dialogs answer both file dialogs). Offscreen platform unless the
// caller chose another.
//
//   bench_windows_fresh FILE OUT
//
// Prints one line of key=value pairs: the road's time (the start of the
// program not counted), the process's high-water mark of resident memory
// (VmHWM) and its page faults.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

#include "engine/memory.h"
#include "engine/state/list_state.h"
#include "process_status.h"
#include "window_road.h"

int main(int argc, char** argv) {
  memory::keepFreedMemoryForReuse();  // as the program starts
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_windows_fresh FILE OUT\n");
    return 2;
  }
  bench::useOffscreenPlatform();
  QElapsedTimer startTimer;
  startTimer.start();
  QApplication qapp(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  bench::WindowRoad road;
  const double startSeconds = double(startTimer.nsecsElapsed()) * 1e-9;

  QElapsedTimer timer;
  timer.start();
  if (!road.run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]))) return 1;
  const double seconds = double(timer.nsecsElapsed()) * 1e-9;

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "read_lines=%lld start_seconds=%.4f road_seconds=%.4f peak_bytes=%lld minor_faults=%ld\n",
      static_cast<long long>(road.state().lastLineIndex) + 1, startSeconds, seconds,
      bench::statusBytes("VmHWM"), usage.ru_minflt);
  std::fflush(stdout);
  // The process ends here; tearing the windows down one by one is not part
  // of the road.
  std::_Exit(0);
}
