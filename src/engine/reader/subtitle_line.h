#pragma once
// The one subtitle line test of the program: a line is a subtitle line when
// its first two characters (the whole line when shorter) read as a number, or
// when it begins with a one-digit field and a field mark ("1:00:00:00").
// Every caller (the reader, and the retiming loop that Convert and Conform
// share) passes the left-trimmed line (trimmed), never the line as written;
// the writer asks what the reader found (model::LineKind).
#include <QString>
#include <QStringView>
#include <algorithm>

#include "engine/text/text.h"
#include "engine/timecode/timecode_text.h"

namespace reader {

inline constexpr char16_t kByteOrderMark = 0xFEFF;

// The U+FEFF (and the blanks and tabs around it) a line may start with: a
// byte-order mark left inside a text where two marked lists were joined is
// no text of the line, nor part of its timecodes.
inline QStringView leadingMarks(QStringView line) {
  qsizetype i = 0;
  while (i < line.size() && (line[i] == kByteOrderMark || text::isBlank(line[i]))) ++i;
  return line.first(i);
}
// The line without them.
inline QStringView withoutLeadingMarks(QStringView line) {
  return line.sliced(leadingMarks(line).size());
}

inline bool isSubtitleLine(QStringView line) {
  // Two ASCII digits are by far the common case; skip the text copies for it.
  if (line.size() >= 2) {
    const char16_t a = line[0].unicode(), b = line[1].unicode();
    if (text::isDigit(a) && text::isDigit(b)) return true;
  }
  line = withoutLeadingMarks(line);
  if (line.size() >= 2) {
    const char16_t a = line[0].unicode(), b = line[1].unicode();
    if (text::isDigit(a) && timecode::isFieldMark(b)) return true;
  }
  return text::isNumeric(line.first(std::min<qsizetype>(line.size(), 2)));
}
inline bool isSubtitleLine(const QString& line) { return isSubtitleLine(QStringView(line)); }

// What becomes of a subtitle line.
enum class SubtitleVerdict {
  Rebuilt,           // a pair of timecodes in range: rebuilt with the result timecodes
  KeptNoTimecodes,   // no field that looks like a timecode ("1 Intro", "12 monkeys, 3 apes, x")
  KeptNotTimecodes,  // a field that looks like one but is none as it stands ("10:00, 10:01, x",
                     // "00:00:01.120, ...", "00 : 00 : 05 : 00, ...", "-00:00:01:00, ...", one
                     // comma only, tabs in place of commas); TimecodePair::notTimecode says why
  KeptOutOfRange,    // a pair of timecodes, a field of one beyond its range at the source rate
};

inline bool isKeptAsRead(SubtitleVerdict v) { return v != SubtitleVerdict::Rebuilt; }

struct TimecodePair {
  QStringView line;                   // the line without its leading U+FEFF
  qsizetype first = -1, second = -1;  // the positions of its first two commas in `line`
  timecode::TimecodeReading in, out;
  SubtitleVerdict verdict = SubtitleVerdict::KeptNoTimecodes;
  // For KeptNotTimecodes: Signed or BlanksInside when a field has a sign or
  // blanks between its digits and marks, NotTimecode otherwise.
  timecode::TextVerdict notTimecode = timecode::TextVerdict::NotTimecode;
  // A rebuilt line with a drop-frame label its rate does not have, read as
  // the next label.
  bool skippedLabel() const {
    return verdict == SubtitleVerdict::Rebuilt && (in.skippedLabel || out.skippedLabel);
  }
};

// The pair of timecodes of a left-trimmed subtitle line at the source rate:
// two commas, and before each of them a timecode (timecode::readTimecodeText).
// Any other subtitle line is written as it was read, never rebuilt with
// timecodes it does not hold.
inline TimecodePair readTimecodePair(QStringView line, rates::FrameRate sourceRate) {
  using timecode::TextVerdict;
  TimecodePair p;
  p.line = withoutLeadingMarks(line);
  const QStringView l = p.line;
  // The commas stand a dozen characters apart: a plain look beats a search.
  const auto comma = [l](qsizetype from) -> qsizetype {
    for (qsizetype i = from; i < l.size(); ++i)
      if (l[i] == u',') return i;
    return -1;
  };
  const auto read = [sourceRate](QStringView field) {
    return timecode::readTimecodeText(field, sourceRate, timecode::TextRoad::SubtitleLine);
  };
  p.first = comma(0);
  p.second = p.first < 0 ? -1 : comma(p.first + 1);
  if (p.first >= 0) p.in = read(l.first(p.first));
  if (p.second >= 0) {
    p.out = read(l.sliced(p.first + 1, p.second - p.first - 1));
    const auto four = [](const timecode::TimecodeReading& f) {
      return f.verdict == TextVerdict::Label || f.verdict == TextVerdict::OutOfRange;
    };
    if (four(p.in) && four(p.out)) {
      p.verdict = p.in.isLabel() && p.out.isLabel() ? SubtitleVerdict::Rebuilt
                                                    : SubtitleVerdict::KeptOutOfRange;
      return p;
    }
  }
  if (p.first < 0) {
    // No comma: the digits and field marks it begins with, when a mark is
    // among them ("00:00:05:00<tab>00:00:06:00<tab>text"; not "12 // x").
    qsizetype end = 0;
    bool mark = false;
    for (; end < l.size(); ++end) {
      const char16_t c = l[end].unicode();
      if (timecode::isFieldMark(c))
        mark = true;
      else if (!text::isDigit(c))
        break;
    }
    if (mark) {
      // Kept as read whatever it holds: its fields stay unread.
      p.verdict = SubtitleVerdict::KeptNotTimecodes;
      p.notTimecode = TextVerdict::NotTimecode;
    }
    return p;
  }
  // The most telling reason of the fields read: a sign, then blanks.
  const auto either = [&p](TextVerdict v) { return p.in.verdict == v || p.out.verdict == v; };
  if (!p.in.looksLikeTimecode() && !p.out.looksLikeTimecode()) {
    p.verdict = SubtitleVerdict::KeptNoTimecodes;
  } else {
    p.verdict = SubtitleVerdict::KeptNotTimecodes;
    p.notTimecode = either(TextVerdict::Signed)         ? TextVerdict::Signed
                    : either(TextVerdict::BlanksInside) ? TextVerdict::BlanksInside
                                                        : TextVerdict::NotTimecode;
  }
  return p;
}

}  // namespace reader
