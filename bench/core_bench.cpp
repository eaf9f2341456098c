// The program's commands without windows, each on its own and the four in a
// row: the open command on a list file, Convert, the write command's new list
// and the save command.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "engine/state/list_state.h"
#include "list_generator.h"
#include "pipeline.h"

namespace {

// A state with the list's file opened (false: the benchmark is skipped).
bool openedList(benchmark::State& state, ListState& list, QString* path = nullptr) {
  const bench::GeneratedList& generated = bench::cachedList(state.range(0));
  const QString file = bench::listFile(generated);
  bench::chooseSettings(list);
  if (file.isEmpty() || !bench::openList(list, file)) {
    state.SkipWithError("the list file was not written or not read");
    return false;
  }
  if (path) *path = file;
  return true;
}

// Each pass replaces the list opened before, as a user's second list does.
void BM_Open(benchmark::State& state) {
  ListState list;
  QString path;
  if (!openedList(state, list, &path)) return;
  for (auto _ : state) {
    if (!bench::openList(list, path)) {
      state.SkipWithError("the list was not read");
      break;
    }
  }
  bench::reportRates(state, bench::cachedList(state.range(0)));
}

void BM_Convert(benchmark::State& state) {
  ListState list;
  if (!openedList(state, list)) return;
  for (auto _ : state) {
    bench::convertList(list);
    benchmark::ClobberMemory();
  }
  bench::reportRates(state, bench::cachedList(state.range(0)));
}

void BM_Write(benchmark::State& state) {
  ListState list;
  if (!openedList(state, list)) return;
  bench::convertList(list);
  for (auto _ : state) {
    writer::ListResult written = bench::writeList(list);
    benchmark::DoNotOptimize(written);
  }
  bench::reportRates(state, bench::cachedList(state.range(0)));
}

void BM_Save(benchmark::State& state) {
  ListState list;
  if (!openedList(state, list)) return;
  bench::convertList(list);
  const QString text = bench::writeList(list).listText;
  for (auto _ : state) {
    if (!bench::saveList(list, text, bench::savedFile())) {
      state.SkipWithError("the list was not saved");
      break;
    }
  }
  bench::reportRates(state, bench::cachedList(state.range(0)));
}

void BM_OpenConvertWriteSave(benchmark::State& state) {
  ListState list;
  QString path;
  if (!openedList(state, list, &path)) return;
  for (auto _ : state) {
    if (!bench::openConvertWriteSave(list, path, bench::savedFile())) {
      state.SkipWithError("the road did not end with the list saved");
      break;
    }
  }
  bench::reportRates(state, bench::cachedList(state.range(0)));
}

BENCHMARK(BM_Open)->Apply(bench::listLengths)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Convert)->Apply(bench::listLengths)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Write)->Apply(bench::listLengths)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Save)->Apply(bench::listLengths)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenConvertWriteSave)
    ->Apply(bench::listLengths)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
