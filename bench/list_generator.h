#pragma once
// Realistic STL subtitle lists of any length for the benchmarks: a header of
// comments and tags (a "$TapeOffset" tag of timecode form among them), then
// subtitle lines with two-line texts ("|" breaks the line) in several
// languages, with a comment, a tag or a blank line now and then. The same
// length always gives the same list.
#include <QByteArray>
#include <QString>

namespace bench {

struct GeneratedList {
  QString text;      // the list as the program holds it after decoding
  QByteArray utf8;   // the file's bytes (UTF-8, CR LF line ends)
  qint64 lines = 0;  // lines of the list, each ending in a line end
};

// A list at 25 frames a second with exactly `lines` lines (at least the
// header's).
GeneratedList generateList(qint64 lines);

// The list for a length, generated once per process and kept.
const GeneratedList& cachedList(qint64 lines);

}  // namespace bench
