#include "engine/text/line_ends.h"

#include <algorithm>

namespace text {

qint64 lineNumberAt(QStringView text, qsizetype at) {
  LineEnds ends;
  qint64 line = 1;
  bool afterEnd = false;  // the last character kept was a line end
  const qsizetype before = std::clamp<qsizetype>(at, 0, text.size());
  for (qsizetype i = 0; i < before; ++i) {
    const LineEnds::Step step = ends.take(text[i].unicode());
    if (step == LineEnds::Step::LineEnd) ++line;
    if (step != LineEnds::Step::Deleted) afterEnd = step != LineEnds::Step::Kept;
  }
  for (qsizetype i = before; i < text.size(); ++i) {
    switch (ends.take(text[i].unicode())) {
      case LineEnds::Step::Deleted:
        continue;
      case LineEnds::Step::JoinedEnd:
        return line - 1;  // the LF of the CR that ended the line before
      default:
        return line;
    }
  }
  return afterEnd ? std::max<qint64>(line - 1, 1) : line;
}

}  // namespace text
