// Peak memory of one list through the real windows, in a process of its own:
// the program starts (application object, menu bar, main window), the list
// file is picked in the open dialog (answered by the scripted dialogs), read
// into the main window, Convert clicked, and the result window shows the new
// list. Offscreen platform unless the caller chose another; on a window
// system each window is waited for until it is on screen and painted, as a
// user sees it.
//
//   bench_list_memory [--open-only] [--encoding N] FILE
//
// N is the list encoding the import settings name (0 MacRoman, the setting
// at the first start, 1 UTF-8, the default here, ... 5 Windows Latin-1).
//
// Prints one line of key=value pairs: the lines loaded, the process's
// high-water mark of resident memory (VmHWM) before the file was opened and
// at the end, and the messages the program showed (a list refused says so
// there, and the result window stays closed).
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/app.h"
#include "engine/memory.h"
#include "engine/text/encodings.h"
#include "process_status.h"
#include "support/scripted_dialogs.h"
#include "support/test_seams.h"
#include "window_road.h"
#include "windows/load_list.h"
#include "windows/main_window.h"
#include "windows/result_window.h"

namespace {

// Runs the events until the window system shows the window (at most 30 s),
// then once more, so that it is painted.
void waitUntilShown(QWidget* window) {
  QElapsedTimer waited;
  waited.start();
  while (window->windowHandle() && !window->windowHandle()->isExposed() && waited.elapsed() < 30000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  memory::keepFreedMemoryForReuse();  // as the program starts
  bool openOnly = false;
  int encoding = int(text::TextEncoding::UTF8);
  int at = 1;
  for (; at < argc - 1; ++at) {
    const QByteArray option(argv[at]);
    if (option == "--open-only") {
      openOnly = true;
    } else if (option == "--encoding" && at + 2 < argc) {
      encoding = std::atoi(argv[++at]);
      if (encoding < 0 || encoding >= text::kTextEncodingCount) break;
    } else {
      break;
    }
  }
  if (at != argc - 1) {
    std::fprintf(stderr, "usage: bench_list_memory [--open-only] [--encoding N] FILE\n");
    return 2;
  }
  bench::useOffscreenPlatform();
  QApplication qapp(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const QString path = QString::fromLocal8Bit(argv[argc - 1]);

  fw::ScriptedDialogs dialogs;
  TestSeams::installDialogs(&dialogs);
  std::unique_ptr<App> app = createApplication();
  app->start();
  ListState& state = app->state();
  state.settings.encoding = text::TextEncoding(encoding);
  waitUntilShown(MainWindow::instance(state));
  const long long startPeak = bench::statusBytes("VmHWM");

  QElapsedTimer timer;
  timer.start();
  dialogs.answerOpenFile(path);
  windows::openListWithDialog(state);
  const bool loaded = state.loadedListRate.has_value();
  waitUntilShown(MainWindow::instance(state));  // the list as the main window shows it
  if (loaded && !openOnly) {
    MainWindow::instance(state)->convertButton->click();
    if (ResultWindow::isOpen()) waitUntilShown(ResultWindow::instance(state));
  }
  const double seconds = double(timer.nsecsElapsed()) * 1e-9;

  QStringList messages;
  for (const fw::DialogRequest& r : dialogs.requests(fw::DialogRequest::Kind::MessageBox))
    messages << r.text.simplified();
  const long long resultBlocks =
      ResultWindow::isOpen() ? ResultWindow::instance(state)->listField->document()->blockCount()
                             : 0;
  std::printf(
      "loaded=%d lines=%lld result_blocks=%lld seconds=%.2f start_peak_bytes=%lld "
      "peak_bytes=%lld peak_address_space_bytes=%lld messages=%s\n",
      int(loaded), loaded ? static_cast<long long>(state.lastLineIndex) + 1 : 0LL, resultBlocks,
      seconds, startPeak, bench::statusBytes("VmHWM"), bench::statusBytes("VmPeak"),
      qPrintable(messages.isEmpty() ? QStringLiteral("-") : messages.join(QStringLiteral(" | "))));
  std::fflush(stdout);
  // Tearing the windows down one by one is not part of the road.
  std::_Exit(0);
}
