// Decoding a file in any list encoding, whole and in pieces as the open road
// reads it, then reading it as a list at any of the eight rates.
// Input: encoding (first byte mod 6), rate (second byte mod 8), the length of
// the pieces less one (third byte), file bytes.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/rates/frame_rate.h"
#include "engine/reader/list_reader.h"
#include "engine/reader/read_report.h"
#include "engine/reader/subtitle_line.h"
#include "engine/text/decode_in_pieces.h"
#include "engine/text/encodings.h"
#include "engine/text/text.h"
#include "engine/writer/save_bytes.h"
#include "fuzz_support.h"
#include "support/line_ends.h"

namespace {

using fuzz::check;
using fuzz::fail;

void checkDecoded(const QByteArray& bytes, const QString& text, text::TextEncoding encoding,
                  text::TextEncoding used) {
  check(QStringView(text).isValidUtf16(), "decoded text holds an unpaired surrogate");
  // A byte-order mark decides, whatever was chosen.
  const bool utf8Mark = bytes.startsWith("\xEF\xBB\xBF");
  if (utf8Mark || bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE")) {
    const text::TextEncoding marked =
        utf8Mark ? text::TextEncoding::UTF8 : text::TextEncoding::UTF16;
    check(text == text::decodeText(bytes, marked), "a byte-order mark did not decide the encoding",
          text);
    encoding = marked;
  }
  check(used == encoding, "the encoding reported is not the one the text was read in");
  // The list is saved in the encoding it was read in: what Save writes reads
  // back in it as the same text, line ends aside.
  check(text::decodeText(support::savedBytes(text, used), used) ==
            support::replaceLineEnds(text, QStringLiteral("\n")),
        "saved in the encoding it came in, the text changed", text);
  switch (encoding) {
    case text::TextEncoding::MacRoman:
    case text::TextEncoding::DOSLatin1:
    case text::TextEncoding::ISOLatin1:
      // Every byte is a character of these code pages: one character a byte,
      // and saving in the same encoding gives the bytes back.
      check(text.size() == bytes.size(), "single-byte decode changed the length");
      check(text::encodeText(text, encoding) == bytes, "single-byte round trip changed the bytes");
      break;
    case text::TextEncoding::WindowsLatin1:
      check(text.size() == bytes.size(), "single-byte decode changed the length");
      break;
    case text::TextEncoding::UTF8:
    case text::TextEncoding::UTF16: {
      // A list saved in a Unicode form is written after a byte-order mark and
      // must read back as the same text.
      const QByteArray saved = text::encodeText(QChar(0xFEFF) + text, encoding);
      check(text::decodeText(saved, encoding) == text, "Unicode save and read changed the text",
            text);
      break;
    }
  }
}

// The first character that could not be read, as the report gives it: on
// the line of a U+FFFD the decoding made, at or before it (a broken UTF-8
// run is reported from its start), so the read message names that line.
void checkFirstInvalid(const QString& text, const text::DecodeReport& report) {
  if (report.invalid == 0) return;
  const qsizetype at = report.firstInvalidAt;
  check(at >= 0 && at < text.size(), "the first invalid character lies outside the text");
  for (qsizetype i = at; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QChar(0xFFFD)) return;
    check(c != u'\r' && c != u'\n', "the first invalid character is reported on another line",
          text.left(i + 1));
  }
  fail("no U+FFFD at or after the first invalid character", text);
}

// The open road decodes a file as its pieces come in: the same text, the
// same encoding and the same report as decoding it whole, wherever the
// pieces end.
void checkPieces(const QByteArray& bytes, text::TextEncoding encoding, qsizetype pieceLength,
                 const QString& whole, text::TextEncoding usedWhole,
                 const text::DecodeReport& reportWhole) {
  text::DecodeInPieces pieces(encoding, bytes.size());
  for (qsizetype at = 0; at < bytes.size(); at += pieceLength)
    pieces.append(QByteArrayView(bytes).sliced(at, std::min(pieceLength, bytes.size() - at)));
  text::TextEncoding used = encoding;
  text::DecodeReport report;
  const QString text = pieces.finish(&used, &report);
  check(text == whole, "decoded in pieces, the text differs", text);
  check(used == usedWhole, "decoded in pieces, the encoding differs");
  check(report.invalid == reportWhole.invalid &&
            report.firstInvalidAt == reportWhole.firstInvalidAt &&
            report.validUtf8 == reportWhole.validUtf8,
        "decoded in pieces, the report differs",
        QStringLiteral("%1 invalid, first at %2; whole: %3, first at %4")
            .arg(report.invalid)
            .arg(report.firstInvalidAt)
            .arg(reportWhole.invalid)
            .arg(reportWhole.firstInvalidAt));
  const reader::ListReport a = reader::encodingReport(text, used, report);
  const reader::ListReport b = reader::encodingReport(whole, usedWhole, reportWhole);
  check(a.firstInvalidLine == b.firstInvalidLine && a.utf8Lines == b.utf8Lines &&
            a.firstUtf8Line == b.firstUtf8Line,
        "decoded in pieces, the read message names other lines");
}

