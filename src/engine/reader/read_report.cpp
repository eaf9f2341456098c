#include "engine/reader/read_report.h"

#include <QStringList>
#include <algorithm>

namespace reader {

namespace {

bool isOneByte(text::TextEncoding e) {
  return e == text::TextEncoding::MacRoman || e == text::TextEncoding::DOSLatin1 ||
         e == text::TextEncoding::ISOLatin1 || e == text::TextEncoding::WindowsLatin1;
}

// The number (from 1) of the line that holds text[at].
qint64 lineOf(const QString& text, qsizetype at) {
  qint64 line = 1;
  const qsizetype end = std::min(at, text.size());
  for (qsizetype i = 0; i < end; ++i) {
    const QChar c = text[i];
    if (c == u'\n' || (c == u'\r' && !(i + 1 < text.size() && text[i + 1] == u'\n'))) ++line;
  }
  return line;
}

QString counted(qint64 n, const char* one, const char* many) {
  return QString::number(n) + u' ' + QString::fromLatin1(n == 1 ? one : many);
}

}  // namespace

ListReport encodingReport(const QString& text, text::TextEncoding readIn,
                          const text::DecodeReport& decoded) {
  ListReport r;
  const int row = static_cast<int>(readIn);
  r.encodingName = row >= 0 && row < text::kTextEncodingCount ? text::textEncodingName(readIn)
                                                              : QStringLiteral("UTF-8");
  r.validUtf8 = decoded.validUtf8;
  if (decoded.invalid > 0) {
    r.invalid = decoded.invalid;
    r.firstInvalidLine = lineOf(text, decoded.firstInvalidAt);
  }
  // The characters 0, 1 and 2 are deleted as the list is read.
  const auto isCode = [](QChar c) { return c.unicode() <= 2; };
  const auto code = std::find_if(text.cbegin(), text.cend(), isCode);
  if (code != text.cend()) {
    r.deletedCodes = std::count_if(code, text.cend(), isCode);
    r.firstDeletedCodeLine = lineOf(text, code - text.cbegin());
  }
  if (decoded.validUtf8 && isOneByte(readIn)) {
    // Every character beyond ASCII came from a byte of a UTF-8 sequence.
    qint64 line = 1;
    bool counted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar c = text[i];
      if (c == u'\n' || (c == u'\r' && !(i + 1 < text.size() && text[i + 1] == u'\n'))) {
        ++line;
        counted = false;
      } else if (c.unicode() >= 0x80 && !counted) {
        counted = true;
        if (r.utf8Lines++ == 0) r.firstUtf8Line = line;
      }
    }
  }
  return r;
}

