// Entry point of the benchmark programs, then Google Benchmark. The road
// through the windows gets one QApplication on the offscreen platform (unless
// the caller chose another); the engine's benchmarks need no application.
#include <benchmark/benchmark.h>

#ifdef KADRELLO_BENCH_WINDOWS
#include <QApplication>

#include "window_road.h"
#endif

#include "engine/memory.h"

int main(int argc, char** argv) {
  memory::keepFreedMemoryForReuse();  // as the program starts
#ifdef KADRELLO_BENCH_WINDOWS
  bench::useOffscreenPlatform();
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
