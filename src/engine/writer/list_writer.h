#pragma once
// Building the new STL list from the loaded lines and the result timecodes.
// Pure: everything it needs comes in through ListInputs, nothing is changed.
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <functional>

#include "engine/model/list_lines.h"
#include "engine/rates/frame_rate.h"

struct ListState;

namespace writer {

// Opening text of header line 2 for the two writers.
inline const QString kConvertedFrom = QStringLiteral("// Converted from: '");
inline const QString kConformedFrom = QStringLiteral("// Conformed from: '");

struct ListInputs {
  // The loaded lines, indexes 0..lastLineIndex, with their result texts.
  // Only kind, trimmed, output, subtitleText, resultInText and resultOutText
  // are read: what is made of a line is what the reader found it to be
  // (kind). A copy of the state's lines shares their data.
  model::ListLines lines;
  qint32 lastLineIndex = -1;

  qint32 separator = 9;        // SeparatorCode: > 0 that character, 0 none, < 0 no rebuild
  bool offsetApplied = false;  // the tape-offset check box
  bool addOffset = true;
  QString offsetFieldText;  // the tape-offset field as it reads now
  rates::FrameRate sourceRate = rates::FrameRate::Pal25;
  rates::FrameRate targetRate = rates::FrameRate::Pal25;
  QString fileName;      // quoted in header line 2
  QString appendixName;  // the target's rate tag, names the result (with fileName)
  QDateTime clock;       // one reading for year, long date and long time
  QLocale locale;        // gives the long date and long time forms
  QString accountName;
  QString headerOpening = kConvertedFrom;

  // Status line texts (localized by the caller).
  QString statusOldRate = QStringLiteral("Original Framerate: ");
  QString statusNewRate = QStringLiteral(" | New Framerate: ");
  // Each followed by its count, only when there are such lines: lines with
  // fields like timecodes that are none as they stand, and lines with a
  // timecode out of range, both written as read.
  QString statusKeptAsRead = QStringLiteral(" | Lines kept as read, not converted: ");
  QString statusOutOfRange = QStringLiteral(" | Timecodes out of range, kept as read: ");
  // What else reading the list could not take as it stands (bytes not valid
  // in its encoding, UTF-8 read in a one-byte encoding), put last.
  QString statusReadReport;

  // Called once per line when set; lets the caller keep the interface alive.
  std::function<void()> yieldPoint;
};

struct ListResult {
  QString listText;    // header and every line, each ending in CR
  QString title;       // resultFileName(fileName, appendixName)
  QString statusLine;  // old and new rate for the result window, and the lines kept as read
  // Subtitle lines written exactly as read, as the reader found them, and
  // reported: fields like timecodes that are none as they stand, and pairs
  // with a field out of range.
  qint64 keptAsRead = 0;
  qint64 outOfRange = 0;
};

ListResult buildList(const ListInputs& in);

// The name offered for a result: the list's own name without its last
// extension, "-", the target rate's tag and ".stl" ("liste.stl" converted to
// 29.97 is "liste-NTSC2997.stl"); "Untitled" stands in for a list without a
// name. An empty tag is the tag of targetRate.
QString resultFileName(const QString& listName, const QString& rateTag,
                       rates::FrameRate targetRate);

// Shortest decimal text of a rate ("23.98", "24", "29.97").
QString rateText(rates::FrameRate rate);
// " DF; (drop Frame)" at 29.97 and 59.94, " NDF; (non-drop Frame)" otherwise.
QString rateMark(rates::FrameRate rate);
// Whether a character ends a line anywhere the list may go: the codes below
// 32, U+0085, the line and paragraph separators U+2028 and U+2029, and U+FDD0
// and U+FDD1, where Qt's text document starts a new block. Written into the
// header such a character would break a comment line and could forge a
// subtitle line, so the header writes a blank for it.
bool endsALine(QChar c);
// The header comment block, eight lines at most, each ending in CR.
QString buildHeader(const ListInputs& in);

// The inputs as the program holds them now: the lines and settings of the
// list state, the clock, the system locale and the account name. The two
// values that live in main window controls come from the caller.
ListInputs listInputsFromState(const ListState& state, const QString& headerOpening,
                               bool offsetApplied, const QString& offsetFieldText);

}  // namespace writer
