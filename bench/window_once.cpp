// The whole road through the real windows once, in a process of its own: the
// program starts (application object, menu bar, main window), then the list
// file is picked in the open dialog (answered by the scripted dialogs), read
// into the main window, Convert clicked, and the result window shows the new
// list. Offscreen platform unless the caller chose another.
//
//   bench_windows_fresh FILE
//
// Prints one line of key=value pairs: the road's time (the start of the
// program not counted), the process's high-water mark of resident memory
// (VmHWM) and its page faults.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/app.h"
#include "app/program_hooks.h"
#include "engine/memory.h"
#include "engine/model/start_up.h"
#include "engine/text/encodings.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/scripted_dialogs.h"
#include "mainwindow/window1.h"
#include "pipeline.h"
#include "process_status.h"
#include "windows/open_list.h"
#include "windows/result_window.h"

namespace {

// The offscreen platform says for every window that it cannot raise it or
// pass size hints on; that says nothing about the program.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support")) ||
      message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
    return;
  if (type == QtDebugMsg) return;
  std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
  memory::keepFreedMemoryForReuse();  // as the program starts
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_windows_fresh FILE\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(quietPlatformNotes);
  QElapsedTimer startTimer;
  startTimer.start();
  QApplication qapp(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const QString path = QString::fromLocal8Bit(argv[1]);

  fw::ScriptedDialogs dialogs;
  dialogs.setFailureHook([](const QString& what) {
    std::fprintf(stderr, "unexpected dialog: %s\n", qPrintable(what));
  });
  fw::installDialogs(&dialogs);
  bindProgramHooks();
  std::unique_ptr<App> app = createApplication();
  app->start();
  state().settings.encoding = int(text::TextEncoding::UTF8);
  state().settings.sourceRate = bench::kSourceRate;
  fw::selectRow(MainWindow::instance()->targetRatePopup, bench::kTargetRate.row());
  QCoreApplication::processEvents();
  const double startSeconds = double(startTimer.nsecsElapsed()) * 1e-9;

  QElapsedTimer timer;
  timer.start();
  dialogs.answerOpenFile(path);
  program::openListWithDialog(app->state());
  MainWindow::instance(app->state())->convertButton->click();
  QCoreApplication::processEvents();  // the result window is shown and painted
  const double seconds = double(timer.nsecsElapsed()) * 1e-9;

  const bool shown = ResultWindow::isOpen() && dialogs.errors().isEmpty() &&
                     ResultWindow::instance(app->state())->listField->document()->blockCount() >
                         app->state().lastLineIndex;
  if (!shown) {
    std::fprintf(stderr, "bench_windows_fresh: the road did not end with the result window\n");
    return 1;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "read_lines=%lld start_seconds=%.4f road_seconds=%.4f peak_bytes=%lld minor_faults=%ld\n",
      static_cast<long long>(app->state().lastLineIndex) + 1, startSeconds, seconds,
      bench::statusBytes("VmHWM"), usage.ru_minflt);
  std::fflush(stdout);
  // The process ends here; tearing the windows down one by one is not part
  // of the road.
  std::_Exit(0);
}
