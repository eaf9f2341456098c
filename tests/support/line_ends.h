#pragma once
// Test helpers for line ends and saved bytes: the simple whole-text forms
// that the program's piecewise code is checked against.
#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include "engine/writer/save_bytes.h"

namespace support {

// Every CR LF, lone LF and lone CR becomes lineEnd.
inline QString replaceLineEnds(const QString& s, const QString& lineEnd) {
  QString out;
  out.reserve(s.size());
  const qsizetype n = s.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = s[i];
    if (c == u'\r') {
      out += lineEnd;
      if (i + 1 < n && s[i + 1] == u'\n') ++i;
    } else if (c == u'\n') {
      out += lineEnd;
    } else {
      out += c;
    }
  }
  return out;
}

// Save's bytes in a saved encoding of a text handed over in these pieces, as
// the device they are written to holds them.
inline QByteArray savedBytesOfPieces(text::TextEncoding savedEncoding,
                                     const QList<QStringView>& pieces) {
  QBuffer device;
  device.open(QIODevice::WriteOnly);
  writer::SavedBytes bytes(savedEncoding, &device);
  for (const QStringView piece : pieces) bytes.append(piece);
  bytes.finish();
  return device.data();
}

// The bytes Save writes for a whole result text, in the encoding it is saved
// in for that import encoding.
inline QByteArray savedBytes(const QString& resultText, text::TextEncoding lastOpenEncoding) {
  return savedBytesOfPieces(writer::savedEncodingFor(lastOpenEncoding, resultText),
                            {QStringView(resultText)});
}

}  // namespace support
