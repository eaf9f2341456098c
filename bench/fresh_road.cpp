// The whole engine road once, in a process of its own, as a user meets it:
// a program that has not touched the memory yet opens a list file, decodes
// it, reads it at 25 fps, converts it to 29.97 drop-frame, writes the new
// list and encodes the bytes that Save writes, and writes them to a file.
//
//   bench_fresh generate LINES FILE   writes a generated list of LINES lines
//   bench_fresh road FILE [OUT]       the road on FILE; the saved bytes go to
//                                     OUT when given
//
// The road prints one line of key=value pairs: its own time, the times at
// which the text was decoded, read and converted (the rest is writing), the
// process's high-water mark of resident memory (VmHWM) and its page faults. The
// caller times the whole process from the outside as well (scripts/bench).
#include <sys/resource.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/memory.h"
#include "engine/text/decode_in_pieces.h"
#include "engine/text/encodings.h"
#include "engine/writer/list_writer_core.h"
#include "engine/writer/save_bytes.h"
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
  long long fileBytes = 0;
  long long savedBytes = 0;
  qint32 lastLineIndex = 0;
  double decodeSeconds = 0, readSeconds = 0, convertSeconds = 0;
  {
    // As the open dialog does it: the file decoded as it is read, a piece at
    // a time, and the text handed to the reader, which keeps it.
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "bench_fresh: cannot read %s\n", path);
      return 1;
    }
    fileBytes = file.size();
    text::DecodeInPieces decoder(text::TextEncoding::UTF8, fileBytes);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (qint64 n; (n = file.read(buffer.data(), buffer.size())) > 0;)
      decoder.append(QByteArrayView(buffer.constData(), n));
    QString text = decoder.finish();
    decodeSeconds = double(timer.nsecsElapsed()) * 1e-9;
    reader::ReadResult list = bench::readList(std::move(text));
    readSeconds = double(timer.nsecsElapsed()) * 1e-9;
    lastLineIndex = list.lastLineIndex;
    bench::convertList(list);
    convertSeconds = double(timer.nsecsElapsed()) * 1e-9;
    // The new list's text, and Save's bytes of it.
    const QString written = writer::buildList(bench::writerInputs(list)).listText;
    const int encoding = writer::savedEncodingFor(int(text::TextEncoding::UTF8), written);
    if (outPath) {
      QFile out(QString::fromLocal8Bit(outPath));
      writer::SavedBytes bytes(encoding, &out);
      if (out.open(QIODevice::WriteOnly)) {
        bytes.append(written);
        bytes.finish();
      }
      if (!out.isOpen() || !bytes.ok()) {
        std::fprintf(stderr, "bench_fresh: cannot write %s\n", outPath);
        return 1;
      }
      savedBytes = out.size();
    } else {
      writer::SavedBytes bytes(encoding, written.size());
      bytes.append(written);
      savedBytes = bytes.finish().size();
    }
  }
  const double seconds = double(timer.nsecsElapsed()) * 1e-9;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "read_lines=%lld file_bytes=%lld saved_bytes=%lld road_seconds=%.4f decoded_at=%.4f "
      "read_at=%.4f converted_at=%.4f peak_bytes=%lld "
      "minor_faults=%ld\n",
      static_cast<long long>(lastLineIndex) + 1, fileBytes, savedBytes, seconds, decodeSeconds,
      readSeconds, convertSeconds, bench::statusBytes("VmHWM"), usage.ru_minflt);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  memory::keepFreedMemoryForReuse();  // as the program starts
  if (argc == 4 && std::strcmp(argv[1], "generate") == 0)
    return generate(std::atoll(argv[2]), argv[3]);
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "road") == 0)
    return road(argv[2], argc == 4 ? argv[3] : nullptr);
  std::fprintf(stderr,
               "usage: bench_fresh generate LINES FILE\n"
               "       bench_fresh road FILE [OUT]\n");
  return 2;
}
