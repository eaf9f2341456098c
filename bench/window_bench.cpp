// The whole road through the real windows on the offscreen platform: the
// list file picked in the open dialog, read into the main window, Convert
// clicked, the result window showing the new list, and Save As saving it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench_support.h"
#include "framework/list_field.h"
#include "window_road.h"

namespace {

// The program, started once per process.
bench::WindowRoad& program() {
  static bench::WindowRoad road;
  return road;
}

void BM_OpenConvertShowSave(benchmark::State& state) {
  bench::WindowRoad& road = program();
  const bench::GeneratedList& list = bench::cachedList(state.range(0));
  const QString path = bench::listFile(list);
  if (path.isEmpty()) {
    state.SkipWithError("cannot write the list file");
    return;
  }
  // Once first, so every timed pass replaces a list and a result as a user's
  // second list would.
  if (!road.run(path, bench::savedFile())) {
    state.SkipWithError("the road did not end with the new list shown and saved");
    return;
  }
  for (auto _ : state) {
    if (!road.run(path, bench::savedFile())) {
      state.SkipWithError("the road did not end with the new list shown and saved");
      break;
    }
  }
  bench::reportRates(state, list);
}

// For comparison: Qt's plain-text field taking the list, as the main window's
// list field and the result window each do once on the road above. Its time
// per line grows with the length of the list (the text document's block
// structure), whatever the program does around it.
void BM_ListFieldTakesTheList(benchmark::State& state) {
  const bench::GeneratedList& list = bench::cachedList(state.range(0));
  fw::ListField field;
  for (auto _ : state) {
    fw::setListFieldText(&field, list.text);
    QCoreApplication::processEvents();
  }
  bench::reportRates(state, list);
}

BENCHMARK(BM_ListFieldTakesTheList)
    ->Apply(bench::listLengths)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_OpenConvertShowSave)
    ->Apply(bench::listLengths)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
