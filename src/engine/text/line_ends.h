#pragma once
// What ends a line of a list, the one rule of the program: the codes 0, 1
// and 2 are deleted before line ends are looked at; then CR LF, a lone CR and
// a lone LF each end one line (so CR NUL LF is one line end, LF CR two). The
// reader splits a list by it, and every line number the program shows of a
// list counts by it.
#include <QStringView>
#include <QtGlobal>

namespace text {

// The codes a list never keeps.
constexpr bool isDeletedCode(char16_t u) { return u <= 2; }

// Takes a text a character at a time and says what each one is to the lines.
class LineEnds {
 public:
  enum class Step {
    Kept,       // a character of the line
    Deleted,    // a code 0, 1 or 2
    LineEnd,    // a CR or LF that ends a line
    JoinedEnd,  // the LF of a CR LF: part of the line end before it
  };
  Step take(char16_t u) {
    if (isDeletedCode(u)) return Step::Deleted;
    const bool afterCr = m_afterCr;
    m_afterCr = u == u'\r';
    if (u == u'\n' && afterCr) return Step::JoinedEnd;
    return u == u'\r' || u == u'\n' ? Step::LineEnd : Step::Kept;
  }

 private:
  bool m_afterCr = false;
};

// The number (from 1) of the line of the text that text[at] is in, as the
// reader splits it. A deleted code stands in no line of its own: it counts
// with the character kept after it (the line a line end ends), and after
// the last one with the last line. A final line end starts no line.
qint64 lineNumberAt(QStringView text, qsizetype at);

}  // namespace text
