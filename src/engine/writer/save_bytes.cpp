#include "engine/writer/save_bytes.h"

#include <QIODevice>
#include <algorithm>

namespace writer {

namespace {

// Characters turned into bytes at a time: small enough to stay in the cache,
// large enough that the encoder's own cost per call does not count.
constexpr qsizetype kPiece = 64 * 1024;

fw::TextEncoding savedEncoding(int lastOpenEncoding) {
  if (lastOpenEncoding == 0) return fw::TextEncoding::MacRoman;
  if (lastOpenEncoding == 2) return fw::TextEncoding::UTF16;
  // The Latin 1 encodings are saved as Unicode so nothing is lost.
  return fw::TextEncoding::UTF8;
}

}  // namespace

SavedBytes::SavedBytes(int lastOpenEncoding, qsizetype sizeHint)
    : m_encoding(savedEncoding(lastOpenEncoding)) {
  m_pending.reserve(kPiece + 1);
  // Most list text is one byte a character in UTF-8 and MacRoman; a list
  // with more grows the bytes once or twice.
  sizeHint = std::max<qsizetype>(sizeHint, 0);
  const qsizetype perChar = m_encoding == fw::TextEncoding::UTF16 ? 2 : 1;
  m_bytes.reserve(sizeHint * perChar + sizeHint / 8 + 16);
  if (m_encoding != fw::TextEncoding::MacRoman) m_pending.append(QChar(0xFEFF));
}

SavedBytes::SavedBytes(int lastOpenEncoding, QIODevice* device)
    : m_encoding(savedEncoding(lastOpenEncoding)), m_device(device) {
  m_pending.reserve(kPiece + 1);
  if (m_encoding != fw::TextEncoding::MacRoman) m_pending.append(QChar(0xFEFF));
}

void SavedBytes::append(QStringView text) {
  const QChar* src = text.data();
  const QChar* const end = src + text.size();
  bool afterCr = m_afterCr;
  while (src < end) {
    // Up to a piece of characters at a time; every line end becomes one LF.
    const qsizetype before = m_pending.size();
    const qsizetype take = std::min<qsizetype>(kPiece - before, end - src);
    m_pending.resize(before + take);
    QChar* const begin = m_pending.data() + before;
    QChar* dst = begin;
    for (const QChar* const stop = src + take; src < stop; ++src) {
      const char16_t u = src->unicode();
      if (u > u'\r') {  // nearly every character
        *dst++ = *src;
        afterCr = false;
      } else if (u == u'\r') {
        *dst++ = QChar(u'\n');
        afterCr = true;
      } else if (u == u'\n') {
        if (!afterCr) *dst++ = QChar(u'\n');
        afterCr = false;
      } else if (u > 2 || !m_dropCodes) {
        *dst++ = *src;
        afterCr = false;
      }  // a dropped code leaves a CR LF pair one line end
    }
    m_pending.truncate(before + (dst - begin));
    if (m_pending.size() >= kPiece) encodePending(false);
  }
  m_afterCr = afterCr;
}

void SavedBytes::encodePending(bool all) {
  if (m_pending.isEmpty()) return;
  // A high surrogate at the end waits for its low half in the next piece.
  const bool hold = !all && m_pending.back().isHighSurrogate();
  const QChar held = m_pending.back();
  if (hold) m_pending.chop(1);
  const QByteArray bytes = fw::encodeText(m_pending, m_encoding);
  if (!m_device)
    m_bytes.append(bytes);
  else if (m_ok)
    m_ok = m_device->write(bytes) == bytes.size();
  m_pending.resize(0);  // keeps its room
  if (hold) m_pending.append(held);
}

QByteArray SavedBytes::finish() {
  encodePending(true);
  m_afterCr = false;
  return std::move(m_bytes);
}

QByteArray saveBytes(const QString& resultText, int lastOpenEncoding) {
  SavedBytes bytes(lastOpenEncoding, resultText.size());
  bytes.append(resultText);
  return bytes.finish();
}

}  // namespace writer
