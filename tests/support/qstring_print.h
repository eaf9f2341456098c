#pragma once
// Readable QString and QByteArray values in test failure messages.
#include <QByteArray>
#include <QString>
#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const QString& s) {
  // Control characters shown as escapes so CR and tab differences are visible.
  for (QChar c : s) {
    const char16_t u = c.unicode();
    if (u == u'\r')
      os << "\\r";
    else if (u == u'\n')
      os << "\\n";
    else if (u == u'\t')
      os << "\\t";
    else if (u < 32)
      os << "\\x" << std::hex << int(u) << std::dec;
    else
      os << QString(c).toStdString();
  }
  return os;
}

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s << '"'; }

inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << b.toHex(' ').toStdString(); }
