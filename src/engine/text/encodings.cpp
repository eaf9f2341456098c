#include "engine/text/encodings.h"

#include <iconv.h>

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QSysInfo>
#include <algorithm>
#include <array>
#include <cerrno>

namespace text {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Qt only converts the Unicode forms and Latin-1; the C library's iconv
// knows the code pages.
const char* codePageName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::MacRoman:
      return "MACINTOSH";
    case TextEncoding::DOSLatin1:
      return "CP850";
    case TextEncoding::WindowsLatin1:
      return "CP1252";
    default:
      return nullptr;
  }
}

// UTF-32 in the machine's own byte order, so it maps onto char32_t.
const char* nativeUtf32() {
  return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-32LE" : "UTF-32BE";
}

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // One step of iconv; false with errno set when it stopped early.
  bool step(char** in, size_t* inLeft, char** out, size_t* outLeft) {
    return iconv(cd_, in, inLeft, out, outLeft) != static_cast<size_t>(-1);
  }
  void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t cd_;
};

void appendCodePoint(QString& out, char32_t c) {
  if (QChar::requiresSurrogates(c)) {
    out += QChar(QChar::highSurrogate(c));
    out += QChar(QChar::lowSurrogate(c));
  } else {
    out += QChar(static_cast<char16_t>(c));
  }
}

QString decodeCodePage(const QByteArray& bytes, const char* charset,
                       DecodeReport* report = nullptr) {
  QString out;
  out.reserve(bytes.size());
  Converter cv(nativeUtf32(), charset);
  if (!cv.ok()) {
    // Without the converter only ASCII can be trusted; show the rest as unknown.
    for (const char b : bytes) {
      const auto byte = static_cast<unsigned char>(b);
      if (byte >= 0x80 && report) report->addInvalid(out.size());
      out += QChar(byte < 0x80 ? char16_t{byte} : kReplacement);
    }
    return out;
  }
  // iconv takes a non-const pointer but never writes through it.
  char* in = const_cast<char*>(bytes.constData());
  size_t inLeft = static_cast<size_t>(bytes.size());
  char32_t buffer[1024];
  while (inLeft > 0) {
    char* o = reinterpret_cast<char*>(buffer);
    size_t outLeft = sizeof buffer;
    const bool done = cv.step(&in, &inLeft, &o, &outLeft);
    const int error = errno;
    const size_t produced = (sizeof buffer - outLeft) / sizeof(char32_t);
    for (size_t i = 0; i < produced; ++i) appendCodePoint(out, buffer[i]);
    if (!done && error != E2BIG) {
      // A byte the code page leaves undefined (or a truncated sequence).
      if (report) report->addInvalid(out.size());
      out += QChar(kReplacement);
      ++in;
      --inLeft;
      cv.reset();
    }
  }
  return out;
}

QByteArray encodeCodePage(const QString& text, const char* charset) {
  QByteArray out;
  out.reserve(text.size());
  // Unpaired surrogates come out as U+FFFD, which no code page holds: '?'.
  QList<uint> ucs4 = text.toUcs4();
  Converter cv(charset, nativeUtf32());
  if (!cv.ok()) {
    for (const uint c : ucs4) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
  }
  char* in = reinterpret_cast<char*>(ucs4.data());
  size_t inLeft = static_cast<size_t>(ucs4.size()) * sizeof(uint);
  char buffer[4096];
  while (inLeft > 0) {
    char* o = buffer;
    size_t outLeft = sizeof buffer;
    const bool done = cv.step(&in, &inLeft, &o, &outLeft);
    const int error = errno;
    out.append(buffer, static_cast<qsizetype>(sizeof buffer - outLeft));
    if (!done && error != E2BIG) {
      out += '?';
      const size_t skip = inLeft < sizeof(uint) ? inLeft : sizeof(uint);
      in += skip;
      inLeft -= skip;
      cv.reset();
    }
  }
  return out;
}

