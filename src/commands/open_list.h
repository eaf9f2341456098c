#pragma once
// Opening and reading a list: a list file, or the bytes of a dropped file,
// read whole in an encoding, counted by the list reader at a source rate and
// taken into a list state; and the loaded list read again at a new source
// rate. Nothing here shows a window: the caller follows the read through
// ReadListProgress and tells the user of the outcome.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <variant>

#include "engine/rates/frame_rate.h"
#include "engine/reader/list_reader.h"
#include "engine/reader/read_report.h"
#include "engine/text/encodings.h"

struct ListSettings;
struct ListState;

namespace commands {

// The largest file taken as a list, 128 MiB: a thousand times a feature
// film's list and half again the longest list the program is measured with
// (1,000,000 lines, 86 MB), while the costliest list of that size (with
// the line bound below) takes at most about 2.4 GB through the windows. A
// larger file is refused before it is read (see README, "Largest list").
inline constexpr qint64 kLargestListBytes = qint64(128) * 1024 * 1024;
// The most lines a list may have, 1,000,000: eleven times a list with a
// subtitle every second for 24 hours, and the longest list the program is
// measured with. What a list costs through the windows grows with its lines
// (each line is a block of both list fields' text documents, some 800 bytes
// in all), not only with its bytes: 8 MiB of empty lines would be 8 million
// lines and several GB. At this bound and the byte bound together the
// costliest list stays at about 2.4 GB (see README, "Largest list"). A
// longer list is refused as soon as its lines are counted, before the
// reader's arrays are made.
inline constexpr qint64 kLargestListLines = 1000000;

// How a read goes on. Each step is optional; a step that answers false stops
// a load, which then fails as Cancelled and changes nothing.
struct ReadListProgress {
  // Bytes of a file read so far of its size: once before the first piece
  // and after each piece (never for a file refused before it is read).
  std::function<bool(qint64 done, qint64 size)> bytesRead;
  // The text is decoded; the reader is about to split it into lines.
  std::function<bool()> linesStarting;
  // The text is split: its lines are 0..lastLineIndex.
  std::function<void(qint32 lastLineIndex)> linesSplit;
  // A progress step at a line (every tenth line and each of the last ten).
  std::function<void(qint32 index)> lineStep;
  // After every line.
  std::function<bool()> lineRead;
  // Every line is read.
  std::function<void()> linesRead;
};

// Why a list was not read.
enum class ReadFailureKind {
  TooLarge,      // larger than kLargestListBytes; refused unread
  TooManyLines,  // more lines than allowed; refused once they are counted
  Unreadable,    // not a regular, readable file, or reading it failed
  Missing,       // nothing is at that place
  Cancelled,     // a step of ReadListProgress answered false
};

struct ReadFailure {
  ReadFailureKind kind = ReadFailureKind::Unreadable;
  QString reason;     // the system's reason, in plain words
  qint64 size = -1;   // the file's size, where it was found
  qint64 lines = -1;  // TooManyLines: the lines the list has
};

// A list read and counted, not yet taken into a state.
struct ReadList {
  reader::ReadResult read;  // the reader's pass at `rate`
  rates::FrameRate rate;
  text::TextEncoding encoding =
      text::TextEncoding::MacRoman;  // read in (a mark overrules the choice)
  reader::ListReport report;         // what decoding could not take as it stands
  // The text as read, kept only where it holds characters the reader deletes
  // (0, 1, 2): shown as read, it then differs from the reader's text.
  std::optional<QString> textAsRead;
  QString fileName;  // the name the user sees; empty for bytes without one
  QString folder;    // the folder of a file read; empty for bytes

  // The text a list field shows of it.
  const QString& shownText() const { return textAsRead ? *textAsRead : read.normalisedText; }
};

using ReadListOutcome = std::variant<ReadList, ReadFailure>;

// The encoding a list without a byte-order mark is read in: the one chosen,
// not that of an earlier file's mark.
text::TextEncoding encodingToReadIn(const ListSettings& settings);

// Reads a list file whole in `encoding` (or the one its byte-order mark
// names), decoded as it is read, and counts it at `sourceRate`. A list of
// more than `largestLineCount` lines is refused (TooManyLines).
ReadListOutcome readListFile(const QString& path, text::TextEncoding encoding,
                             rates::FrameRate sourceRate, const ReadListProgress& progress,
                             qint64 largestLineCount = kLargestListLines);
// Takes a read list into the state as the loaded list: its lines, counts and
// normalised text in place of the old ones, the encoding it was read in as the
// list's encoding (the choice kept for the next list where a mark overruled
// it), the rate it was counted at, its report, its name and folder where it
// has them, and the tape offset of its last timecode-form "$TapeOffset" tag
// (label number, shown text and its count, as read). Returns whether it had
// such a tag.
bool takeReadList(ListState& state, ReadList&& list);
// Puts the reader's lines, counts, normalised text and the lines of its
// report into the state; the rest of the state stays.
void storeReadLines(ListState& state, reader::ReadResult&& lines);

// Reads a dropped or handed-over file whole into state.pendingDrop, to be
// loaded later: the pending bytes and name go first, so nothing of an earlier
// drop stays. A regular, readable file leaves its bytes and its name (the
// display name when useDisplayName) pending and its folder as the list
// folder; anything else (an empty path is no file) leaves nothing pending and
// says why. `bytesRead` follows the read and stops it by answering false.
std::optional<ReadFailure> readPendingDrop(ListState& state, const QString& path,
                                           bool useDisplayName,
                                           const std::function<bool(qint64, qint64)>& bytesRead);
// What a read of the dropped or handed-over file at `path` would refuse
// before its first byte, found without reading it: no file given, nothing at
// that place, not a regular file, not readable, or larger than
// kLargestListBytes (each as readPendingDrop says it). Nothing when the read
// may be tried; it can still fail, or the list be refused once it is read.
std::optional<ReadFailure> refusalBeforeReading(const QString& path);
// Reads the pending dropped bytes as a list, in the encoding chosen (or the
// one their mark names), at the source rate in force; they stay pending.
// Cancelled or refused, the pending bytes go.
ReadListOutcome readPendingDropList(ListState& state, const ReadListProgress& progress,
                                    qint64 largestLineCount = kLargestListLines);

// Whether the loaded list was counted at another source rate than the one in
// force (false while no list is loaded).
bool loadedListNeedsRecount(const ListState& state);
// Reads the loaded list (state.listText) again at the source rate in force:
// its lines, counts and the lines of its report are replaced; its name,
// folder, encoding and the tape offset stay (a "$TapeOffset" tag sets the
// offset when its list is loaded, not when it is counted again). It works on
// the loaded list in place and cannot be stopped: the answers of `progress`
// are not asked.
void recountLoadedList(ListState& state, const ReadListProgress& progress);

}  // namespace commands