// The reader's arrays, each checked against the text by rules written out
// here independently of the reader.
void checkRead(const QString& text, const reader::ReadResult& r, int rateIndex) {
  QString expected;
  expected.reserve(text.size());
  for (const QChar c : text)
    if (c.unicode() > 2) expected += c;
  expected.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  expected.replace(u'\n', u'\r');
  check(r.normalisedText == expected, "normalised text differs", r.normalisedText);

  // A final line end ends the last line; it starts none.
  QStringList lines = expected.split(u'\r');
  if (expected.endsWith(u'\r')) lines.removeLast();
  const qsizetype n = lines.size();
  check(r.lastLineIndex == n - 1, "lastLineIndex is not the number of lines less one");
  for (const qsizetype size :
       {r.lines.trimmed.size(), r.lines.output.size(), r.lines.subtitleText.size(),
        r.lines.inLabelNumber.size(), r.lines.outLabelNumber.size(), r.lines.inCount.size(),
        r.lines.outCount.size(), r.lines.resultInCount.size(), r.lines.resultOutCount.size(),
        r.lines.resultInText.size(), r.lines.resultOutText.size()})
    check(size == n, "a line array has not one element a line");

  const QChar cr(u'\r');
  for (qsizetype i = 0; i < n; ++i) {
    const QString& line = lines[i];
    check(r.lines.trimmed[i] == fuzz::leftTrimmed(line), "trimmed is not the left-trimmed line",
          line);
    const QString& out = r.lines.output[i];
    check(out.endsWith(cr) && out.count(cr) == 1, "output does not end in its one CR", out);
    const QString outLine = out.chopped(1);
    check(outLine == line || outLine == r.lines.trimmed[i] ||
              outLine.startsWith(QStringLiteral("$TapeOffset = ")),
          "output is neither the line, the trimmed line nor a tape-offset tag", out);
    check(r.lines.resultInText[i].isEmpty() && r.lines.resultOutText[i].isEmpty(),
          "reader wrote a result timecode");

    if (reader::isSubtitleLine(r.lines.trimmed[i])) {
      const QString& sub = r.lines.subtitleText[i];
      check(!sub.contains(cr), "subtitle text holds a line end", sub);
      // The text is everything after the second comma and its separator, its
      // own leading blanks kept; no character lost.
      check(sub == fuzz::expectedSubtitleText(line, rateIndex),
            "subtitle text is not the line's text", line);
      // Without a pair of timecodes the line is written as read.
      if (!fuzz::hasTimecodePair(line, rateIndex))
        check(outLine == line, "a subtitle line without timecodes is not kept as read", line);
      check(r.lines.resultInCount[i] == r.lines.inCount[i] &&
                r.lines.resultOutCount[i] == r.lines.outCount[i],
            "result counts do not start as the read counts");
    } else {
      check(r.lines.subtitleText[i].isEmpty() && r.lines.inLabelNumber[i] == 0 &&
                r.lines.inCount[i] == 0 && r.lines.outCount[i] == 0,
            "a line that is no subtitle line has subtitle fields", line);
    }
  }

  if (r.tapeOffset) {
    const reader::TapeOffsetTag& tag = *r.tapeOffset;
    // A skipped drop-frame label is read, and written, as the next that exists.
    const fuzz::Label l = fuzz::checkLabel(tag.text, rateIndex, false, "tape-offset tag text");
    check(tag.labelNumber == l.hh * 1000000 + l.mm * 10000 + l.ss * 100 + l.ff,
          "tape-offset label number differs from its text", tag.text);
    check(tag.frames <= rates::FrameRate::all()[rateIndex].dayLimit(),
          "tape offset beyond 24 hours", tag.text);
    check(tag.outLine == QStringLiteral("$TapeOffset = ") + tag.text + cr,
          "tape-offset output line", tag.outLine);
    check(r.lines.output.toList().contains(tag.outLine),
          "tape-offset tag line not among the output lines");
  }
}

bool sameRead(const reader::ReadResult& a, const reader::ReadResult& b) {
  const auto sameTag = [](const auto& x, const auto& y) {
    if (x.has_value() != y.has_value()) return false;
    return !x || (x->labelNumber == y->labelNumber && x->frames == y->frames &&
                  x->text == y->text && x->outLine == y->outLine);
  };
  return a.normalisedText == b.normalisedText && a.lastLineIndex == b.lastLineIndex &&
         a.lines.trimmed == b.lines.trimmed && a.lines.output == b.lines.output &&
         a.lines.subtitleText == b.lines.subtitleText &&
         a.lines.inLabelNumber == b.lines.inLabelNumber &&
         a.lines.outLabelNumber == b.lines.outLabelNumber && a.lines.inCount == b.lines.inCount &&
         a.lines.outCount == b.lines.outCount && a.lines.resultInCount == b.lines.resultInCount &&
         a.lines.resultOutCount == b.lines.resultOutCount && sameTag(a.tapeOffset, b.tapeOffset);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const auto encoding = static_cast<text::TextEncoding>(in.byte() % text::kTextEncodingCount);
  const int rateIndex = in.byte() % rates::FrameRate::kRowCount;
  const qsizetype pieceLength = qsizetype(in.byte()) + 1;
  const QByteArray bytes = in.rest();

  text::TextEncoding used = encoding;
  text::DecodeReport report;
  const QString text = text::decodeText(bytes, encoding, &used, &report);
  checkDecoded(bytes, text, encoding, used);
  checkFirstInvalid(text, report);
  checkPieces(bytes, encoding, pieceLength, text, used, report);

  const rates::FrameRate rate = rates::FrameRate::all()[rateIndex];
  const reader::ReadResult r = reader::readList(text, rate);
  checkRead(text, r, rateIndex);
  // The normalised text is what the program keeps; reading it again changes nothing.
  check(sameRead(r, reader::readList(r.normalisedText, rate)),
        "reading the normalised text gives another result");
  return 0;
}
