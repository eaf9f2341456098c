#pragma once
// What every benchmark shares: the list lengths, the two rates reported and
// the list files.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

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

// The folder of the list files and saved lists, gone with the process.
inline QTemporaryDir& workFolder() {
  static QTemporaryDir dir;
  return dir;
}

// The list's file, written once per length; empty when it cannot be written.
inline QString listFile(const GeneratedList& list) {
  const QString path = workFolder().filePath(QStringLiteral("list-%1.stl").arg(list.lines));
  if (!QFile::exists(path)) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(list.utf8) != list.utf8.size()) return {};
  }
  return path;
}

// Where a saved list goes.
inline QString savedFile() { return workFolder().filePath(QStringLiteral("saved.stl")); }

}  // namespace bench
