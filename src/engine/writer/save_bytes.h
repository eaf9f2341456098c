#pragma once
// The bytes of a saved result list.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include "engine/text/encodings.h"

class QIODevice;

namespace writer {

// Every line end (CR, LF, CR LF) becomes one LF; then, by the import
// encoding: 0 MacRoman without a mark, 2 UTF-16 big-endian after FE FF, and
// 1, the three Latin 1 encodings and any other value UTF-8 after EF BB BF.
QByteArray saveBytes(const QString& resultText, int lastOpenEncoding);

// The same bytes made from a text handed over in pieces of any size (a CR LF
// pair or a surrogate pair may be split between two pieces), so that a long
// list is never held a second time as one whole text: each piece is turned
// into bytes through a small buffer of its own. The bytes are collected, or
// written to a device piece by piece as they are made.
class SavedBytes {
 public:
  // Collects the bytes; sizeHint is the characters expected in all, for
  // which room is made once.
  explicit SavedBytes(int lastOpenEncoding, qsizetype sizeHint = 0);
  // Writes the bytes to an open device as they are made.
  SavedBytes(int lastOpenEncoding, QIODevice* device);

  // The codes 0, 1 and 2 are dropped too, as the writer drops them from the
  // list it builds.
  void dropCodesBelow3() { m_dropCodes = true; }

  void append(QStringView text);
  // The bytes of everything appended (none when they went to a device).
  QByteArray finish();
  // Whether the device took every byte so far.
  bool ok() const { return m_ok; }

 private:
  void encodePending(bool all);

  fw::TextEncoding m_encoding;
  QIODevice* m_device = nullptr;
  QString m_pending;  // line ends already LF, not yet encoded
  QByteArray m_bytes;
  bool m_afterCr = false;  // an LF right after it belongs to the same line end
  bool m_dropCodes = false;
  bool m_ok = true;
};

}  // namespace writer
