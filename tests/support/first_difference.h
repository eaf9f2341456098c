/*
 * Names the first index where two texts' UTF-16 units differ, as four hex digits each, e.g. "at 3:
 * U+0041 for U+0042".
 */
#pragma once
// Where two long texts first differ, for a readable test failure.
#include <QString>
#include <algorithm>

inline QString firstDifference(const QString& got, const QString& want) {
  const qsizetype n = std::min(got.size(), want.size());
  for (qsizetype i = 0; i < n; ++i)
    if (got[i] != want[i])
      return QStringLiteral("at %1: U+%2 for U+%3")
          .arg(i)
          .arg(got[i].unicode(), 4, 16, QChar(u'0'))
          .arg(want[i].unicode(), 4, 16, QChar(u'0'));
  // Equal up to the shorter length: empty if the lengths match, else both lengths.
  return got.size() == want.size()
             ? QString()
             : QStringLiteral("length %1 for %2").arg(got.size()).arg(want.size());
}
