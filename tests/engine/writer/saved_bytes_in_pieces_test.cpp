// Save's bytes made piece by piece, from a text handed over in pieces, are
// the bytes of the whole text at once.
#include <gtest/gtest.h>

#include <QBuffer>

#include "engine/text/encodings.h"
#include "engine/text/text.h"
#include "engine/writer/save_bytes.h"
#include "support/line_ends.h"
#include "support/qstring_print.h"

namespace {

// Save's bytes by their definition, from the whole text in three steps.
using text::TextEncoding;

QByteArray wholeTextBytes(const QString& text, TextEncoding encoding) {
  const QString lf = support::replaceLineEnds(text, QStringLiteral("\n"));
  if (encoding == TextEncoding::MacRoman) return text::encodeText(lf, encoding);
  const QString marked = QChar(0xFEFF) + lf;
  return text::encodeText(marked, encoding == TextEncoding::UTF16 ? encoding : TextEncoding::UTF8);
}

// What Save writes for a whole text: MacRoman only when it holds every
// character, else UTF-8.
QByteArray savedTextBytes(const QString& text, TextEncoding encoding) {
  return wholeTextBytes(text, encoding == TextEncoding::MacRoman && !text::canEncode(text, encoding)
                                  ? TextEncoding::UTF8
                                  : encoding);
}

const QList<TextEncoding> kEncodings = {TextEncoding::MacRoman, TextEncoding::UTF8,
                                        TextEncoding::UTF16, TextEncoding::ISOLatin1};

// Every kind of line end, a code below 3, accents, a character beyond the
// Basic Multilingual Plane (a surrogate pair) and a lone surrogate.
const QString kMixed = QStringLiteral("a\r\nb\rc\n\r\n\x01\r\x01\nä€") +
                       QString::fromUcs4(U"\U0001F600") + QChar(0xD800) + QStringLiteral("z\r");

TEST(SavedBytes, EverySplitOfATextGivesTheBytesOfTheWhole) {
  for (const TextEncoding encoding : kEncodings) {
    for (qsizetype at = 0; at <= kMixed.size(); ++at) {
      EXPECT_EQ(support::savedBytesOfPieces(
                    encoding, {QStringView(kMixed).first(at), QStringView(kMixed).sliced(at)}),
                wholeTextBytes(kMixed, encoding))
          << int(encoding) << " at " << at;
    }
    EXPECT_EQ(support::savedBytes(kMixed, encoding), savedTextBytes(kMixed, encoding));
  }
}

TEST(SavedBytes, ALongTextInUnevenPiecesToADevice) {
  // Longer than the encoder's own pieces many times over, so its boundaries
  // fall inside CR LF pairs and surrogate pairs too.
  QString text;
  for (int i = 0; text.size() < 400000; ++i) text += kMixed + QString(i % 7, u'x');
  for (const TextEncoding encoding : kEncodings) {
    QBuffer device;
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    writer::SavedBytes written(encoding, &device);
    for (qsizetype at = 0, step = 1; at < text.size(); at += step, step = step * 3 % 5003 + 1) {
      written.append(QStringView(text).sliced(at).first(std::min(step, text.size() - at)));
    }
    const QByteArray expected = wholeTextBytes(text, encoding);
    written.finish();
    EXPECT_TRUE(written.ok());
    EXPECT_EQ(device.data(), expected) << int(encoding);
  }
}

TEST(SavedBytes, ADeviceThatTakesNothingIsNotOk) {
  QBuffer closed;  // never opened: every write fails
  writer::SavedBytes bytes(TextEncoding::UTF8, &closed);
  bytes.append(QString(100000, u'x'));
  bytes.finish();
  EXPECT_FALSE(bytes.ok());
}

}  // namespace
