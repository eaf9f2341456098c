#pragma once
// What the kernel says of this process.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace bench {

// A value in kB from /proc/self/status ("VmHWM", "VmRSS"), in bytes; -1 when
// it cannot be read.
inline long long statusBytes(const char* key) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  const QByteArray prefix = QByteArray(key) + ':';
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(prefix))
      return line.mid(prefix.size()).trimmed().split(' ')[0].toLongLong() * 1024;
  }
  return -1;
}

}  // namespace bench
