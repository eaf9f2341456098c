// Peak memory of one list through the real windows, in a process of its own:
// the program starts (application object, menu bar, main window), the list
// file is picked in the open dialog (answered by the scripted dialogs), read
// into the main window, Convert clicked, and the result window shows the new
// list. Offscreen platform unless the caller chose another.
//
//   bench_list_memory [--open-only] FILE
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

int main(int argc, char** argv) {
  memory::keepFreedMemoryForReuse();  // as the program starts
  const bool openOnly = argc == 3 && QByteArray(argv[1]) == "--open-only";
  if (argc != 2 && !openOnly) {
    std::fprintf(stderr, "usage: bench_list_memory [--open-only] FILE\n");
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
  state.settings.encoding = text::TextEncoding::UTF8;
  QCoreApplication::processEvents();
  const long long startPeak = bench::statusBytes("VmHWM");

  QElapsedTimer timer;
  timer.start();
  dialogs.answerOpenFile(path);
  windows::openListWithDialog(state);
  const bool loaded = state.loadedListRate.has_value();
  if (loaded && !openOnly) {
    MainWindow::instance(state)->convertButton->click();
    QCoreApplication::processEvents();  // the result window is shown and painted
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
