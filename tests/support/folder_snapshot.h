#pragma once
// Everything under a folder as lstat sees it, links not followed: what kind,
// whose, which permissions, which node, where a link leads and what a file
// holds. Equal snapshots mean nothing there changed.
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>

namespace support {

inline QMap<QString, QString> folderSnapshot(const QString& folder) {
  QMap<QString, QString> result;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) continue;
    QString entry = QStringLiteral("%1 %2:%3 ino %4 rdev %5")
                        .arg(st.st_mode, 0, 8)
                        .arg(st.st_uid)
                        .arg(st.st_gid)
                        .arg(st.st_ino)
                        .arg(st.st_rdev);
    if (S_ISLNK(st.st_mode)) entry += QStringLiteral(" -> ") + QFile::symLinkTarget(path);
    if (S_ISREG(st.st_mode)) {
      QFile file(path);
      entry += QStringLiteral(" holds ") + (file.open(QIODevice::ReadOnly)
                                                ? QString::fromLatin1(file.readAll().toHex())
                                                : QStringLiteral("?"));
    }
    result.insert(path, entry);
  }
  return result;
}

}  // namespace support
