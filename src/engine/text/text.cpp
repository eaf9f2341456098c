/*
 * Text helpers built on the rules in the header: 1-based, case-insensitive search, trimming of
 * blanks and tabs only, decimal reading and writing, and saturating narrowing. scanNumber is the
 * one scanner of decimal syntax: leadingNumber lets it take an exponent, while isNumeric does not
 * and needs it to cover the whole trimmed text. formatNumber splits its pattern at the point and
 * uses the counts of '0' and of all characters on each side.
 */
#include "engine/text/text.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace text {

qint64 positionOf(const QString& s, const QString& find) { return positionOf(1, s, find); }

qint64 positionOf(qint64 start, const QString& s, const QString& find) {
  if (start < 1) start = 1;
  // A start one past the end is still valid, so for "abc" a start of 4 with an empty find gives 4,
  // while a start of 5 gives 0.
  if (start > s.size() + 1) return 0;
  if (find.isEmpty()) return start;
  const qint64 at = s.indexOf(find, start - 1, Qt::CaseInsensitive);
  return at < 0 ? 0 : at + 1;
}

QStringView trimStart(QStringView s) {
  qsizetype begin = 0;
  while (begin < s.size() && isBlank(s[begin])) ++begin;
  return s.sliced(begin);
}

QStringView trim(QStringView s) {
  s = trimStart(s);
  qsizetype end = s.size();
  while (end > 0 && isBlank(s[end - 1])) --end;
  return s.first(end);
}

// Length of the leading number of s from position i, or 0 when there is none.
static qint64 scanNumber(QStringView s, qint64 i, bool allowExponent) {
  // A sign or point without any digit scans as no number, so "-." gives 0.
  const qint64 begin = i;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
  qint64 digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == u'.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (allowExponent && i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
    qint64 j = i + 1;
    if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) ++j;
    qint64 expDigits = 0;
    while (j < s.size() && isDigit(s[j])) ++j, ++expDigits;
    // An 'e' is taken only when digits follow it, so "2e+" scans as a length of 1.
    if (expDigits > 0) i = j;
  }
  return i - begin;
}

double leadingNumber(const QString& s) {
  qint64 i = 0;
  while (i < s.size() && isBlank(s[i])) ++i;
  const qint64 n = scanNumber(s, i, true);
  if (n == 0) return 0.0;
  bool ok = false;
  const double v = QLocale::c().toDouble(QStringView(s).mid(i, n), &ok);
  if (!ok) {
    // Out of range for a double. An underflow gives 0 (or a tiny value), an
    // overflow an infinity, which we saturate by sign.
    if (std::isinf(v) || std::isnan(v)) {
      // The sign is read at the first scanned character, so "-1e400" saturates to the lowest
      // finite double.
      const bool negative = s[i] == u'-';
      return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
  }
  return v;
}

QString numberText(double n) {
  if (std::isnan(n)) return QStringLiteral("NAN");
  // Whole values under 1e15 go through qint64 and carry no point. 1e15 itself falls to 'g' with 15
  // digits and prints as "1e+15".
  if (n == std::trunc(n) && std::fabs(n) < 1e15) return QString::number(static_cast<qint64>(n));
  return QString::number(n, 'g', 15);
}

QString formatNumber(double n, const QString& pattern) {
  const qint64 point = pattern.indexOf(u'.');
  const QString intPattern = point < 0 ? pattern : pattern.left(point);
  const QString fracPattern = point < 0 ? QString() : pattern.mid(point + 1);
  const int minInt = static_cast<int>(intPattern.count(u'0'));
  const int fracDigits = static_cast<int>(fracPattern.size());
  const int minFrac = static_cast<int>(fracPattern.count(u'0'));
  if (std::isnan(n)) return QStringLiteral("NAN");
  const bool negative = n < 0;
  // Rounding uses every pattern character after the point, '#' and '0' alike. With 3.5 and "#.##",
  // body is "3.50", and "50" is chopped to "5".
  QString body = QString::number(std::fabs(n), 'f', fracDigits);
  QString intPart = body, fracPart;
  const qint64 dot = body.indexOf(u'.');
  if (dot >= 0) {
    intPart = body.left(dot);
    fracPart = body.mid(dot + 1);
  }
  // Drop optional trailing fraction digits.
  while (fracPart.size() > minFrac && fracPart.endsWith(u'0')) fracPart.chop(1);
  if (intPart == QStringLiteral("0") && minInt == 0) intPart.clear();
  while (intPart.size() < minInt) intPart.prepend(u'0');
  QString out = intPart;
  if (!fracPart.isEmpty()) out += u'.' + fracPart;
  // Zero under a pattern of only '#' clears intPart and has no fraction, so it prints as "0".
  if (out.isEmpty()) out = QStringLiteral("0");
  // The minus sign is shown only if a nonzero digit survived rounding, so -0.004 with "0.00"
  // prints "0.00".
  if (negative && (body.contains(QRegularExpression(QStringLiteral("[1-9]"))))) out.prepend(u'-');
  return out;
}

bool isNumeric(QStringView s) {
  // Blanks and tabs around the number are allowed, nothing else.
  const QStringView t = trim(s);
  if (t.isEmpty()) return false;
  // Without exponents, "1e5" is not numeric, although leadingNumber reads it as 100000.
  return scanNumber(t, 0, false) == t.size();
}

QString characterOf(int code) {
  if (code < 0 || code > 0x10FFFF) return QString();
  // Built directly: a decoder would drop U+FEFF as a byte-order mark.
  const char32_t c = static_cast<char32_t>(code);
  // A code above U+FFFF becomes a surrogate pair, so the text is two QChars long.
  if (QChar::requiresSurrogates(c)) {
    const QChar pair[2] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
    return QString(pair, 2);
  }
  return QString(QChar(static_cast<char16_t>(c)));
}

qint32 toInt32Sat(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<qint32>::max();
  if (v <= -2147483648.0) return std::numeric_limits<qint32>::min();
  return static_cast<qint32>(v);
}

}  // namespace text
