// The reader, the conversion and the writer on their own, and the three in a
// row, without windows.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "engine/text/encodings.h"
#include "engine/writer/list_writer_core.h"
#include "list_generator.h"
#include "pipeline.h"

namespace {

using bench::cachedList;

// The file's bytes to the list text (part of every import, not of the reader).
void BM_Decode(benchmark::State& state) {
  const bench::GeneratedList& list = cachedList(state.range(0));
  for (auto _ : state) {
    QString text = text::decodeText(list.utf8, text::TextEncoding::UTF8);
    benchmark::DoNotOptimize(text);
  }
  bench::reportRates(state, list);
}

void BM_Reader(benchmark::State& state) {
  const bench::GeneratedList& list = cachedList(state.range(0));
  for (auto _ : state) {
    reader::ReadResult read = bench::readList(list.text);
    benchmark::DoNotOptimize(read);
  }
  bench::reportRates(state, list);
}

void BM_Conversion(benchmark::State& state) {
  const bench::GeneratedList& list = cachedList(state.range(0));
  reader::ReadResult read = bench::readList(list.text);
  for (auto _ : state) {
    bench::convertList(read);
    benchmark::ClobberMemory();
  }
  bench::reportRates(state, list);
}

void BM_Writer(benchmark::State& state) {
  const bench::GeneratedList& list = cachedList(state.range(0));
  reader::ReadResult read = bench::readList(list.text);
  bench::convertList(read);
  const writer::ListInputs inputs = bench::writerInputs(read);
  for (auto _ : state) {
    writer::ListResult written = writer::buildList(inputs);
    benchmark::DoNotOptimize(written);
  }
  bench::reportRates(state, list);
}

void BM_ReadConvertWrite(benchmark::State& state) {
  const bench::GeneratedList& list = cachedList(state.range(0));
  for (auto _ : state) {
    QString written = bench::readConvertWrite(list.text);
    benchmark::DoNotOptimize(written);
  }
  bench::reportRates(state, list);
}

BENCHMARK(BM_Decode)->Apply(bench::listLengths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reader)->Apply(bench::listLengths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Conversion)->Apply(bench::listLengths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Writer)->Apply(bench::listLengths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadConvertWrite)->Apply(bench::listLengths)->Unit(benchmark::kMillisecond);

}  // namespace