// The byte order of UTF-16 without a mark, from the text itself: a Latin
// character has a zero high byte and a surrogate a high byte of D8 to DF, and
// the high byte stands first in big-endian, second in little-endian.
// Big-endian when the text does not tell.
QStringConverter::Encoding utf16OrderOf(QByteArrayView data) {
  const auto highByteSign = [](unsigned char high, unsigned char low) {
    return (high == 0 && low != 0) || (high >= 0xD8 && high <= 0xDF);
  };
  // A look at the start is enough to tell and keeps a long list quick.
  const qsizetype n = std::min<qsizetype>(data.size(), 1 << 16) & ~qsizetype(1);
  qsizetype bigEndian = 0, littleEndian = 0;
  for (qsizetype i = 0; i < n; i += 2) {
    const auto a = static_cast<unsigned char>(data[i]), b = static_cast<unsigned char>(data[i + 1]);
    if (highByteSign(a, b)) ++bigEndian;
    if (highByteSign(b, a)) ++littleEndian;
  }
  return littleEndian > bigEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
}

// Text in a given UTF-16 byte order; the mark, if any, was taken off already.
QString decodeUtf16(QByteArrayView data, QStringConverter::Encoding order, DecodeReport* report) {
  const bool oddTail = data.size() % 2 != 0;
  if (oddTail) data.chop(1);
  // The mark is gone already; a further U+FEFF is text.
  QStringDecoder decoder(
      order, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
  QString out = decoder.decode(data);
  // Qt passes unpaired surrogates through; they are not text.
  for (qsizetype i = 0; i < out.size(); ++i) {
    if (out[i].isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate())
      ++i;
    else if (out[i].isSurrogate()) {
      out[i] = QChar(kReplacement);
      if (report) report->addInvalid(i);
    }
  }
  if (oddTail) {
    if (report) report->addInvalid(out.size());
    out += QChar(kReplacement);
  }
  return out;
}

QString decodeUtf8(QByteArrayView data, DecodeReport* report) {
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                     QStringConverter::Flag::Stateless);
  QString out = decoder.decode(data);
  reportUtf8(data, out, 0, report);
  return out;
}

