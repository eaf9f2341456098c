#pragma once
// What reading a list could not take as it stands, in plain words for the
// user: bytes not valid in the encoding read in, UTF-8 read in a one-byte
// encoding, the characters 0, 1 and 2 deleted, subtitle lines kept as read,
// drop-frame labels read as the next, tags that set no offset, a file
// without a subtitle line. A list taken whole says nothing.
#include <QString>

#include "engine/text/encodings.h"

namespace reader {

// What reading the lines could not take as it stands, with the line number
// (from 1) of the first of each kind; 0 when there is none.
struct LinesReport {
  qint64 notTimecodes = 0;  // a field like a timecode that is none as it stands
  qint64 firstNotTimecodes = 0;
  qint64 blanksInside = 0;  // a timecode with blanks between its digits and marks, kept as read
  qint64 firstBlanksInside = 0;
  qint64 signedFields = 0;  // a timecode with a sign, kept as read
  qint64 firstSignedFields = 0;
  qint64 outOfRange = 0;  // a pair of timecodes, a field beyond its range
  qint64 firstOutOfRange = 0;
  qint64 skippedLabels = 0;  // drop-frame labels the rate lacks, read as the next label
  qint64 firstSkippedLabels = 0;
  QString firstSkippedLabelText;    // the first such label as the line writes it
  QString firstSkippedLabelReadAs;  // and the label it is read as
  qint64 offsetTagsNotSet = 0;      // "$TapeOffset" tags with a value that is no timecode
  qint64 firstOffsetTagNotSet = 0;
  bool noSubtitleLine = false;  // a list read without a single pair of timecodes
  int nonDropRate = 0;          // the rate without drop-frame (30, 60) where labels were skipped
  bool isClean() const {
    return notTimecodes == 0 && blanksInside == 0 && signedFields == 0 && outOfRange == 0 &&
           skippedLabels == 0 && offsetTagsNotSet == 0 && !noSubtitleLine;
  }
};

struct ListReport {
  QString encodingName;  // the encoding the list was read in ("Windows Latin 1")
  qint64 invalid = 0;    // characters that stand for bytes not valid in it
  qint64 firstInvalidLine = 0;
  bool validUtf8 = false;  // the file is valid UTF-8 (with characters beyond ASCII)
  qint64 utf8Lines = 0;    // lines with such characters, read in a one-byte encoding
  qint64 firstUtf8Line = 0;
  qint64 deletedCodes = 0;  // the characters 0, 1 and 2, which a list never keeps
  qint64 firstDeletedCodeLine = 0;
  LinesReport lines;

  bool isClean() const {
    return invalid == 0 && utf8Lines == 0 && deletedCodes == 0 && lines.isClean();
  }
};

// The encoding part of the report of a text as decoded (before the reader
// normalised it): line numbers count from 1, the lines as the reader splits
// them (text/line_ends.h).
ListReport encodingReport(const QString& text, text::TextEncoding readIn,
                          const text::DecodeReport& decoded);

// The message shown after reading; empty for a clean report. `rateText` is
// the source rate as the user knows it ("25").
QString reportMessage(const ListReport& report, const QString& rateText);

// The kinds for the result window's status line (" | ..." each) but the
// lines kept as read, which the writer counts itself. Empty when clean.
QString reportStatus(const ListReport& report);

}  // namespace reader
