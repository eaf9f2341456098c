// A text decoded from pieces of its bytes as they come is the text of all
// the bytes at once, whatever the pieces, the marks and the broken sequences.
#include "engine/text/decode_in_pieces.h"

#include <gtest/gtest.h>

#include <QList>
#include <random>

#include "support/qstring_print.h"

namespace {

// Bytes with ASCII, valid sequences of two to four bytes, sequences cut
// short, stray continuation bytes and bytes that are never UTF-8.
QByteArray mixedBytes(std::mt19937& random, int length) {
  static const QList<QByteArray> parts = {
      "a",        "\r\n",         "\t,\t",        "\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
      "\xC3",     "\xE2\x82",     "\xF0\x9F\x98", "\x80",     "\xBF\xBF",     "\xFF",
      "\xC0\xAF", "\xED\xA0\x80", "\xEF\xBB\xBF", "\xFE\xFF", "\x00",         "Z"};
  QByteArray out;
  while (out.size() < length) out += parts[random() % parts.size()];
  return out;
}

const QList<text::TextEncoding> kEncodings = {
    text::TextEncoding::MacRoman,  text::TextEncoding::UTF8,      text::TextEncoding::UTF16,
    text::TextEncoding::DOSLatin1, text::TextEncoding::ISOLatin1, text::TextEncoding::WindowsLatin1,
    text::TextEncoding(9)};

// The text, and the encoding it was read in, as finish reports it.
QString inPieces(const QByteArray& bytes, text::TextEncoding encoding, std::mt19937& random,
                 int longest, text::TextEncoding* used) {
  text::DecodeInPieces decoder(encoding, bytes.size());
  for (qsizetype at = 0; at < bytes.size();) {
    const qsizetype n = std::min<qsizetype>(1 + random() % longest, bytes.size() - at);
    decoder.append(QByteArrayView(bytes).sliced(at, n));
    at += n;
  }
  return decoder.finish(used);
}

TEST(DecodeInPieces, GivesTheTextOfAllTheBytesAtOnce) {
  std::mt19937 random(20);
  for (int round = 0; round < 300; ++round) {
    QByteArray bytes = mixedBytes(random, int(random() % 200));
    // The marks that decide the encoding, at the start now and then.
    static const QList<QByteArray> starts = {"", "\xEF\xBB\xBF", "\xFE\xFF", "\xFF\xFE", "\xEF"};
    bytes.prepend(starts[round % starts.size()]);
    for (const text::TextEncoding encoding : kEncodings) {
      text::TextEncoding wholeUsed{}, piecesUsed{};
      const QString whole = text::decodeText(bytes, encoding, &wholeUsed);
      for (const int longest : {1, 3, 16, 1000}) {
        ASSERT_EQ(inPieces(bytes, encoding, random, longest, &piecesUsed), whole)
            << "round " << round << ", encoding " << int(encoding) << ", pieces up to " << longest;
        ASSERT_EQ(piecesUsed, wholeUsed) << "round " << round << ", encoding " << int(encoding);
      }
    }
  }
}

TEST(DecodeInPieces, NothingAndAlmostNothing) {
  for (const text::TextEncoding encoding : kEncodings) {
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("a"), QByteArray("\xEF\xBB"), QByteArray("\xFE\xFF")}) {
      text::DecodeInPieces decoder(encoding);
      decoder.append(bytes);
      text::TextEncoding wholeUsed{}, piecesUsed{};
      EXPECT_EQ(decoder.finish(&piecesUsed), text::decodeText(bytes, encoding, &wholeUsed))
          << int(encoding);
      EXPECT_EQ(piecesUsed, wholeUsed) << int(encoding);
    }
  }
}

}  // namespace
