#pragma once
// Text functions with the rules the program was written against: positions
// count from 1, positionOf gives 0 when absent, searches ignore letter case.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

namespace text {

// A blank: a space or a tab, the only white space the list format knows
// (trim and trimStart remove these and no other).
constexpr bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }
constexpr bool isBlank(QChar c) { return isBlank(c.unicode()); }
// A digit: 0 to 9 of ASCII only; other scripts' digits are no timecode.
constexpr bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr bool isDigit(QChar c) { return isDigit(c.unicode()); }

// 1-based position of find in s (ignoring case), searching from start
// (itself included); 0 when absent. An empty find gives start.
qint64 positionOf(const QString& s, const QString& find);
qint64 positionOf(qint64 start, const QString& s, const QString& find);
// Without the blanks and tabs (no other white space) that s starts with
// (LTrim) or starts and ends with (Trim): a view into s, which must outlive
// it. A text of only blanks gives an empty view, not a null one.
QStringView trimStart(QStringView s);
QStringView trim(QStringView s);
// The leading decimal number (optional blanks, sign, digits, point, digits,
// exponent); 0 when there is none. The rest is ignored. Narrow the result
// with toInt32Sat & co., never with a plain cast.
double leadingNumber(const QString& s);
// Decimal text of a number (whole numbers without a point). Integers are
// written exactly, also beyond 2^53.
QString numberText(double n);
template <std::integral T>
QString numberText(T n) {
  return QString::number(n);
}
// Number formatting with a pattern of '0' (digit always shown) and '#'
// (digit when significant) characters, optionally with one '.'.
QString formatNumber(double n, const QString& pattern);
// True when the text is a decimal number: optional blanks or tabs, optional
// sign, digits with an optional point (at least one digit), optional blanks.
bool isNumeric(QStringView s);
QString characterOf(int code);

// Saturating narrowing conversions: the fraction is dropped toward zero,
// values outside the target range become its nearest bound, NaN becomes 0.
qint32 toInt32Sat(double v);
template <std::integral T>
qint32 toInt32Sat(T v) {
  if (std::cmp_greater(v, std::numeric_limits<qint32>::max()))
    return std::numeric_limits<qint32>::max();
  if (std::cmp_less(v, std::numeric_limits<qint32>::min()))
    return std::numeric_limits<qint32>::min();
  return static_cast<qint32>(v);
}

}  // namespace text
