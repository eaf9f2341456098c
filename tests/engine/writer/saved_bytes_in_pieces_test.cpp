// Save's bytes made piece by piece, from a text handed over in pieces or
// straight from the written list, are the bytes of the whole text at once.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTimeZone>

#include "engine/text/encodings.h"
#include "engine/text/text.h"
#include "engine/writer/list_writer_core.h"
#include "engine/writer/save_bytes.h"
#include "support/line_ends.h"
#include "support/qstring_print.h"

namespace {

// Save's bytes by their definition, from the whole text in three steps.
QByteArray wholeTextBytes(const QString& text, int encoding) {
  const QString lf = support::replaceLineEnds(text, QStringLiteral("\n"));
  if (encoding == 0) return text::encodeText(lf, text::TextEncoding::MacRoman);
  const QString marked = QChar(0xFEFF) + lf;
  return text::encodeText(marked,
                          encoding == 2 ? text::TextEncoding::UTF16 : text::TextEncoding::UTF8);
}

// What Save writes for a whole text: MacRoman only when it holds every
// character, else UTF-8.
QByteArray savedTextBytes(const QString& text, int encoding) {
  return wholeTextBytes(
      text, encoding == 0 && !text::canEncode(text, text::TextEncoding::MacRoman) ? 1 : encoding);
}

const QList<int> kEncodings = {0, 1, 2, 4};

// Every kind of line end, a code below 3, accents, a character beyond the
// Basic Multilingual Plane (a surrogate pair) and a lone surrogate.
const QString kMixed = QStringLiteral("a\r\nb\rc\n\r\n\x01\r\x01\nä€") +
                       QString::fromUcs4(U"\U0001F600") + QChar(0xD800) + QStringLiteral("z\r");

TEST(SavedBytes, EverySplitOfATextGivesTheBytesOfTheWhole) {
  for (const int encoding : kEncodings) {
    for (qsizetype at = 0; at <= kMixed.size(); ++at) {
      writer::SavedBytes bytes(encoding);
      bytes.append(QStringView(kMixed).first(at));
      bytes.append(QStringView(kMixed).sliced(at));
      EXPECT_EQ(bytes.finish(), wholeTextBytes(kMixed, encoding)) << encoding << " at " << at;
    }
    EXPECT_EQ(support::savedBytes(kMixed, encoding), savedTextBytes(kMixed, encoding));
  }
}

TEST(SavedBytes, ALongTextInUnevenPiecesToBytesAndToADevice) {
  // Longer than the encoder's own pieces many times over, so its boundaries
  // fall inside CR LF pairs and surrogate pairs too.
  QString text;
  for (int i = 0; text.size() < 400000; ++i) text += kMixed + QString(i % 7, u'x');
  for (const int encoding : kEncodings) {
    writer::SavedBytes bytes(encoding);
    QBuffer device;
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    writer::SavedBytes written(encoding, &device);
    for (qsizetype at = 0, step = 1; at < text.size(); at += step, step = step * 3 % 5003 + 1) {
      bytes.append(QStringView(text).sliced(at).first(std::min(step, text.size() - at)));
      written.append(QStringView(text).sliced(at).first(std::min(step, text.size() - at)));
    }
    const QByteArray expected = wholeTextBytes(text, encoding);
    EXPECT_EQ(bytes.finish(), expected) << encoding;
    EXPECT_TRUE(written.finish().isEmpty());
    EXPECT_TRUE(written.ok());
    EXPECT_EQ(device.data(), expected) << encoding;
  }
}

TEST(SavedBytes, ADeviceThatTakesNothingIsNotOk) {
  QBuffer closed;  // never opened: every write fails
  writer::SavedBytes bytes(1, &closed);
  bytes.append(QString(100000, u'x'));
  bytes.finish();
  EXPECT_FALSE(bytes.ok());
}

TEST(SavedListBytes, AreSaveBytesOfTheWrittenList) {
  writer::ListInputs in;
  in.clock = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone::utc());
  in.locale = QLocale::c();
  in.fileName = QStringLiteral("film.stl");
  in.separator = 0x1F600;  // a surrogate pair between the fields
  for (int i = 0; i < 3000; ++i) {
    // Subtitle lines with codes the writer drops, kept lines, and a comment
    // line with line ends of its own.
    const QString text = QStringLiteral("Zoë \x02sagt\x01 ") + QString(i % 97, u'ä') + u'|' +
                         QString::fromUcs4(U"\U0001F600");
    const QString read = QStringLiteral("10:00:00:00 , 10:00:01:00 , ") + text;
    in.trimmed << read;
    in.output << read + u'\r';
    in.resultInText << QStringLiteral("00:00:%1:00").arg(i % 60, 2, 10, QChar(u'0'));
    in.resultOutText << QStringLiteral("00:00:01:00");
    in.subtitleText << text;
    in.trimmed << QStringLiteral("// Szene\x01");
    in.output << QStringLiteral("// Szene\x01\r\n\r");
    in.resultInText << QString();
    in.resultOutText << QString();
    in.subtitleText << QString();
  }
  in.lastLineIndex = qint32(in.trimmed.size()) - 1;
  const QString list = writer::buildList(in).listText;
  for (const int encoding : kEncodings) {
    const QByteArray expected = savedTextBytes(list, encoding);
    EXPECT_EQ(writer::savedListBytes(in, encoding), expected) << encoding;
    QBuffer device;
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    EXPECT_TRUE(writer::writeSavedList(in, encoding, &device));
    EXPECT_EQ(device.data(), expected) << encoding;
  }
}

}  // namespace
