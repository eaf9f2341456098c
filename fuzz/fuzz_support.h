#pragma once
// What the fuzz targets share: reading the settings bytes that lead an input,
// and the checks. A broken invariant aborts with a message, so libFuzzer keeps
// the input that shows it as a crash.
#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/rates/frame_rate.h"

namespace fuzz {

// The leading bytes of an input are settings; whatever follows is the text.
// Bytes past the end read as 0.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  // Little-endian, so a seed can spell a small value.
  std::uint64_t u64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t{byte()} << (8 * i);
    return v;
  }
  QByteArray rest() {
    const std::size_t from = pos_ < size_ ? pos_ : size_;
    pos_ = size_;
    return QByteArray(reinterpret_cast<const char*>(data_ + from),
                      static_cast<qsizetype>(size_ - from));
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Control characters and everything outside ASCII as escapes, so a report
// reads on any terminal.
inline QString visible(const QString& s) {
  QString out;
  for (const QChar c : s) {
    const char16_t u = c.unicode();
    if (u == u'\r')
      out += QStringLiteral("\\r");
    else if (u == u'\n')
      out += QStringLiteral("\\n");
    else if (u == u'\t')
      out += QStringLiteral("\\t");
    else if (u < 32 || u >= 127)
      out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QChar(u'0'));
    else
      out += c;
  }
  return out;
}

[[noreturn]] inline void fail(const char* what, const QString& detail = {}) {
  std::fprintf(stderr, "\n*** invariant broken: %s\n%s\n", what,
               visible(detail).toLocal8Bit().constData());
  std::fflush(stderr);
  std::abort();
}

inline void check(bool ok, const char* what, const QString& detail = {}) {
  if (!ok) fail(what, detail);
}

// Labels a second of each FrameRate row (23.98 labels 24 a second).
inline constexpr int kLabelsPerSecond[rates::FrameRate::kRowCount] = {24, 24, 25, 30,
                                                                      30, 50, 60, 60};
// Labels drop-frame counting skips a minute of each row (29.97 and 59.94).
inline constexpr int kSkippedLabels[rates::FrameRate::kRowCount] = {0, 0, 0, 2, 0, 0, 4, 0};

struct Label {
  int hh = 0, mm = 0, ss = 0, ff = 0;
  bool dropMark = false;
};

// "hh:mm:ss:ff" or "hh:mm:ss;ff" with two digits a field; nothing else.
inline std::optional<Label> parseLabel(const QString& text) {
  if (text.size() != 11) return std::nullopt;
  for (int i : {2, 5})
    if (text[i] != u':') return std::nullopt;
  if (text[8] != u':' && text[8] != u';') return std::nullopt;
  int field[4];
  for (int f = 0; f < 4; ++f) {
    const QChar a = text[3 * f], b = text[3 * f + 1];
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9') return std::nullopt;
    field[f] = (a.unicode() - u'0') * 10 + (b.unicode() - u'0');
  }
  return Label{field[0], field[1], field[2], field[3], text[8] == u';'};
}

// A label of a rate: fields in range, frames below the labels a second, the
// drop-frame mark exactly at 29.97 and 59.94, and there (unless a typed label
// is allowed to name a skipped one) none of the labels drop-frame counting
// skips at the start of a minute not divisible by ten.
inline Label checkLabel(const QString& text, int rateIndex, bool skippedAllowed,
                        const char* where) {
  const auto l = parseLabel(text);
  if (!l) fail(where, QStringLiteral("not a timecode label: '%1'").arg(text));
  const bool drop = kSkippedLabels[rateIndex] > 0;
  const QString detail =
      QStringLiteral("'%1' at %2").arg(text, rates::FrameRate::all()[rateIndex].caption());
  check(l->hh <= 23 && l->mm <= 59 && l->ss <= 59, where,
        QStringLiteral("field out of range: ") + detail);
  check(l->ff < kLabelsPerSecond[rateIndex], where,
        QStringLiteral("frames out of range: ") + detail);
  check(l->dropMark == drop, where, QStringLiteral("wrong mark: ") + detail);
  if (drop && !skippedAllowed) {
    const int skipped = kSkippedLabels[rateIndex];
    check(!(l->ss == 0 && l->mm % 10 != 0 && l->ff < skipped), where,
          QStringLiteral("skipped drop-frame label: ") + detail);
  }
  return *l;
}

// Removes leading blanks and tabs (the reader's rule), written out here so the
// checks do not lean on the code they check.
inline QString leftTrimmed(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
  return s.mid(i);
}

// Whether a line carries a pair of timecodes at a source rate, by the rule
// written out here: after any U+FEFF, blanks and tabs it starts with, two
// commas, and before each a timecode: four fields of one or two ASCII digits
// with ':', ';' or '.' between them, blanks and tabs around it, hours below
// 24, minutes and seconds below 60 and frames below the labels of a second.
inline bool hasTimecodePair(const QString& line, int rateIndex) {
  static const QRegularExpression timecode(QStringLiteral(
      "^[ \t]*([0-9]{1,2})[:;.]([0-9]{1,2})[:;.]([0-9]{1,2})[:;.]([0-9]{1,2})[ \t]*$"));
  static const QRegularExpression lead(QStringLiteral("^[\uFEFF \t]*"));
  const int perSecond = kLabelsPerSecond[rateIndex];
  const QStringList fields = QString(line).remove(lead).split(u',');
  if (fields.size() < 3) return false;
  for (int i = 0; i < 2; ++i) {
    const QRegularExpressionMatch m = timecode.match(fields[i]);
    if (!m.hasMatch() || m.captured(1).toInt() > 23 || m.captured(2).toInt() > 59 ||
        m.captured(3).toInt() > 59 || m.captured(4).toInt() >= perSecond)
      return false;
  }
  return true;
}

// The text a subtitle line carries, by the rules written out here: for a line
// with a pair of timecodes what follows the second comma, less the one
// separator after it where a blank or tab stands before it, less every
// leading blank and tab where none does; for any other, the whole
// left-trimmed line. Line as split; the text has no line end.
inline QString expectedSubtitleText(const QString& line, int rateIndex) {
  const QString trimmed = leftTrimmed(line);
  if (!hasTimecodePair(trimmed, rateIndex)) return trimmed;
  const qsizetype second = trimmed.indexOf(u',', trimmed.indexOf(u',') + 1);
  const QString rest = trimmed.mid(second + 1);
  const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  if (!blank(trimmed[second - 1])) return leftTrimmed(rest);
  return !rest.isEmpty() && blank(rest[0]) ? rest.mid(1) : rest;
}

}  // namespace fuzz
