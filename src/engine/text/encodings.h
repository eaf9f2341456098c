#pragma once
// The text encodings a list can be read and written in. The values are the
// rows of the program's encoding popups, so an index converts directly.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace text {

enum class TextEncoding : int {
  MacRoman = 0,
  UTF8 = 1,
  UTF16 = 2,
  DOSLatin1 = 3,  // code page 850
  ISOLatin1 = 4,
  WindowsLatin1 = 5,  // code page 1252
};
inline constexpr int kTextEncodingCount = 6;

// The encoding's name as the popups and messages show it ("MacRoman",
// "UTF-8", "DOS Latin 1", ...).
QString textEncodingName(TextEncoding encoding);

// What decoding could not take as it stands.
struct DecodeReport {
  // Characters that stand for bytes not valid in the encoding read in (each
  // a U+FFFD the decoding made, not one the file holds), and the index in
  // the text of the first; -1 when there is none.
  qint64 invalid = 0;
  qsizetype firstInvalidAt = -1;
  // Set when the text was read in another encoding than UTF-8: its bytes
  // (after any mark) are valid UTF-8 and hold characters beyond ASCII.
  bool validUtf8 = false;

  void addInvalid(qsizetype at, qint64 count = 1) {
    if (count <= 0) return;
    if (invalid == 0) firstInvalidAt = at;
    invalid += count;
  }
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
// the encoding it came in. When `report` is given it receives what could not
// be taken as it stands.
QString decodeText(const QByteArray& bytes, TextEncoding encoding, TextEncoding* used = nullptr,
                   DecodeReport* report = nullptr);

// Adds to `report` the U+FFFD that decoding `data` as UTF-8 made in
// text[from..]: those beyond the ones the bytes hold themselves. `data`
// ends where no sequence can go on (an ASCII byte, or the end of the file).
void reportUtf8(QByteArrayView data, const QString& text, qsizetype from, DecodeReport* report);

// Text to bytes, without a byte-order mark (prepend U+FEFF to the text for
// one). UTF-16 is written big-endian. Characters the encoding cannot hold
// become '?'. Any other value of `encoding` is written as UTF-8.
QByteArray encodeText(const QString& text, TextEncoding encoding);

// Whether encodeText keeps every character of the text, none becoming '?'.
// Always for the Unicode forms.
bool canEncode(QStringView text, TextEncoding encoding);

}  // namespace text
