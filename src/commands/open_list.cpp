#include "commands/open_list.h"

#include <algorithm>
#include <utility>

#include "engine/state/list_state.h"
#include "engine/text/line_ends.h"
#include "files/files.h"

namespace commands {

namespace {

// Thrown from the reader's pass when a step asks to stop, or when the list
// has more lines than allowed; caught here.
struct ReadStopped {};
struct TooManyLines {
  qint64 lines;
};

// Whether the text holds one of the codes the reader deletes (0, 1, 2). Only
// then does the reader's normalised text show otherwise in a list field
// than the text as read (the field makes every line end one of its own).
bool holdsDeletedCodes(const QString& text) {
  const char16_t* const begin = reinterpret_cast<const char16_t*>(text.constData());
  return std::any_of(begin, begin + text.size(), text::isDeletedCode);
}

ReadFailure cancelled() { return {ReadFailureKind::Cancelled, QString(), -1}; }

// The reader's pass with the steps of `progress`; within a load a step may
// stop it (ReadStopped), and a list of more than `largestLineCount` lines
// (when given) stops it as soon as its lines are counted, before any line
// array is made (TooManyLines).
reader::ReadResult readLines(QString text, rates::FrameRate rate, const ReadListProgress& progress,
                             bool stoppable, std::optional<qint64> largestLineCount = {}) {
  reader::ReadProgress steps;
  steps.linesSplit = [&progress, largestLineCount](qint32 lastLineIndex) {
    const qint64 lines = qint64(lastLineIndex) + 1;
    if (largestLineCount && lines > *largestLineCount) throw TooManyLines{lines};
    if (progress.linesSplit) progress.linesSplit(lastLineIndex);
  };
  steps.lineStep = progress.lineStep;
  if (progress.lineRead) {
    steps.yieldPoint = [&progress, stoppable] {
      if (!progress.lineRead() && stoppable) throw ReadStopped();
    };
  }
  if (progress.linesStarting && !progress.linesStarting() && stoppable) throw ReadStopped();
  // The text is handed over, so a long list is normalised in place, not copied.
  reader::ReadResult r = reader::readList(std::move(text), rate, steps);
  if (progress.linesRead) progress.linesRead();
  return r;
}

// The decoded text of a list read and counted, its report made of the text
// as decoded (before the reader normalised it).
ReadListOutcome readText(QString text, text::TextEncoding readIn, const text::DecodeReport& decoded,
                         rates::FrameRate rate, const ReadListProgress& progress,
                         qint64 largestLineCount) {
  ReadList list;
  list.report = reader::encodingReport(text, readIn, decoded);
  list.encoding = readIn;
  list.rate = rate;
  // Kept beside the reader's text only where a list field would show it
  // otherwise: a long list is not held twice for nothing.
  if (holdsDeletedCodes(text)) list.textAsRead = text;
  try {
    list.read = readLines(std::move(text), rate, progress, true, largestLineCount);
  } catch (const ReadStopped&) {
    return cancelled();
  } catch (const TooManyLines& tooMany) {
    ReadFailure failure{ReadFailureKind::TooManyLines, QString(), -1};
    failure.lines = tooMany.lines;
    return failure;
  }
  return list;
}

// Why a read of `file` failed, from what the read watch saw and the system said.
ReadFailure failureOf(const files::FolderItem& file, const files::ReadWatch& watch,
                      const QString& reason) {
  if (watch.cancelled) return cancelled();
  if (watch.tooLarge) return {ReadFailureKind::TooLarge, reason, watch.size};
  // A file that is not there is no bad file.
  return {file.isMissing() ? ReadFailureKind::Missing : ReadFailureKind::Unreadable, reason,
          watch.size};
}

files::ReadWatch watchOf(const std::function<bool(qint64, qint64)>& bytesRead) {
  files::ReadWatch watch;
  watch.maxBytes = kLargestListBytes;
  watch.progress = bytesRead;
  return watch;
}

ReadFailure noFileDropped() {
  return {ReadFailureKind::Unreadable, QStringLiteral("What was dropped is not a file."), -1};
}

}  // namespace

void storeReadLines(ListState& state, reader::ReadResult&& r) {
  state.listText = std::move(r.normalisedText);
  state.lastLineIndex = r.lastLineIndex;
  state.lines = std::move(r.lines);
  state.loadedListReport.lines = r.report;
}

text::TextEncoding encodingToReadIn(const ListSettings& settings) {
  if (settings.encodingBeforeMark && settings.encodingBeforeMark->marked == settings.encoding)
    return settings.encodingBeforeMark->chosen;
  return settings.encoding;
}

ReadListOutcome readListFile(const QString& path, text::TextEncoding encoding,
                             rates::FrameRate sourceRate, const ReadListProgress& progress,
                             qint64 largestLineCount) {
  const files::FolderItem file(path);
  // The whole file first, read and counted before anything of a loaded list
  // changes. Decoded as it is read, so a long list is never held twice.
  files::ReadWatch watch = watchOf(progress.bytesRead);
  text::TextEncoding readIn = encoding;
  QString reason;
  text::DecodeReport decoded;
  std::optional<QString> text =
      files::readWholeText(file, encoding, &reason, &readIn, &watch, &decoded);
  if (!text) return failureOf(file, watch, reason);
  ReadListOutcome outcome =
      readText(std::move(*text), readIn, decoded, sourceRate, progress, largestLineCount);
  if (ReadFailure* failure = std::get_if<ReadFailure>(&outcome);
      failure && failure->kind == ReadFailureKind::TooManyLines)
    failure->size = watch.size;
  if (ReadList* list = std::get_if<ReadList>(&outcome)) {
    list->fileName = file.displayName();
    list->folder = file.parent().absolutePath();
  }
  return outcome;
}

bool takeReadList(ListState& state, ReadList&& list) {
  state.clearLines();
  // The encoding a list was read in is its encoding from then on: where a
  // byte-order mark overruled the choice, Save writes what the file was and
  // the settings dialogs show it, so no character is lost on the way out.
  // The choice itself is kept for the next list.
  const text::TextEncoding chosen = encodingToReadIn(state.settings);
  state.settings.encoding = list.encoding;
  if (state.settings.encoding != chosen)
    state.settings.encodingBeforeMark = EncodingBeforeMark{state.settings.encoding, chosen};
  else
    state.settings.encodingBeforeMark.reset();

  list.textAsRead.reset();
  const std::optional<reader::TapeOffsetTag> tag = std::move(list.read.tapeOffset);
  storeReadLines(state, std::move(list.read));
  state.loadedListRate = list.rate;
  const reader::LinesReport lines = state.loadedListReport.lines;
  state.loadedListReport = list.report;
  state.loadedListReport.lines = lines;
  if (!list.fileName.isEmpty()) state.listFileName = list.fileName;
  if (!list.folder.isEmpty()) state.listFolder = list.folder;

  // The last timecode-form "$TapeOffset" tag sets the offset, its count as
  // read; storing it by the rule of the offset is the caller's.
  if (!tag) return false;
  state.offset.labelNumber = tag->labelNumber;
  state.offset.shownText = tag->text;
  state.offset.storedFrames = tag->frames;
  return true;
}

std::optional<ReadFailure> readPendingDrop(ListState& state, const QString& path,
                                           bool useDisplayName,
                                           const std::function<bool(qint64, qint64)>& bytesRead) {
  // Nothing of an earlier drop may be loaded in place of this one.
  state.pendingDrop.bytes.clear();
  state.pendingDrop.fileName.clear();
  if (path.isEmpty()) return noFileDropped();

  const files::FolderItem file(path);
  files::ReadWatch watch = watchOf(bytesRead);
  QString reason;
  std::optional<QByteArray> bytes = files::readWholeFile(file, &reason, &watch);
  if (!bytes) return failureOf(file, watch, reason);
  state.pendingDrop.bytes = std::move(*bytes);
  state.pendingDrop.fileName = useDisplayName ? file.displayName() : file.name();
  state.listFolder = file.parent().absolutePath();
  return std::nullopt;
}

std::optional<ReadFailure> refusalBeforeReading(const QString& path) {
  if (path.isEmpty()) return noFileDropped();
  const files::FolderItem file(path);
  // The read is stopped where it would read its first byte: by then the file
  // was opened as a regular file and its size looked at.
  files::ReadWatch watch = watchOf([](qint64, qint64) { return false; });
  QString reason;
  if (files::readWholeFile(file, &reason, &watch) || watch.cancelled) return std::nullopt;
  return failureOf(file, watch, reason);
}

ReadListOutcome readPendingDropList(ListState& state, const ReadListProgress& progress,
                                    qint64 largestLineCount) {
  // The name of the bytes read now: a file dropped while they are counted
  // is pending in their place by the end.
  const QString fileName = state.pendingDrop.fileName;
  // The bytes were read without an encoding; the chosen one says what they are.
  const text::TextEncoding encoding = encodingToReadIn(state.settings);
  text::TextEncoding readIn = encoding;
  text::DecodeReport decoded;
  QString text = text::decodeText(state.pendingDrop.bytes, encoding, &readIn, &decoded);
  const qint64 size = state.pendingDrop.bytes.size();
  ReadListOutcome outcome = readText(std::move(text), readIn, decoded, state.settings.sourceRate,
                                     progress, largestLineCount);
  if (ReadList* list = std::get_if<ReadList>(&outcome)) {
    list->fileName = fileName;
  } else {
    if (ReadFailure& failure = std::get<ReadFailure>(outcome);
        failure.kind == ReadFailureKind::TooManyLines)
      failure.size = size;
    // Cancelled or refused: the bytes of this list go.
    state.pendingDrop.bytes = QByteArray();
    state.pendingDrop.fileName.clear();
  }
  return outcome;
}

bool loadedListNeedsRecount(const ListState& state) {
  return state.loadedListRate && *state.loadedListRate != state.settings.sourceRate;
}

void recountLoadedList(ListState& state, const ReadListProgress& progress) {
  const rates::FrameRate rate = state.settings.sourceRate;
  reader::ReadResult r = readLines(std::move(state.listText), rate, progress, false);
  storeReadLines(state, std::move(r));
  state.loadedListRate = rate;
}

}  // namespace commands
