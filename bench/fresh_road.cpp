// The program's road once, in a process of its own, as a user meets it: a
// program that has not touched the memory yet opens a list file with the open
// command (read, decoded and counted at 25 fps), converts it to 29.97
// drop-frame, builds the new list's text with the write command and saves it
// with the save command.
//
//   bench_fresh generate LINES FILE   writes a generated list of LINES lines
//   bench_fresh road FILE OUT         the road on FILE, saved to OUT
//
// The road prints one line of key=value pairs: its own time, the times at
// which the list was opened, converted and written (the rest is saving), the
// process's high-water mark of resident memory (VmHWM) and its page faults.
// The caller times the whole process from the outside as well (scripts/bench).
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/memory.h"
#include "engine/state/list_state.h"
#include "list_generator.h"
#include "pipeline.h"
#include "process_status.h"

namespace {

int generate(long long lines, const char* path) {
  const bench::GeneratedList list = bench::generateList(lines);
  QFile f(QString::fromLocal8Bit(path));
  if (!f.open(QIODevice::WriteOnly) || f.write(list.utf8) != list.utf8.size()) {
    std::fprintf(stderr, "bench_fresh: cannot write %s\n", path);
    return 1;
  }
  std::printf("lines=%lld file_bytes=%lld\n", static_cast<long long>(list.lines),
              static_cast<long long>(list.utf8.size()));
  return 0;
}

int road(const char* path, const char* outPath) {
  QElapsedTimer timer;
  timer.start();
  ListState state;
  bench::chooseSettings(state);
  if (!bench::openList(state, QString::fromLocal8Bit(path))) return 1;
  const double openSeconds = double(timer.nsecsElapsed()) * 1e-9;
  bench::convertList(state);
  const double convertSeconds = double(timer.nsecsElapsed()) * 1e-9;
  qsizetype writtenChars = 0;
  double writeSeconds = 0;
  {
    // The new list lives as long as Save needs it, as in the result window.
    const writer::ListResult written = bench::writeList(state);
    writeSeconds = double(timer.nsecsElapsed()) * 1e-9;
    writtenChars = written.listText.size();
    if (!bench::saveList(state, written.listText, QString::fromLocal8Bit(outPath))) return 1;
  }
  const double seconds = double(timer.nsecsElapsed()) * 1e-9;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "read_lines=%lld file_bytes=%lld written_chars=%lld saved_bytes=%lld road_seconds=%.4f "
      "opened_at=%.4f converted_at=%.4f written_at=%.4f peak_bytes=%lld minor_faults=%ld\n",
      static_cast<long long>(state.lastLineIndex) + 1,
      static_cast<long long>(QFile(QString::fromLocal8Bit(path)).size()),
      static_cast<long long>(writtenChars),
      static_cast<long long>(QFile(QString::fromLocal8Bit(outPath)).size()), seconds,
      openSeconds, convertSeconds, writeSeconds, bench::statusBytes("VmHWM"), usage.ru_minflt);
  std::fflush(stdout);
  // The process ends here; freeing the list is not part of the road.
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  memory::keepFreedMemoryForReuse();  // as the program starts
  if (argc == 4 && std::strcmp(argv[1], "generate") == 0)
    return generate(std::atoll(argv[2]), argv[3]);
  if (argc == 4 && std::strcmp(argv[1], "road") == 0) return road(argv[2], argv[3]);
  std::fprintf(stderr,
               "usage: bench_fresh generate LINES FILE\n"
               "       bench_fresh road FILE OUT\n");
  return 2;
}
