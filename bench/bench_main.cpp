// Entry point of the benchmark programs, then Google Benchmark. The road
// through the windows gets one QApplication on the offscreen platform (unless
// the caller chose another); the engine's benchmarks need no application.
#include <benchmark/benchmark.h>

#ifdef KADRELLO_BENCH_WINDOWS
#include <QApplication>
#endif

#include "engine/memory.h"

#ifdef KADRELLO_BENCH_WINDOWS
namespace {

// The offscreen platform says for every window that it cannot raise it or
// pass size hints on; that says nothing about the program.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  if (type == QtDebugMsg) return;
  fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace
#endif

int main(int argc, char** argv) {
  memory::keepFreedMemoryForReuse();  // as the program starts
#ifdef KADRELLO_BENCH_WINDOWS
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(quietPlatformNotes);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
