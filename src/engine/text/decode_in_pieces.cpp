#include "engine/text/decode_in_pieces.h"

#include <QStringDecoder>
#include <algorithm>
#include <utility>

namespace text {

DecodeInPieces::DecodeInPieces(TextEncoding encoding, qsizetype sizeHint)
    : m_encoding(encoding), m_sizeHint(std::max<qsizetype>(sizeHint, 0)) {}

void DecodeInPieces::decide() {
  // A byte-order mark decides as in decodeText; UTF-8 is decoded as it
  // comes, every other encoding from all its bytes at the end.
  const QByteArrayView data(m_bytes);
  const bool utf8Mark = data.startsWith("\xEF\xBB\xBF");
  const bool utf16Mark = data.startsWith("\xFE\xFF") || data.startsWith("\xFF\xFE");
  bool utf8 = true;
  switch (m_encoding) {
    case TextEncoding::UTF16:
    case TextEncoding::ISOLatin1:
    case TextEncoding::MacRoman:
    case TextEncoding::DOSLatin1:
    case TextEncoding::WindowsLatin1:
      utf8 = false;
      break;
    case TextEncoding::UTF8:
    default:
      break;
  }
  m_utf8 = !utf16Mark && (utf8 || utf8Mark);
  m_decided = true;
  if (!m_utf8) {
    m_bytes.reserve(m_sizeHint);
    return;
  }
  if (utf8Mark) m_bytes.remove(0, 3);
  // A UTF-8 text has no more characters than bytes.
  m_text.reserve(m_sizeHint);
  m_warmer.start({{m_text.constData(), std::size_t(m_text.capacity()) * sizeof(QChar)}});
}

void DecodeInPieces::decodeUtf8(QByteArrayView piece) {
  if (piece.isEmpty()) return;
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                     QStringConverter::Flag::Stateless);
  const qsizetype before = m_text.size();
  const qsizetype room = decoder.requiredSpace(piece.size());
  if (m_text.capacity() < before + room) {
    m_warmer.stop();  // the room it warms is about to move
    m_text.reserve(std::max(before + room, 2 * before));
  }
  m_text.resize(before + room);
  const QChar* const written = decoder.appendToBuffer(m_text.data() + before, piece);
  m_text.truncate(written - m_text.constData());
  reportUtf8(piece, m_text, before, &m_report);
}

void DecodeInPieces::feedUtf8(QByteArrayView bytes) {
  // Each piece decoded ends in an ASCII byte, where no sequence, valid or
  // broken, can go on: decoded alone, it gives what it gives within the
  // whole. The bytes after a piece's last ASCII byte wait for the next.
  if (!m_bytes.isEmpty()) {
    qsizetype first = 0;
    while (first < bytes.size() && static_cast<unsigned char>(bytes[first]) >= 0x80) ++first;
    if (first == bytes.size()) {
      m_bytes.append(bytes);
      return;
    }
    m_bytes.append(bytes.first(first + 1));
    decodeUtf8(m_bytes);
    m_bytes.clear();
    bytes = bytes.sliced(first + 1);
  }
  qsizetype end = bytes.size();
  while (end > 0 && static_cast<unsigned char>(bytes[end - 1]) >= 0x80) --end;
  decodeUtf8(bytes.first(end));
  m_bytes = bytes.sliced(end).toByteArray();
}

void DecodeInPieces::append(QByteArrayView bytes) {
  if (m_decided) {
    if (m_utf8)
      feedUtf8(bytes);
    else
      m_bytes.append(bytes);
    return;
  }
  m_bytes.append(bytes);
  if (m_bytes.size() < 3) return;
  decide();
  if (m_utf8) feedUtf8(std::exchange(m_bytes, QByteArray()));
}

QString DecodeInPieces::finish(TextEncoding* used, DecodeReport* report) {
  if (!m_decided) decide();
  if (!m_utf8) {
    QString text = decodeText(m_bytes, m_encoding, used, report);
    m_bytes = QByteArray();
    return text;
  }
  if (used) *used = TextEncoding::UTF8;
  decodeUtf8(m_bytes);  // a sequence cut off at the end is decoded as decodeText does
  m_bytes = QByteArray();
  m_warmer.stop();
  if (report) *report = m_report;
  return std::move(m_text);
}

}  // namespace text