bool holdsNonAscii(QByteArrayView data) {
  return std::any_of(data.begin(), data.end(),
                     [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
}

// The characters of a code page's bytes 80 to FF, sorted: what it can hold
// besides ASCII.
std::array<char16_t, 128> upperHalf(const char* charset) {
  QByteArray bytes;
  for (int b = 0x80; b <= 0xFF; ++b) bytes += static_cast<char>(b);
  const QString text = decodeCodePage(bytes, charset);
  std::array<char16_t, 128> chars{};
  for (qsizetype i = 0; i < 128 && i < text.size(); ++i)
    chars[size_t(i)] = text[i].isSurrogate() ? kReplacement : text[i].unicode();
  std::sort(chars.begin(), chars.end());
  return chars;
}

}  // namespace

void reportUtf8(QByteArrayView data, const QString& text, qsizetype from, DecodeReport* report) {
  if (!report) return;
  const qsizetype made = QStringView(text).sliced(from).count(QChar(kReplacement));
  if (made == 0) return;
  const qsizetype held = data.count(QByteArrayView("\xEF\xBF\xBD"));
  if (made <= held) return;
  if (report->invalid == 0) {
    // The first broken run: the bytes from the last ASCII byte before it on
    // lie on one line, and everything before them decodes as it stands.
    qsizetype start = 0;
    for (qsizetype i = 0; i <= data.size(); ++i) {
      if (i < data.size() && static_cast<unsigned char>(data[i]) >= 0x80) continue;
      if (!data.sliced(start, i - start).isValidUtf8()) break;
      start = i + 1;
    }
    start = std::min(start, data.size());
    // Counted as the text was decoded: a U+FEFF at the start of the bytes (a
    // second mark, or one that begins a piece) is a character of the text,
    // which QString::fromUtf8 would drop.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                       QStringConverter::Flag::Stateless);
    report->firstInvalidAt = from + QString(decoder.decode(data.first(start))).size();
  }
  report->invalid += made - held;
}

QString decodeText(const QByteArray& bytes, TextEncoding encoding, TextEncoding* used,
                   DecodeReport* report) {
  TextEncoding readIn = encoding;
  const QByteArrayView all(bytes);
  qsizetype markSize = 0;
  const QString text = [&]() -> QString {
    // A byte-order mark says what the file is, whatever was chosen for it.
    if (all.startsWith("\xEF\xBB\xBF")) {
      readIn = TextEncoding::UTF8;
      return decodeUtf8(all.sliced(3), report);
    }
    if (all.startsWith("\xFE\xFF") || all.startsWith("\xFF\xFE")) {
      readIn = TextEncoding::UTF16;
      markSize = 2;
      return decodeUtf16(all.sliced(2),
                         all[0] == '\xFE' ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                         report);
    }
    switch (encoding) {
      case TextEncoding::UTF16:
        return decodeUtf16(all, utf16OrderOf(all), report);
      case TextEncoding::ISOLatin1:
        return QString::fromLatin1(bytes);
      case TextEncoding::MacRoman:
      case TextEncoding::DOSLatin1:
      case TextEncoding::WindowsLatin1:
        return decodeCodePage(bytes, codePageName(encoding), report);
      case TextEncoding::UTF8:
      default:
        readIn = TextEncoding::UTF8;
        return decodeUtf8(all, report);
    }
  }();
  if (report && readIn != TextEncoding::UTF8) {
    const QByteArrayView data = all.sliced(markSize);
    report->validUtf8 = holdsNonAscii(data) && data.isValidUtf8();
  }
  if (used) *used = readIn;
  return text;
}

QByteArray encodeText(const QString& text, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::UTF16: {
      QStringEncoder encoder(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless);
      return encoder.encode(text);
    }
    case TextEncoding::ISOLatin1:
      return text.toLatin1();
    case TextEncoding::MacRoman:
    case TextEncoding::DOSLatin1:
    case TextEncoding::WindowsLatin1:
      return encodeCodePage(text, codePageName(encoding));
    case TextEncoding::UTF8:
    default:
      return text.toUtf8();
  }
}

bool canEncode(QStringView text, TextEncoding encoding) {
  static const std::array<char16_t, 128> macRoman = upperHalf(codePageName(TextEncoding::MacRoman));
  static const std::array<char16_t, 128> dos = upperHalf(codePageName(TextEncoding::DOSLatin1));
  static const std::array<char16_t, 128> windows =
      upperHalf(codePageName(TextEncoding::WindowsLatin1));
  const std::array<char16_t, 128>* upper = nullptr;
  switch (encoding) {
    case TextEncoding::ISOLatin1:
      return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
    case TextEncoding::MacRoman:
      upper = &macRoman;
      break;
    case TextEncoding::DOSLatin1:
      upper = &dos;
      break;
    case TextEncoding::WindowsLatin1:
      upper = &windows;
      break;
    default:
      return true;
  }
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // A byte the code page leaves undefined decodes as U+FFFD, so that
    // character is never counted as held.
    if (u >= 0x80 && (u == kReplacement || !std::binary_search(upper->begin(), upper->end(), u)))
      return false;
  }
  return true;
}

QString textEncodingName(TextEncoding encoding) {
  static constexpr const char* kNames[kTextEncodingCount] = {
      "MacRoman", "UTF-8", "UTF-16", "DOS Latin 1", "ISO Latin 1", "Windows Latin 1"};
  const int row = static_cast<int>(encoding);
  return row >= 0 && row < kTextEncodingCount ? QString::fromLatin1(kNames[row]) : QString();
}

}  // namespace text
