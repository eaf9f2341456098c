// Entry point of the benchmark programs: one QApplication on the offscreen
// platform (unless the caller chose another), then Google Benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "framework/memory.h"

namespace {

// The offscreen platform says for every window that it cannot raise it or
// pass size hints on; that says nothing about the program.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  if (type == QtDebugMsg) return;
  fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
  fw::keepFreedMemoryForReuse();  // as the program starts
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(quietPlatformNotes);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
