#pragma once
// A file's text decoded as its bytes come in, so that a long list is never
// held as bytes and as text at once: the text decodeText gives for all the
// bytes, made from pieces of any size.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "engine/memory.h"
#include "engine/text/encodings.h"

namespace text {

class DecodeInPieces {
 public:
  // sizeHint: the bytes expected in all (the file's size), for which the
  // text's room is made once.
  explicit DecodeInPieces(TextEncoding encoding, qsizetype sizeHint = 0);
  void append(QByteArrayView bytes);
  // decodeText(all the bytes appended, encoding, used, report).
  QString finish(TextEncoding* used = nullptr, DecodeReport* report = nullptr);

 private:
  void decide();
  void feedUtf8(QByteArrayView bytes);
  void decodeUtf8(QByteArrayView piece);

  TextEncoding m_encoding;
  qsizetype m_sizeHint;
  bool m_decided = false;
  bool m_utf8 = false;  // decoded as the pieces come; otherwise all at the end
  QByteArray m_bytes;   // not yet decoded
  QString m_text;
  DecodeReport m_report;  // of the UTF-8 decoded so far
  memory::PageWarmer m_warmer;  // faults in the text's room ahead of the decoding
};

}  // namespace text
