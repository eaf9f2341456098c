/*
 * Turns what was learned while decoding and reading a list into text for the user. encodingReport
 * scans the decoded text once for the characters 0, 1 and 2, and once more for lines of UTF-8 read
 * in a one-byte encoding; it takes the invalid-byte count from the decoder. reportMessage joins
 * the non-zero counts of a ListReport, including its LinesReport, into one message, with each kind
 * as a paragraph. reportStatus packs the same counts into one short line. Both read the report and
 * never change it.
 */
#include "engine/reader/read_report.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "engine/text/line_ends.h"

namespace reader {

namespace {

// Only in these four encodings does every byte become one character, so only they can turn a UTF-8
// sequence into several characters of 0x80 or more.
bool isOneByte(text::TextEncoding e) {
  return e == text::TextEncoding::MacRoman || e == text::TextEncoding::DOSLatin1 ||
         e == text::TextEncoding::ISOLatin1 || e == text::TextEncoding::WindowsLatin1;
}

// The word for one or for many, as n asks.
QString byCount(qint64 n, const char* one, const char* many) {
  // Exactly 1 takes the singular, so 0 and 2 both take the plural: byCount(0, "its", "their")
  // gives "their".
  return QString::fromLatin1(n == 1 ? one : many);
}

// counted(3, "line", "lines") gives "3 lines".
QString counted(qint64 n, const char* one, const char* many) {
  return QString::number(n) + u' ' + byCount(n, one, many);
}

}  // namespace

ListReport encodingReport(const QString& text, text::TextEncoding readIn,
                          const text::DecodeReport& decoded) {
  ListReport r;
  const int row = static_cast<int>(readIn);
  // An encoding index outside the table falls back to the name "UTF-8".
  r.encodingName = row >= 0 && row < text::kTextEncodingCount ? text::textEncodingName(readIn)
                                                              : QStringLiteral("UTF-8");
  r.validUtf8 = decoded.validUtf8;
  if (decoded.invalid > 0) {
    r.invalid = decoded.invalid;
    // The position of the first bad byte becomes a line number, counted from 1.
    r.firstInvalidLine = text::lineNumberAt(text, decoded.firstInvalidAt);
  }
  // The characters 0, 1 and 2 are deleted as the list is read.
  const auto isCode = [](QChar c) { return text::isDeletedCode(c.unicode()); };
  // The first hit gives the line, and the count starts from that same position, so characters
  // before it are not scanned twice; with no hit both fields keep their defaults.
  const auto code = std::find_if(text.cbegin(), text.cend(), isCode);
  if (code != text.cend()) {
    r.deletedCodes = std::count_if(code, text.cend(), isCode);
    r.firstDeletedCodeLine = text::lineNumberAt(text, code - text.cbegin());
  }
  // Valid UTF-8 read as one-byte text is the case where the advice to import as UTF-8 applies.
  if (decoded.validUtf8 && isOneByte(readIn)) {
    // Every character beyond ASCII came from a byte of a UTF-8 sequence.
    text::LineEnds ends;
    // Lines are numbered from 1, and LineEnds ends them as the reader does, so these numbers match
    // the reader's lines.
    qint64 line = 1;
    // Marks that the current line was already counted, so a line with several characters of 0x80
    // or more adds 1, not several.
    bool counted = false;
    for (const QChar c : text) {
      const text::LineEnds::Step step = ends.take(c.unicode());
      if (step == text::LineEnds::Step::LineEnd) {
        ++line;
        counted = false;
      } else if (step == text::LineEnds::Step::Kept && c.unicode() >= 0x80 && !counted) {
        counted = true;
        if (r.utf8Lines++ == 0) r.firstUtf8Line = line;
      }
    }
  }
  return r;
}

QString reportMessage(const ListReport& r, const QString& rateText) {
  // A clean report gives an empty string, so the caller can test for no message with isEmpty.
  if (r.isClean()) return QString();
  const LinesReport& l = r.lines;
  const QString importAsUtf8 =
      QStringLiteral("The file is valid UTF-8: import it with UTF-8 chosen.");
  const QString keptAsRead = QStringLiteral("kept as read, not converted");

  // Why lines that look like subtitle lines are none as they stand, kind by
  // kind: how many, the first, and the reason.
  struct Unreadable {
    qint64 count, first;
    QString reason;
  };
  // The three reasons a line that looks like a subtitle line is kept as read; they serve twice, as
  // entries of their own when the list has subtitle lines and summed into one sentence when it has
  // none.
  const Unreadable unreadable[] = {
      {l.notTimecodes, l.firstNotTimecodes,
       QStringLiteral("a field like a timecode is no timecode of four fields of one or two "
                      "digits, or a line lacks its second comma")},
      {l.blanksInside, l.firstBlanksInside,
       QStringLiteral("a timecode has blanks between its digits and marks")},
      {l.signedFields, l.firstSignedFields,
       QStringLiteral("a field like a timecode has a sign, which no timecode has")},
  };

  // Each kind the message names, in the order it names them, reads
  // "<count> <things> <what> (first on line <first>)<rest>".
  struct Entry {
    qint64 count;
    const char *one, *many;
    QString what;
    qint64 first;
    QString rest;
  };
  // The vector's order is the order of the paragraphs; an entry with a count of 0 is dropped when
  // the parts are built.
  std::vector<Entry> entries = {
      {r.invalid, "character", "characters",
       QStringLiteral("could not be read: %1 bytes are not valid %2")
           .arg(byCount(r.invalid, "its", "their"), r.encodingName),
       r.firstInvalidLine,
       QStringLiteral(". They show as \u201C\uFFFD\u201D, and a saved list holds "
                      "\u201C\uFFFD\u201D in their place.") +
           (r.validUtf8 ? u' ' + importAsUtf8 : QString())},
      {r.utf8Lines, "line", "lines",
       QStringLiteral("of UTF-8 text %1 read as %2")
           .arg(byCount(r.utf8Lines, "was", "were"), r.encodingName),
       r.firstUtf8Line,
       QStringLiteral(": their letters show as other characters. ") + importAsUtf8},
      {r.deletedCodes, "character", "characters", QStringLiteral("deleted"), r.firstDeletedCodeLine,
       QStringLiteral(": the control codes 0, 1 and 2 have no place in a list, and a saved list "
                      "holds none.")},
      // The first skipped label as its line writes it, and the label it is read as.
      {l.skippedLabels, "line", "lines",
       QStringLiteral("%1 a drop-frame label that %2 fps does not have, read as the next label "
                      "that exists")
           .arg(byCount(l.skippedLabels, "holds", "hold"), rateText),
       l.firstSkippedLabels,
       (l.firstSkippedLabelText.isEmpty()
            ? QString()
            : QStringLiteral(": %1 is read as %2")
                  .arg(l.firstSkippedLabelText, l.firstSkippedLabelReadAs)) +
           QStringLiteral(". The list may have been made at %1 fps, without drop-frame: if so, "
                          "import it again with %1 chosen.")
               .arg(l.nonDropRate)},
  };
  // A file without a subtitle line tells of these lines in its own words.
  if (!l.noSubtitleLine) {
    // Added only when subtitle lines exist; otherwise the no-list sentence below tells of these
    // lines.
    for (const Unreadable& u : unreadable)
      entries.push_back(
          {u.count, "line", "lines", keptAsRead, u.first, QStringLiteral(": ") + u.reason + u'.'});
  }
  entries.push_back({l.outOfRange, "line", "lines", keptAsRead, l.firstOutOfRange,
                     QStringLiteral(": a timecode is out of range at %1 fps.").arg(rateText)});
  entries.push_back(
      {l.offsetTagsNotSet, "$TapeOffset tag", "$TapeOffset tags", QStringLiteral("set no offset"),
       l.firstOffsetTagNotSet,
       QStringLiteral(": the value is no timecode at %1 fps of four fields of one or two digits, "
                      "or of up to eight digits. The offset stays as it was.")
           .arg(rateText)});

  QStringList parts;
  for (const Entry& e : entries) {
    if (e.count == 0) continue;
    parts << counted(e.count, e.one, e.many) + u' ' + e.what +
                 QStringLiteral(" (first on line %1)").arg(e.first) + e.rest;
  }
  qint64 unreadableLines = 0, firstUnreadable = 0;
  QStringList unreadableReasons;
  for (const Unreadable& u : unreadable) {
    if (u.count == 0) continue;
    unreadableLines += u.count;
    // Takes the lowest first line over the kinds with lines. 0 means none found yet, which works
    // because line numbers start at 1.
    if (firstUnreadable == 0 || u.first < firstUnreadable) firstUnreadable = u.first;
    unreadableReasons << u.reason;
  }
  if (l.noSubtitleLine) {
    // Nothing to convert: said first, and no word of working all the same.
    // Lines that look like subtitle lines are named as such, not as lines
    // kept beside subtitle lines that are not there.
    QString s =
        unreadableLines == 0
            ? QStringLiteral(
                  "This file is no subtitle list: no subtitle line found (a line that begins "
                  "with a timecode, a comma, a second timecode and a comma). Convert and "
                  "Conform make no list of it.")
            : QStringLiteral(
                  "This file is no subtitle list: %1, but %2 (first on line %3): %4. Convert "
                  "and Conform make no list of it.")
                  .arg(unreadableLines == 1 ? QStringLiteral("1 line looks like a subtitle line")
                                            : QStringLiteral("%1 lines look like subtitle lines")
                                                  .arg(unreadableLines))
                  .arg(unreadableLines == 1 ? QStringLiteral("it cannot be read")
                                            : QStringLiteral("none of them can be read"))
                  .arg(firstUnreadable)
                  .arg(unreadableReasons.join(QStringLiteral("; ")));
    // Encoding and other entries follow the no-list sentence, after a blank line.
    if (!parts.isEmpty()) s += QStringLiteral("\n\n") + parts.join(QStringLiteral("\n\n"));
    return s;
  }
  // With subtitle lines present, parts holds at least one entry here, since a clean report
  // returned earlier; this assumes isClean covers every count.
  return QStringLiteral("Not all of this list was taken as it stands.\n\n") +
         parts.join(QStringLiteral("\n\n")) +
         QStringLiteral(
             "\n\nConvert and Conform work all the same; lines kept as read are "
             "written as they are.");
}

QString reportStatus(const ListReport& r) {
  QString s;
  // Every non-zero count adds a " | label: n" segment in a fixed order; with none, the result is
  // empty.
  if (r.invalid > 0) s += QStringLiteral(" | Not valid %1: %2").arg(r.encodingName).arg(r.invalid);
  if (r.utf8Lines > 0)
    s += QStringLiteral(" | UTF-8 read as %1: %2").arg(r.encodingName).arg(r.utf8Lines);
  if (r.deletedCodes > 0)
    s += QStringLiteral(" | Characters 0, 1 and 2 deleted: %1").arg(r.deletedCodes);
  if (r.lines.skippedLabels > 0)
    s += QStringLiteral(" | Drop-frame labels read as the next: %1").arg(r.lines.skippedLabels);
  if (r.lines.offsetTagsNotSet > 0)
    s += QStringLiteral(" | $TapeOffset tags that set no offset: %1").arg(r.lines.offsetTagsNotSet);
  return s;
}

}  // namespace reader
