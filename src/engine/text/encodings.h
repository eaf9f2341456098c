#pragma once
// The text encodings a list can be read and written in. The values are the
// rows of the program's encoding popups, so an index converts directly.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace fw {

enum class TextEncoding : int {
  MacRoman = 0,
  UTF8 = 1,
  UTF16 = 2,
  DOSLatin1 = 3,  // code page 850
  ISOLatin1 = 4,
  WindowsLatin1 = 5,  // code page 1252
};

// Bytes to text. A leading byte-order mark decides the encoding, whatever was
// chosen, and is dropped: EF BB BF is UTF-8, FE FF UTF-16 big-endian, FF FE
// UTF-16 little-endian. UTF-16 without a mark is read in the byte order its
// text shows (the zero bytes of Latin characters), big-endian when it cannot
// be told. Bytes that are not valid in the encoding (broken UTF-8, an
// odd trailing UTF-16 byte, an unassigned code page byte) become U+FFFD.
// Any other value of `encoding` is read as UTF-8. When `used` is given it
// receives the encoding the text was read in: the one a mark decided, else
// the chosen one (UTF-8 for any other value), so that a list can be saved in
// the encoding it came in.
QString decodeText(const QByteArray& bytes, TextEncoding encoding, TextEncoding* used = nullptr);

// Raw bytes from a file taken as text in an encoding; the same as decodeText.
QString defineEncoding(const QByteArray& bytes, TextEncoding encoding,
                       TextEncoding* used = nullptr);

// Text to bytes, without a byte-order mark (prepend U+FEFF to the text for
// one). UTF-16 is written big-endian. Characters the encoding cannot hold
// become '?'. Any other value of `encoding` is written as UTF-8.
QByteArray encodeText(const QString& text, TextEncoding encoding);

// Whether encodeText keeps every character of the text, none becoming '?'.
// Always for the Unicode forms.
bool canEncode(QStringView text, TextEncoding encoding);

}  // namespace fw
