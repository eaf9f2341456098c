#include "engine/writer/save_bytes.h"

#include <QIODevice>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KADRELLO_SSSE3_BLOCKS 1
#include <tmmintrin.h>
#endif

namespace writer {

namespace {

// Characters turned into bytes at a time: small enough to stay in the cache,
// large enough that the encoder's own cost per call does not count.
constexpr qsizetype kPiece = 64 * 1024;
// UTF-8 bytes gathered before they go to the device: few system calls, and
// a buffer that still stays in the cache.
constexpr qsizetype kWriteAt = 256 * 1024;
// Room kept past the worst case of a piece (three bytes a character): a
// surrogate held over from the piece before, and the sixteen bytes an ASCII
// block stores however few of them it keeps.
constexpr qsizetype kSlack = 32;

// The form an encoding is saved in, whatever the text holds: the Latin 1
// encodings are saved as Unicode so nothing is lost.
text::TextEncoding savedForm(text::TextEncoding encoding) {
  if (encoding == text::TextEncoding::MacRoman || encoding == text::TextEncoding::UTF16)
    return encoding;
  return text::TextEncoding::UTF8;
}

// What Qt's UTF-8 encoder writes for a surrogate without its other half, so
// the one-pass encoder below stays byte for byte the same as it.
const QByteArray& loneSurrogateBytes() {
  static const QByteArray bytes =
      text::encodeText(QString(QChar(0xDC00)), text::TextEncoding::UTF8);
  return bytes;
}

#if defined(KADRELLO_SSSE3_BLOCKS)
// For each pattern of two-byte characters among eight (bit i for the i-th),
// where the bytes of the eight come from when each is held as a lead byte and
// a trail byte: the lead of every character, the trail of the two-byte ones.
constexpr std::array<std::array<char, 16>, 256> kPackTwoByte = [] {
  std::array<std::array<char, 16>, 256> table{};
  for (int mask = 0; mask < 256; ++mask) {
    int at = 0;
    for (int i = 0; i < 8; ++i) {
      table[mask][at++] = char(2 * i);
      if (mask & (1 << i)) table[mask][at++] = char(2 * i + 1);
    }
    while (at < 16) table[mask][at++] = char(0x80);  // a zero byte, never kept
  }
  return table;
}();

// The number of two-byte characters in each pattern: a table, as SSSE3 does
// not imply the population count instruction and std::popcount would be a
// library call.
constexpr std::array<quint8, 256> kTwoByteCount = [] {
  std::array<quint8, 256> count{};
  for (int mask = 0; mask < 256; ++mask) count[mask] = quint8(std::popcount(unsigned(mask)));
  return count;
}();

// Turns characters that are plain ASCII (3 to 127 but CR and LF) or take two
// bytes (0x80 to 0x7FF) into bytes eight at a time, up to the first other
// character or until fewer than eight are left; returns where it stopped.
// Up to sixteen bytes are stored past the bytes kept.
__attribute__((target("ssse3"))) const char16_t* encodeBlocks(const char16_t* src,
                                                              const char16_t* end, char*& out) {
  char* dst = out;
  for (; end - src >= 8;) {
    const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    // Below 0x800, and not a code from 0 to 2 (nor from 0x8000 up: the
    // compares are signed), CR or LF.
    const __m128i below800 =
        _mm_cmpeq_epi16(_mm_and_si128(u, _mm_set1_epi16(short(0xF800))), _mm_setzero_si128());
    const __m128i other = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(u, _mm_set1_epi16('\r')),
                                                    _mm_cmpeq_epi16(u, _mm_set1_epi16('\n'))),
                                       _mm_cmplt_epi16(u, _mm_set1_epi16(3)));
    const __m128i good = _mm_andnot_si128(other, below800);
    // Of those, the ones from 0x80 up take two bytes. (Past the first other
    // character the bits may be wrong; no byte of theirs is kept.)
    const __m128i two = _mm_cmpgt_epi16(u, _mm_set1_epi16(0x7F));
    // Lead byte: the code itself, or 0xC0 and its top five bits; trail
    // byte: 0x80 and its low six bits.
    const __m128i lead =
        _mm_or_si128(_mm_andnot_si128(two, u),
                     _mm_and_si128(two, _mm_or_si128(_mm_srli_epi16(u, 6), _mm_set1_epi16(0xC0))));
    const __m128i trail =
        _mm_or_si128(_mm_and_si128(u, _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80));
    const __m128i pairs = _mm_or_si128(lead, _mm_slli_epi16(trail, 8));
    // One bit a character, from the 16-bit masks packed to bytes.
    const unsigned both = unsigned(_mm_movemask_epi8(_mm_packs_epi16(two, good)));
    const unsigned twoBits = both & 0xFFu;
    const unsigned goodBits = both >> 8;
    const __m128i bytes = _mm_shuffle_epi8(
        pairs, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kPackTwoByte[twoBits].data())));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), bytes);
    if (goodBits == 0xFFu) {
      src += 8;
      dst += 8 + kTwoByteCount[twoBits];
      continue;
    }
    // Keep the characters before the first other one; their bytes do not
    // depend on those after it.
    const int kept = std::countr_one(goodBits);
    src += kept;
    dst += kept + kTwoByteCount[twoBits & ((1u << kept) - 1)];
    break;
  }
  out = dst;
  return src;
}

bool hasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

}  // namespace

