#pragma once
// The bytes of a saved result list.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include "engine/text/encodings.h"

class QIODevice;

namespace writer {

// The encoding Save writes a text in, given the encoding its list was read in
// (or chosen for it). UTF-16 stays UTF-16; UTF-8 and the three Latin 1
// encodings are written as UTF-8, so nothing is lost; MacRoman stays MacRoman
// unless the text holds a character MacRoman lacks (one typed into the
// result, or read in another encoding before MacRoman was chosen), when it
// too is written as UTF-8. Only MacRoman, UTF-8 and UTF-16 come out.
text::TextEncoding savedEncodingFor(text::TextEncoding lastOpenEncoding, QStringView text);

// Save's bytes: every line end (CR, LF, CR LF) becomes one LF; then, by the
// saved encoding: MacRoman without a mark, UTF-16 big-endian after FE FF, and
// UTF-8 after EF BB BF.
//
// The bytes of a text in the encoding savedEncodingFor gave (without a look at
// what the text holds; any other encoding is written as UTF-8), made from a
// text handed over in pieces of any size (a CR LF pair or a surrogate pair
// may be split between two pieces), so that a long list is never held a
// second time as one whole text. UTF-8, the common case, is made in one pass
// straight into a reusable byte buffer; the other two go through a small
// text buffer and Qt's encoders. The bytes are written to a device in large
// pieces as they are made.
class SavedBytes {
 public:
  // Writes the bytes to an open device as they are made.
  SavedBytes(text::TextEncoding savedEncoding, QIODevice* device);

  void append(QStringView text);
  // Writes what is still held back (the last piece, a lone high surrogate).
  void finish();
  // Whether the device took every byte so far.
  bool ok() const { return m_ok; }

 private:
  void encodePending(bool all);
  void appendUtf8(QStringView text);
  char* roomFor(qsizetype n);
  void writeOut();

  text::TextEncoding m_encoding;
  QIODevice* m_device = nullptr;
  QString m_pending;  // line ends already LF, not yet encoded (not UTF-8)
  // UTF-8: the bytes made so far, m_used of them, in a buffer written out and
  // reused whenever it holds enough.
  QByteArray m_bytes;
  qsizetype m_used = 0;
  char16_t m_high = 0;     // a high surrogate waiting for its low half (UTF-8)
  bool m_afterCr = false;  // an LF right after it belongs to the same line end
  bool m_ok = true;
};

}  // namespace writer
