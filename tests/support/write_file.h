#pragma once
// Writing a file whole through the program's safe save, with no question
// asked before a file is replaced: what the tests of the save write with.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

#include "files/files.h"

namespace support {

inline bool writeFileAtomically(const files::FolderItem& file,
                                const std::function<bool(QIODevice&)>& write,
                                QString* error = nullptr) {
  return files::saveFile(file, write, {}, error) == files::WriteOutcome::Written;
}

inline bool writeFileAtomically(const files::FolderItem& file, const QByteArray& data,
                                QString* error = nullptr) {
  return writeFileAtomically(
      file, [&data](QIODevice& out) { return out.write(data) == data.size(); }, error);
}

}  // namespace support
