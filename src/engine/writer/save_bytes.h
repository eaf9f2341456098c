#pragma once
// The bytes of a saved result list.
#include <QByteArray>
#include <QString>

namespace writer {

// Every line end (CR, LF, CR LF) becomes one LF; then, by the import
// encoding: 0 MacRoman without a mark, 2 UTF-16 big-endian after FE FF, and
// 1, the three Latin 1 encodings and any other value UTF-8 after EF BB BF.
QByteArray saveBytes(const QString& resultText, int lastOpenEncoding);

}  // namespace writer
