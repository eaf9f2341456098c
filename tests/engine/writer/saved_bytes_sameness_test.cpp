// Save's bytes made in one pass are exactly what Qt's encoders make of the
// whole text with its line ends made LF, for every encoding, however the
// text is cut into pieces: tricky texts at every cut, and seeded random texts full of
// line ends, codes, accents, surrogates and lone surrogates.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QStringEncoder>
#include <QTimeZone>
#include <random>

#include "engine/reader/subtitle_line.h"
#include "engine/text/encodings.h"
#include "engine/text/text.h"
#include "engine/writer/list_writer.h"
#include "engine/writer/save_bytes.h"
#include "support/line_ends.h"
#include "support/line_kind.h"
#include "support/qstring_print.h"

namespace {

// The definition: make every line end LF, add the mark and encode the whole
// text with Qt's encoders.
using text::TextEncoding;

QByteArray referenceBytes(const QString& text, TextEncoding encoding) {
  const QString lf = support::replaceLineEnds(text, QStringLiteral("\n"));
  if (encoding == TextEncoding::MacRoman) return text::encodeText(lf, encoding);
  if (encoding == TextEncoding::UTF16) {
    QStringEncoder utf16(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless);
    return QByteArray("\xFE\xFF", 2) + QByteArray(utf16.encode(lf));
  }
  return QByteArray("\xEF\xBB\xBF") + lf.toUtf8();
}

// The encoding Save writes a whole text in: MacRoman only when it holds
// every character.
TextEncoding savedEncoding(const QString& text, TextEncoding encoding) {
  return encoding == TextEncoding::MacRoman && !text::canEncode(text, encoding) ? TextEncoding::UTF8
                                                                                : encoding;
}

// Every encoding the saved bytes can be in (the Latin 1 encodings are saved
// as UTF-8).
const QList<TextEncoding> kEncodings = {TextEncoding::MacRoman, TextEncoding::UTF8,
                                        TextEncoding::UTF16};

QString text16(std::initializer_list<char16_t> units) {
  QString s;
  for (char16_t u : units) s.append(QChar(u));
  return s;
}

// The bytes of text handed over in the given pieces, written to a device.
struct Made {
  QByteArray written;
  bool ok = false;
};
Made makeInPieces(const QString& text, const QList<qsizetype>& cuts, TextEncoding encoding) {
  Made made;
  QBuffer device;
  device.open(QIODevice::WriteOnly);
  writer::SavedBytes write(encoding, &device);
  qsizetype at = 0;
  for (qsizetype cut : cuts) {
    write.append(QStringView(text).sliced(at, cut - at));
    at = cut;
  }
  write.append(QStringView(text).sliced(at));
  write.finish();
  made.ok = write.ok();
  made.written = device.data();
  return made;
}

TEST(SavedBytesSameness, TrickyTextsAtEveryCut) {
  const char16_t hi = 0xD83D, lo = 0xDE00;  // U+1F600 as a pair
  const QList<QString> texts = {
      QString(),
      QStringLiteral("\r"),
      QStringLiteral("\n"),
      QStringLiteral("\r\n"),
      QStringLiteral("\n\r"),
      QStringLiteral("\r\r\n\n\r"),
      text16({'a', '\r', 0, '\n', 'b', '\r', 1, 2, '\n', '\n'}),  // a code below 3 inside CR LF
      text16({0, 1, 2, 3, '\t', 0x0B, 0x0C, 0x1F, 0x7F, 0x80, 0xFF, 0x100, 0x7FF, 0x800}),
      text16({0xFEFF, 0xFFFD, 0xFFFE, 0xFFFF, 0x20AC, 0x2028, 0x0142, 0x4E2D}),
      text16({hi, lo, 'x', hi, 1, lo, hi, '\r', lo, hi}),  // a pair around a code below 3
      text16({lo, hi, hi, lo, lo, 'a', hi, '\n', hi, 2}),  // lone halves everywhere
      text16({'e', 0x301, 0xE9, 0xDF, 0xE4, 0xF6, 0xFC, 0x2013, '|', 0xE7, '.', '\r'}),
      // Runs of ASCII around the length of a block, broken at every place.
      QStringLiteral("0123456\u00E901234567\r89abcdef\nghijklmnop\u20ACqrstuvwxyzABCDE\r\n"),
      QStringLiteral("01:00:00:00\t,\t01:00:02:10\t,\tZo\u00EB, Bront\u00EB \u2014 da.|Ja.\r"),
  };
  for (const QString& text : texts) {
    for (const TextEncoding encoding : kEncodings) {
      const QByteArray expected = referenceBytes(text, encoding);
      for (qsizetype at = 0; at <= text.size(); ++at) {
        for (qsizetype second = at; second <= text.size(); second += 3) {
          const Made made = makeInPieces(text, {at, second}, encoding);
          ASSERT_EQ(made.written, expected)
              << text << " encoding " << int(encoding) << " cut " << at << "," << second;
          ASSERT_TRUE(made.ok);
        }
      }
    }
  }
}

// A text of mostly ASCII words with every kind of character the encoders and
// the line ends care about mixed in.
QString randomText(std::mt19937& random, qsizetype length) {
  std::uniform_int_distribution<int> pick(0, 999);
  std::uniform_int_distribution<int> wordLength(0, 40);
  std::uniform_int_distribution<int> ascii(0x20, 0x7E);
  const QList<char16_t> odd = {0,      1,      2,      3,      '\t',   0x0B,   0x1F,   0x7F,
                               0x80,   0xE9,   0xFF,   0x100,  0x7FF,  0x800,  0x20AC, 0xD7FF,
                               0xE000, 0xFEFF, 0xFFFD, 0xFFFE, 0xFFFF, 0x2028, 0x85};
  QString s;
  s.reserve(length + 64);
  while (s.size() < length) {
    const int p = pick(random);
    if (p < 400) {
      for (int n = wordLength(random); n > 0; --n) s.append(QChar(char16_t(ascii(random))));
    } else if (p < 500) {
      s.append(u'\r');
    } else if (p < 580) {
      s.append(u'\n');
    } else if (p < 640) {
      s.append(QStringLiteral("\r\n"));
    } else if (p < 800) {
      s.append(QChar(char16_t(0x80 + pick(random) % 0x780)));  // two bytes in UTF-8
    } else if (p < 880) {
      s.append(QChar(odd[pick(random) % odd.size()]));
    } else if (p < 940) {
      const char32_t c = 0x10000 + char32_t(pick(random)) * 1063;  // a pair
      s.append(QString::fromUcs4(&c, 1));
    } else if (p < 970) {
      s.append(QChar(char16_t(0xD800 + pick(random))));  // a lone high half
    } else {
      s.append(QChar(char16_t(0xDC00 + pick(random))));  // a lone low half
    }
  }
  return s;
}

TEST(SavedBytesSameness, RandomTextsInRandomPieces) {
  std::mt19937 random(20241214);
  for (int round = 0; round < 300; ++round) {
    const qsizetype length = round < 297 ? 1 + round * 7 : 300000;  // the last ones span buffers
    const QString text = randomText(random, length);
    QList<qsizetype> cuts;
    std::uniform_int_distribution<qsizetype> step(0, round % 3 == 0 ? 9 : 90000);
    for (qsizetype at = step(random); at < text.size(); at += step(random)) cuts << at;
    for (const TextEncoding encoding : kEncodings) {
      const Made made = makeInPieces(text, cuts, encoding);
      const QByteArray expected = referenceBytes(text, encoding);
      ASSERT_EQ(made.written, expected) << "round " << round << " encoding " << int(encoding);
      ASSERT_TRUE(made.ok);
    }
  }
}

TEST(SavedBytesSameness, OneLongAppendAsSaveHandsItOver) {
  std::mt19937 random(7);
  const QString text = randomText(random, 400000);
  for (const TextEncoding encoding : kEncodings) {
    EXPECT_EQ(support::savedBytes(text, encoding),
              referenceBytes(text, savedEncoding(text, encoding)))
        << int(encoding);
    QBuffer device;
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    writer::SavedBytes bytes(encoding, &device);
    bytes.append(text);
    bytes.finish();
    EXPECT_TRUE(bytes.ok());
    EXPECT_EQ(device.data(), referenceBytes(text, encoding)) << int(encoding);
  }
}

// The writer keeps a subtitle line as read exactly when the reader's own test
// finds no pair of timecodes in it.
TEST(SavedListBytes, KeepALineAsReadExactlyWhenTheReaderFindsNoTimecodes) {
  QList<QString> lines = {
      QStringLiteral("01:00:00:00 , 01:00:01:00 , a"),
      QStringLiteral("01:00:00:00,01:00:01:00,a"),
      QStringLiteral("\t01:00:00:00\t,\t01:00:01:00\t,\ta"),
      QStringLiteral("01:00:00;00\t,\t01:00:01;00\t,"),
      QStringLiteral("01:00:00.00 , 01:00:01.00 , dots"),
      QStringLiteral("01 : 00 , 02 , inner blank"),
      QStringLiteral("12 monkeys, 3 apes, text"),
      QStringLiteral("1 Intro"),
      QStringLiteral("12"),
      QStringLiteral("12,"),
      QStringLiteral("12,13"),
      QStringLiteral("12,13,"),
      QStringLiteral("12,,x"),
      QStringLiteral("12, ,x"),
      QStringLiteral("12:,::,x"),
      QStringLiteral("12\u00A0,13,x"),
      QStringLiteral("1\u0660,13,x"),
  };
  std::mt19937 random(5);
  const QString alphabet = QStringLiteral("0123456789:;., \t,a\u0660\u00A0");
  std::uniform_int_distribution<int> letter(0, int(alphabet.size()) - 1);
  std::uniform_int_distribution<int> length(1, 30);
  for (int i = 0; i < 3000; ++i) {
    QString line = QStringLiteral("1");
    for (int n = length(random); n > 0; --n) line += alphabet[letter(random)];
    lines << line;
  }
  for (const QString& line : lines) {
    if (!reader::isSubtitleLine(line)) continue;
    writer::ListInputs in;
    in.clock = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone::utc());
    in.locale = QLocale::c();
    in.lines.trimmed << line;
    in.lines.kind << support::lineKindOf(line, in.sourceRate);
    in.lines.output << line + u'\r';
    in.lines.resultInText << QStringLiteral("A");
    in.lines.resultOutText << QStringLiteral("B");
    in.lines.subtitleText << QStringLiteral("T");
    in.lastLineIndex = 0;
    const writer::ListResult result = writer::buildList(in);
    const reader::SubtitleVerdict verdict = reader::readTimecodePair(line, in.sourceRate).verdict;
    EXPECT_EQ(result.keptAsRead, verdict == reader::SubtitleVerdict::KeptNotTimecodes ? 1 : 0)
        << line;
    EXPECT_EQ(result.outOfRange, verdict == reader::SubtitleVerdict::KeptOutOfRange ? 1 : 0)
        << line;
    EXPECT_EQ(support::savedBytes(result.listText, TextEncoding::UTF8),
              referenceBytes(result.listText, TextEncoding::UTF8))
        << line;
  }
}

}  // namespace
