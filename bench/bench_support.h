#pragma once
// What every benchmark shares: the list lengths and the two rates reported.
#include <benchmark/benchmark.h>

#include "list_generator.h"

namespace bench {

// 1,000 to 1,000,000 lines.
inline void listLengths(benchmark::internal::Benchmark* b) {
  for (const int lines : {1000, 10000, 100000, 1000000}) b->Arg(lines);
}

// Lines and bytes of the list's file per second; the length as a label.
inline void reportRates(benchmark::State& state, const GeneratedList& list) {
  state.counters["lines_per_second"] =
      benchmark::Counter(double(list.lines), benchmark::Counter::kIsIterationInvariantRate);
  state.SetBytesProcessed(state.iterations() * list.utf8.size());
}

}  // namespace bench
