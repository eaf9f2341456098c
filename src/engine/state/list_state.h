#pragma once
// Everything the program holds about the loaded list, its result and the
// user's settings. The application owns the one instance and hands it to the
// windows and operations that use it. A new ListState holds the program-start
// values: every number 0, every bool false, every text and array empty,
// both rates 25 frames a second; setStartValues then sets the start settings.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "engine/model/list_lines.h"
#include "engine/rates/frame_rate.h"
#include "engine/reader/read_report.h"
#include "engine/text/encodings.h"

// While a list whose byte-order mark overruled the chosen encoding is loaded,
// the settings' encoding is the mark's (so Save writes what the list is) and
// this keeps the encoding that had been chosen, in which the next list
// without a mark is read. An import-settings dialog's OK forgets it.
struct EncodingBeforeMark {
  text::TextEncoding marked = text::TextEncoding::MacRoman;  // what the mark decided
  text::TextEncoding chosen = text::TextEncoding::MacRoman;  // what had been chosen
};

// What the user chose in the import settings and the main window.
struct ListSettings {
  // The encoding lists are read and saved in.
  text::TextEncoding encoding = text::TextEncoding::MacRoman;
  std::optional<EncodingBeforeMark> encodingBeforeMark;
  qint32 listFormat = 0;            // the row of the format popup
  rates::FrameRate sourceRate;      // the rate lists are read at
  rates::FrameRate targetRate;      // the rate Convert and Conform write
  QString targetRateTag;            // names the result ("PAL25")
  bool showImportSettings = false;  // the settings dialog comes before a list is opened
  qint32 separator =
      0;  // character code between the fields of a rebuilt line; 0 none, < 0 no rebuild
  bool addOffset = false;  // the tape offset is added (false: subtracted)
};

// The tape offset of the main window.
struct TapeOffsetState {
  // What the conversion adds, in source frames: the offset's count, or its
  // day complement while subtracting with the offset applied.
  std::uint64_t storedFrames = 0;
  std::uint64_t dayLimit = 0;  // the last frame of a day at the source rate
  qint32 labelNumber = 0;      // the offset shown, as hhmmssff
  QString shownText;           // the text a tag or an arrow step put in the field
  QString committedText;       // the text of the last offset typed and taken over
};

// A file dropped or handed over, read but not yet loaded.
struct PendingDrop {
  QByteArray bytes;
  QString fileName;
};

struct ListState {
  ListSettings settings;

  // The loaded list.
  QString listText;  // the text as the reader normalised it
  QString listFileName;
  QString listFolder;  // empty when unset
  qint32 lastLineIndex = 0;
  // The source rate the list was counted at by the reader; none while no
  // list has been read.
  std::optional<rates::FrameRate> loadedListRate;
  // What reading the loaded list could not take as it stands.
  reader::ListReport loadedListReport;
  bool resultModified = false;  // the result holds changes not saved
  PendingDrop pendingDrop;

  TapeOffsetState offset;
  model::ListLines lines;  // one element per line, indexes 0..lastLineIndex

  // Puts everything back to its program-start value.
  void reset() { *this = ListState(); }
  // Empties the lines, for the lines of a new list to take their place.
  void clearLines() {
    lines = model::ListLines();
    lastLineIndex = 0;
  }
};