QString reportMessage(const ListReport& r, const QString& rateText) {
  if (r.isClean()) return QString();
  QStringList parts;
  if (r.invalid > 0) {
    QString s = counted(r.invalid, "character", "characters") +
                QStringLiteral(" could not be read: %1 bytes are not valid %2 (first on line %3). ")
                    .arg(r.invalid == 1 ? QStringLiteral("its") : QStringLiteral("their"))
                    .arg(r.encodingName)
                    .arg(r.firstInvalidLine) +
                QStringLiteral(
                    "They show as \u201C\uFFFD\u201D, and a saved list holds \u201C\uFFFD\u201D "
                    "in their place.");
    if (r.validUtf8) s += QStringLiteral(" The file is valid UTF-8: import it with UTF-8 chosen.");
    parts << s;
  }
  if (r.utf8Lines > 0) {
    parts << counted(r.utf8Lines, "line", "lines") +
                 QStringLiteral(
                     " of UTF-8 text %1 read as %2 (first on line %3): their letters "
                     "show as other characters. The file is valid UTF-8: import it "
                     "with UTF-8 chosen.")
                     .arg(r.utf8Lines == 1 ? QStringLiteral("was") : QStringLiteral("were"))
                     .arg(r.encodingName)
                     .arg(r.firstUtf8Line);
  }
  if (r.deletedCodes > 0) {
    parts << counted(r.deletedCodes, "character", "characters") +
                 QStringLiteral(
                     " deleted (first on line %1): the control codes 0, 1 and 2 have no "
                     "place in a list, and a saved list holds none.")
                     .arg(r.firstDeletedCodeLine);
  }
  const LinesReport& l = r.lines;
  if (l.skippedLabels > 0) {
    const QString nonDrop = QString::number(l.nonDropRate);
    // The first such label as its line writes it, and the label it is read as.
    const QString example = l.firstSkippedLabelText.isEmpty()
                                ? QString()
                                : QStringLiteral(": %1 is read as %2")
                                      .arg(l.firstSkippedLabelText, l.firstSkippedLabelReadAs);
    parts << counted(l.skippedLabels, "line", "lines") +
                 QStringLiteral(
                     " %1 a drop-frame label that %2 fps does not have, read as the next "
                     "label that exists (first on line %3)%4. The list may have been made "
                     "at %5 fps, without drop-frame: if so, import it again with %5 chosen.")
                     .arg(l.skippedLabels == 1 ? QStringLiteral("holds") : QStringLiteral("hold"))
                     .arg(rateText)
                     .arg(l.firstSkippedLabels)
                     .arg(example)
                     .arg(nonDrop);
  }
  // Why lines that look like subtitle lines are none as they stand, kind by
  // kind: how many, the first, and the reason.
  struct Unreadable {
    qint64 count, first;
    QString reason;
  };
  const Unreadable unreadable[] = {
      {l.notTimecodes, l.firstNotTimecodes,
       QStringLiteral("a field like a timecode is no timecode of four fields of one or two "
                      "digits, or a line lacks its second comma")},
      {l.blanksInside, l.firstBlanksInside,
       QStringLiteral("a timecode has blanks between its digits and marks")},
      {l.signedFields, l.firstSignedFields,
       QStringLiteral("a field like a timecode has a sign, which no timecode has")},
  };
  qint64 unreadableLines = 0, firstUnreadable = 0;
  QStringList unreadableReasons;
  for (const Unreadable& u : unreadable) {
    if (u.count == 0) continue;
    unreadableLines += u.count;
    if (firstUnreadable == 0 || u.first < firstUnreadable) firstUnreadable = u.first;
    unreadableReasons << u.reason;
  }
  if (!l.noSubtitleLine) {
    for (const Unreadable& u : unreadable) {
      if (u.count == 0) continue;
      parts << counted(u.count, "line", "lines") +
                   QStringLiteral(" kept as read, not converted (first on line %1): %2.")
                       .arg(u.first)
                       .arg(u.reason);
    }
  }
  if (l.outOfRange > 0) {
    parts << counted(l.outOfRange, "line", "lines") +
                 QStringLiteral(
                     " kept as read, not converted (first on line %1): a timecode is "
                     "out of range at %2 fps.")
                     .arg(l.firstOutOfRange)
                     .arg(rateText);
  }
  if (l.offsetTagsNotSet > 0) {
    parts << counted(l.offsetTagsNotSet, "$TapeOffset tag", "$TapeOffset tags") +
                 QStringLiteral(
                     " set no offset (first on line %1): the value is no timecode at %2 fps "
                     "of four fields of one or two digits, or of up to eight digits. The "
                     "offset stays as it was.")
                     .arg(l.firstOffsetTagNotSet)
                     .arg(rateText);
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
    if (!parts.isEmpty()) s += QStringLiteral("\n\n") + parts.join(QStringLiteral("\n\n"));
    return s;
  }
  return QStringLiteral("Not all of this list was taken as it stands.\n\n") +
         parts.join(QStringLiteral("\n\n")) +
         QStringLiteral(
             "\n\nConvert and Conform work all the same; lines kept as read are "
             "written as they are.");
}

QString reportStatus(const ListReport& r) {
  QString s;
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
