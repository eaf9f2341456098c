// The list writer on what the reader made of any list: as read, after a
// conversion or after a conform, in each separator layout.
// Input: source rate (byte mod 8), target rate (byte mod 8), flags (bit 0 the
// offset applied, bit 1 subtracted, bits 2-3 the separator: tab, blank, none,
// tab; bits 4-5 the step before writing: none, convert, conform, convert),
// the length of the file name (byte mod 16) and its bytes as Latin-1, then
// the list as UTF-8.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <cstddef>
#include <cstdint>

#include "engine/convert/conversion.h"
#include "engine/convert/conversion_steps.h"
#include "engine/offset/tape_offset.h"
#include "engine/program_version.h"
#include "engine/reader/list_reader.h"
#include "engine/reader/subtitle_fields.h"
#include "engine/reader/subtitle_line.h"
#include "engine/reader/tape_offset_tag.h"
#include "engine/text/encodings.h"
#include "engine/timecode/timecode.h"
#include "engine/writer/list_writer.h"
#include "engine/writer/separator.h"
#include "fuzz_support.h"
#include "support/conform_count.h"
#include "support/label_text.h"
#include "support/subtitle_fields.h"

namespace {

using fuzz::check;

enum class Step { None, Convert, Conform };

// Fills the result timecodes as the conversion or the conform does.
void fillResults(reader::ReadResult& r, Step step, rates::FrameRate source, rates::FrameRate target,
                 bool applied, std::uint64_t stored) {
  const convert::ConversionSettings settings{source, target, applied, stored};
  for (qint32 i = 0; i <= r.lastLineIndex; ++i) {
    if (!reader::isSubtitleLine(r.lines.trimmed[i])) continue;
    for (int k = 0; k < 2; ++k) {
      const std::uint64_t x = k == 0 ? r.lines.inCount[i] : r.lines.outCount[i];
      const std::uint64_t out = step == Step::Convert
                                    ? convert::convertCount(x, settings)
                                    : support::conformCount(x, source, applied, stored);
      const QString text = support::labelText(out, target);
      (k == 0 ? r.lines.resultInCount : r.lines.resultOutCount)[i] = out;
      (k == 0 ? r.lines.resultInText : r.lines.resultOutText).set(i, text);
    }
  }
}

// What a written text reads back as: unchanged, but for the layout without
// separators, where the reader drops a text's leading blanks and tabs.
QString readBackText(const QString& text, qint32 separator) {
  return separator == writer::SeparatorNone ? fuzz::leftTrimmed(text) : text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const int from = in.byte() % rates::FrameRate::kRowCount;
  const int to = in.byte() % rates::FrameRate::kRowCount;
  const std::uint8_t flags = in.byte();
  const bool applied = flags & 1;
  const bool subtract = flags & 2;
  static constexpr qint32 kSeparators[4] = {writer::SeparatorTab, writer::SeparatorSpace,
                                            writer::SeparatorNone, writer::SeparatorTab};
  const qint32 separator = kSeparators[(flags >> 2) & 3];
  static constexpr Step kSteps[4] = {Step::None, Step::Convert, Step::Conform, Step::Convert};
  const Step step = kSteps[(flags >> 4) & 3];
  QByteArray name;
  for (int n = in.byte() % 16; n > 0; --n) name += char(in.byte());
  const QString text = text::decodeText(in.rest(), text::TextEncoding::UTF8);

  const rates::FrameRate source = rates::FrameRate::all()[from];
  const rates::FrameRate target = rates::FrameRate::all()[to];
  reader::ReadResult r = reader::readList(text, source);

  // The offset as the main window would hold it after reading the list.
  const std::uint64_t limit = source.dayLimit();
  const std::uint64_t count = r.tapeOffset ? r.tapeOffset->frames : 0;
  const std::uint64_t stored = tapeoffset::deriveStoredOffset(count, !subtract, applied, limit);
  if (step != Step::None) fillResults(r, step, source, target, applied, stored);

  writer::ListInputs w;
  w.lines = r.lines;
  w.lastLineIndex = r.lastLineIndex;
  w.separator = separator;
  w.offsetApplied = applied;
  w.addOffset = !subtract;
  w.offsetFieldText = r.tapeOffset ? r.tapeOffset->text : QStringLiteral("00:00:00:00");
  w.sourceRate = source;
  w.targetRate = target;
  w.fileName = QString::fromLatin1(name);
  w.appendixName = target.tag();
  static const QDateTime clock(QDate(2024, 2, 29), QTime(23, 59, 58), QTimeZone::utc());
  w.clock = clock;
  static const QLocale locale(QLocale::English, QLocale::UnitedStates);
  w.locale = locale;
  w.accountName = QStringLiteral("fuzz\r\nuser\t");  // control characters must not break lines
  w.headerOpening = step == Step::Conform ? writer::kConformedFrom : writer::kConvertedFrom;

  const writer::ListResult result = writer::buildList(w);
  const QString& list = result.listText;

  // Every written list: the header and then one line for every loaded line,
  // each ending in CR.
  const QChar cr(u'\r');
  const qsizetype headerLines = applied ? 8 : 6;
  check(list.endsWith(cr), "written list does not end with a line end");
  check(!list.contains(u'\n'), "written list holds a line feed");
  check(list.count(cr) == headerLines + r.lastLineIndex + 1,
        "written list has not one line a loaded line plus the header",
        QStringLiteral("%1 line ends for %2 lines").arg(list.count(cr)).arg(r.lastLineIndex + 1));
  for (const QChar c : list) check(c.unicode() > 2, "written list holds a character 0, 1 or 2");

  const QStringList lines = list.split(cr);
  check(lines[0].startsWith(QStringLiteral("// Kadrello " KADRELLO_VERSION " - ")), "header line 1",
        lines[0]);
  // Characters that end a line anywhere are written as blanks in the names.
  QString blankedName = w.fileName;
  for (QChar& ch : blankedName) {
    const char16_t u = ch.unicode();
    if (u < 32 || u == 0x85 || u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1) ch = u' ';
  }
  check(lines[0].contains(QStringLiteral(" fuzz  user  / ")), "header line 1 account", lines[0]);
  check(lines[1] == w.headerOpening + blankedName + u'\'', "header line 2", lines[1]);
  check(lines[headerLines - 2] == QStringLiteral("// ") + QString(112, u'='), "header rule line");
  check(lines[headerLines - 1].isEmpty(), "header does not end with an empty line");

  const QString c = separator > 0 ? QString(QChar(separator)) : QString();
  const QStringList asRead = r.normalisedText.split(cr);
  qint64 withoutPair = 0;
  for (qint32 i = 0; i <= r.lastLineIndex; ++i) {
    const QString& line = lines[headerLines + i];
    if (reader::isSubtitleLine(r.lines.trimmed[i]) &&
        !fuzz::hasTimecodePair(r.lines.trimmed[i], from)) {
      // No pair of timecodes: every character of the line as it was read.
      ++withoutPair;
      check(line == asRead[i], "a subtitle line without timecodes is not written as read", line);
    } else if (reader::isSubtitleLine(r.lines.trimmed[i])) {
      // A rebuilt subtitle line: the U+FEFF characters in front of its
      // timecodes, the result timecodes, then after the second separator the
      // subtitle text, unchanged.
      QString marks;
      for (const QChar m : r.lines.trimmed[i]) {
        if (m == QChar(0xFEFF))
          marks += m;
        else if (m != u' ' && m != u'\t')
          break;
      }
      const QString prefix = marks + r.lines.resultInText[i] + c + u',' + c +
                             r.lines.resultOutText[i] + c + u',' +
                             (separator > 0 ? c : QStringLiteral(" "));
      check(line.startsWith(prefix), "rebuilt subtitle line has not its timecodes", line);
      const qsizetype first = line.indexOf(u',');
      const qsizetype second = line.indexOf(u',', first + 1);
      check(first >= 0 && second > first && line.mid(second + 2) == r.lines.subtitleText[i],
            "subtitle text changed on the way through the writer",
            line + QStringLiteral(" | ") + r.lines.subtitleText[i]);
      if (step != Step::None) {
        fuzz::checkLabel(r.lines.resultInText[i], to, false, "written TC In");
        fuzz::checkLabel(r.lines.resultOutText[i], to, false, "written TC Out");
        // The written line reads back with the same timecodes and text.
        const support::SubtitleFields back =
            support::readSubtitleFields(fuzz::leftTrimmed(line), target);
        check(back.tcIn == r.lines.resultInText[i] && back.tcOut == r.lines.resultOutText[i] &&
                  back.text == readBackText(r.lines.subtitleText[i], separator),
              "written subtitle line does not read back", line);
      }
    } else if (r.lines.trimmed[i].startsWith(u'$') &&
               r.lines.trimmed[i].contains(QStringLiteral("TapeOffset"), Qt::CaseInsensitive)) {
      const bool flag = r.lines.trimmed[i].contains(QStringLiteral("true"), Qt::CaseInsensitive) ||
                        r.lines.trimmed[i].contains(QStringLiteral("false"), Qt::CaseInsensitive);
      // The reader took an offset from the tag when its value reads as a
      // label of the source rate; a tag that set none is kept as read.
      const bool timecode =
          !flag && reader::readTapeOffsetTag(r.lines.trimmed[i], source).has_value();
      if (flag && r.lines.trimmed[i].startsWith(QStringLiteral("$TapeOffset"), Qt::CaseInsensitive))
        check(line == r.lines.trimmed[i], "tape-offset flag line changed", line);
      else if (timecode && applied)
        check(line == QStringLiteral("$TapeOffset = 00:00:00:00"), "applied tape offset kept",
              line);
      else
        check(line + cr == r.lines.output[i], "tape-offset line changed", line);
    } else {
      check(line + cr == r.lines.output[i], "a line that is no subtitle line changed", line);
    }
  }

  // Counted are the kept lines that hold something like a timecode, those
  // out of range apart; lines like "1 Intro" are kept without a count.
  check(result.keptAsRead + result.outOfRange <= withoutPair, "lines kept as read miscounted",
        QStringLiteral("%1 + %2 for %3")
            .arg(result.keptAsRead)
            .arg(result.outOfRange)
            .arg(withoutPair));

  // The written list read again: the header and the same lines, the final
  // line end ending the last.
  const reader::ReadResult back = reader::readList(list, target);
  check(back.lastLineIndex == headerLines + r.lastLineIndex,
        "written list reads back with other lines");
  if (step != Step::None) {
    for (qint32 i = 0; i <= r.lastLineIndex; ++i) {
      if (!reader::isSubtitleLine(r.lines.trimmed[i])) continue;
      // A kept line is read back at the target rate as the line it is.
      const QString expected = fuzz::hasTimecodePair(r.lines.trimmed[i], from)
                                   ? readBackText(r.lines.subtitleText[i], separator)
                                   : fuzz::expectedSubtitleText(asRead[i], to);
      check(back.lines.subtitleText[headerLines + i] == expected,
            "subtitle text does not read back", back.lines.trimmed[headerLines + i]);
    }
  }
  return 0;
}
