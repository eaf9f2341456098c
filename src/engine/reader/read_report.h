#pragma once
// What reading a list could not take as it stands, in plain words for the
// user: bytes not valid in the encoding read in, UTF-8 read in a one-byte
// encoding, subtitle lines kept as read. A list taken whole says nothing.
#include <QString>

#include "engine/text/encodings.h"

namespace reader {

// The subtitle lines kept as read that the user is told of, with the line
// number (from 1) of the first of each kind; 0 when there is none.
struct LinesReport {
  qint64 notTimecodes = 0;  // a field like a timecode that is none as it stands
  qint64 firstNotTimecodes = 0;
  qint64 outOfRange = 0;  // a pair of timecodes, a field beyond its range
  qint64 firstOutOfRange = 0;
  bool isClean() const { return notTimecodes == 0 && outOfRange == 0; }
};


struct ListReport {
  QString encodingName;  // the encoding the list was read in ("Windows Latin 1")
  qint64 invalid = 0;    // characters that stand for bytes not valid in it
  qint64 firstInvalidLine = 0;
  bool validUtf8 = false;  // the file is valid UTF-8 (with characters beyond ASCII)
  qint64 utf8Lines = 0;    // lines with such characters, read in a one-byte encoding
  qint64 firstUtf8Line = 0;
  LinesReport lines;

  bool isClean() const { return invalid == 0 && utf8Lines == 0 && lines.isClean(); }
};

// The encoding part of the report of a text as decoded (before the reader
// normalised it): line numbers count from 1, a CR LF, a lone CR and a lone
// LF each ending one line.
ListReport encodingReport(const QString& text, text::TextEncoding readIn,
                          const text::DecodeReport& decoded);

// The message shown after reading; empty for a clean report. `rateText` is
// the source rate as the user knows it ("25").
QString reportMessage(const ListReport& report, const QString& rateText);

// The encoding kinds for the result window's status line (" | ..." each);
// the lines kept as read the writer counts itself. Empty when clean.
QString reportStatus(const ListReport& report);

}  // namespace reader