SavedBytes::SavedBytes(text::TextEncoding savedEncoding, QIODevice* device)
    : m_encoding(savedForm(savedEncoding)), m_device(device) {
  if (m_encoding == text::TextEncoding::UTF8) {
    m_bytes.resize(kWriteAt + 3 * kPiece + kSlack);
    m_bytes.data()[m_used++] = char(0xEF);
    m_bytes.data()[m_used++] = char(0xBB);
    m_bytes.data()[m_used++] = char(0xBF);
    return;
  }
  m_pending.reserve(kPiece + 1);
  if (m_encoding != text::TextEncoding::MacRoman) m_pending.append(QChar(0xFEFF));
}

char* SavedBytes::roomFor(qsizetype n) {
  if (m_bytes.size() - m_used < n) {
    writeOut();
    if (m_bytes.size() - m_used < n) m_bytes.resize(std::max(m_bytes.size() * 2, m_used + n));
  }
  return m_bytes.data() + m_used;
}

void SavedBytes::writeOut() {
  if (m_used > 0 && m_ok) m_ok = m_device->write(m_bytes.constData(), m_used) == m_used;
  m_used = 0;
}

void SavedBytes::appendUtf8(QStringView text) {
  const QByteArray& lone = loneSurrogateBytes();
  Q_ASSERT(lone.size() <= 4);
  const char16_t* src = text.utf16();
  const char16_t* const end = src + text.size();
#if defined(KADRELLO_SSSE3_BLOCKS)
  const bool ssse3 = hasSsse3();
#endif
  bool afterCr = m_afterCr;
  char16_t high = m_high;
  while (src < end) {
    const qsizetype take = std::min<qsizetype>(kPiece, end - src);
    char* const begin = roomFor(3 * take + kSlack);
    char* out = begin;
    const char16_t* const stop = src + take;
    while (src < stop) {
#if defined(KADRELLO_SSSE3_BLOCKS)
      if (!high && ssse3) {
        const char16_t* const from = src;
        src = encodeBlocks(src, stop, out);
        if (src != from) afterCr = false;
        if (src == stop) break;
      }
#endif
      // A character the blocks did not take, or one of the last few.
      const char16_t u = *src++;
      // Codes 3 to 0x7FF but CR and LF: one or two bytes, written without
      // a branch on which, as accented letters come and go unpredictably.
      if ((unsigned(u) - 3u < 0x7FDu) & (u != u'\r') & (u != u'\n') & !high) {
        const bool two = u >= 0x80;
        out[0] = two ? char(0xC0 | (u >> 6)) : char(u);
        out[1] = char(0x80 | (u & 0x3F));
        out += 1 + two;
        afterCr = false;
        continue;
      }
      if (high) {
        if (QChar::isLowSurrogate(u)) {
          const char32_t c = QChar::surrogateToUcs4(high, u);
          *out++ = char(0xF0 | (c >> 18));
          *out++ = char(0x80 | ((c >> 12) & 0x3F));
          *out++ = char(0x80 | ((c >> 6) & 0x3F));
          *out++ = char(0x80 | (c & 0x3F));
          high = 0;
          continue;
        }
        std::memcpy(out, lone.constData(), size_t(lone.size()));
        out += lone.size();
        high = 0;
      }
      if (u == u'\r') {
        *out++ = '\n';
        afterCr = true;
        continue;
      }
      if (u == u'\n') {
        if (!afterCr) *out++ = '\n';
        afterCr = false;
        continue;
      }
      afterCr = false;
      if (u < 0x80) {
        *out++ = char(u);
      } else if (u < 0x800) {
        *out++ = char(0xC0 | (u >> 6));
        *out++ = char(0x80 | (u & 0x3F));
      } else if (QChar::isHighSurrogate(u)) {
        high = u;
      } else if (QChar::isLowSurrogate(u)) {
        std::memcpy(out, lone.constData(), size_t(lone.size()));
        out += lone.size();
      } else {
        *out++ = char(0xE0 | (u >> 12));
        *out++ = char(0x80 | ((u >> 6) & 0x3F));
        *out++ = char(0x80 | (u & 0x3F));
      }
    }
    m_used += out - begin;
    if (m_used >= kWriteAt) writeOut();
  }
  m_afterCr = afterCr;
  m_high = high;
}

void SavedBytes::append(QStringView text) {
  if (m_encoding == text::TextEncoding::UTF8) {
    appendUtf8(text);
    return;
  }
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
      } else {
        *dst++ = *src;
        afterCr = false;
      }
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
  const QByteArray bytes = text::encodeText(m_pending, m_encoding);
  if (m_ok) m_ok = m_device->write(bytes) == bytes.size();
  m_pending.resize(0);  // keeps its room
  if (hold) m_pending.append(held);
}

void SavedBytes::finish() {
  if (m_encoding == text::TextEncoding::UTF8) {
    if (m_high) {
      // A high surrogate at the very end has no low half.
      const QByteArray& lone = loneSurrogateBytes();
      std::memcpy(roomFor(lone.size()), lone.constData(), size_t(lone.size()));
      m_used += lone.size();
      m_high = 0;
    }
    writeOut();
    m_bytes = QByteArray();
  } else {
    encodePending(true);
  }
  m_afterCr = false;
}

text::TextEncoding savedEncodingFor(text::TextEncoding lastOpenEncoding, QStringView text) {
  const text::TextEncoding form = savedForm(lastOpenEncoding);
  if (form == text::TextEncoding::MacRoman && !text::canEncode(text, form))
    return text::TextEncoding::UTF8;
  return form;
}

}  // namespace writer
