#pragma once
// The one subtitle line test of the program: a line is a subtitle line when
// its first two characters (the whole line when shorter) read as a number, or
// when it begins with a one-digit field and a field mark ("1:00:00:00").
// Every caller (the reader, the conversion, the conform and the list writers)
// passes the left-trimmed line (trimmed), never the line as written.
#include <QString>
#include <QStringView>
#include <algorithm>

#include "engine/reader/timecode_field.h"
#include "engine/text/text.h"

namespace reader {

// The line without the U+FEFF (and the blanks and tabs) it may start with: a
// byte-order mark left inside a text where two marked lists were joined is
// no text of the line.
inline QStringView withoutLeadingMarks(QStringView line) {
  qsizetype i = 0;
  while (i < line.size() && (line[i] == QChar(0xFEFF) || line[i] == u' ' || line[i] == u'\t')) ++i;
  return line.sliced(i);
}

inline bool isSubtitleLine(QStringView line) {
  // Two ASCII digits are by far the common case; skip the text copies for it.
  if (line.size() >= 2) {
    const char16_t a = line[0].unicode(), b = line[1].unicode();
    if (a >= u'0' && a <= u'9' && b >= u'0' && b <= u'9') return true;
  }
  line = withoutLeadingMarks(line);
  if (line.size() >= 2) {
    const char16_t a = line[0].unicode(), b = line[1].unicode();
    if (a >= u'0' && a <= u'9' && (b == u':' || b == u';' || b == u'.')) return true;
  }
  return text::IsNumeric(line.first(std::min<qsizetype>(line.size(), 2)));
}
inline bool isSubtitleLine(const QString& line) { return isSubtitleLine(QStringView(line)); }

// What becomes of a subtitle line.
enum class SubtitleVerdict {
  Rebuilt,           // a pair of timecodes in range: rebuilt with the result timecodes
  KeptNoTimecodes,   // no field that looks like a timecode ("1 Intro", "12 monkeys, 3 apes, x")
  KeptNotTimecodes,  // a field that looks like one but is none as it stands ("10:00, 10:01, x",
                     // "00:00:01.120, ...", one comma only, tabs in place of commas)
  KeptOutOfRange,    // a pair of timecodes, a field of one beyond its range at the source rate
};

inline bool isKeptAsRead(SubtitleVerdict v) { return v != SubtitleVerdict::Rebuilt; }

struct TimecodePair {
  QStringView line;                   // the line without its leading U+FEFF
  qsizetype first = -1, second = -1;  // the positions of its first two commas in `line`
  TimecodeField in, out;
  SubtitleVerdict verdict = SubtitleVerdict::KeptNoTimecodes;
};

// The pair of timecodes of a left-trimmed subtitle line at the source rate:
// two commas, and before each of them a timecode (readTimecodeField). Any
// other subtitle line is written as it was read, never rebuilt with
// timecodes it does not hold.
inline TimecodePair readTimecodePair(QStringView line, rates::FrameRate sourceRate) {
  TimecodePair p;
  p.line = withoutLeadingMarks(line);
  const QStringView l = p.line;
  // The commas stand a dozen characters apart: a plain look beats a search.
  const auto comma = [l](qsizetype from) -> qsizetype {
    for (qsizetype i = from; i < l.size(); ++i)
      if (l[i] == u',') return i;
    return -1;
  };
  p.first = comma(0);
  p.second = p.first < 0 ? -1 : comma(p.first + 1);
  if (p.first >= 0) p.in = readTimecodeField(l.first(p.first), sourceRate);
  if (p.second >= 0) {
    p.out = readTimecodeField(l.sliced(p.first + 1, p.second - p.first - 1), sourceRate);
    const auto four = [](const TimecodeField& f) { return f.check != TimecodeCheck::NoTimecode; };
    if (four(p.in) && four(p.out)) {
      p.verdict = p.in.check == TimecodeCheck::Timecode && p.out.check == TimecodeCheck::Timecode
                      ? SubtitleVerdict::Rebuilt
                      : SubtitleVerdict::KeptOutOfRange;
      return p;
    }
  }
  bool looksLike = false;
  if (p.first >= 0) {
    looksLike = isTimecodeLike(l.first(p.first)) ||
                (p.second >= 0 && isTimecodeLike(l.sliced(p.first + 1, p.second - p.first - 1)));
  } else {
    // No comma: the digits and field marks it begins with, when a mark is
    // among them ("00:00:05:00<tab>00:00:06:00<tab>text"; not "12 // x").
    qsizetype end = 0;
    bool mark = false;
    for (; end < l.size(); ++end) {
      const char16_t c = l[end].unicode();
      if (c == u':' || c == u';' || c == u'.')
        mark = true;
      else if (c < u'0' || c > u'9')
        break;
    }
    looksLike = mark && isTimecodeLike(l.first(end));
  }
  p.verdict = looksLike ? SubtitleVerdict::KeptNotTimecodes : SubtitleVerdict::KeptNoTimecodes;
  return p;
}

}  // namespace reader
