// The open road as a named operation: asks through the dialogs and fills the main and result
// windows.
#include "reader/open_list.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "windows/import_dialogs.h"
#include "engine/model/module1.h"
#include "engine/text/encodings.h"
#include "framework/dialogs.h"
#include "framework/events.h"
#include "framework/files.h"
#include "framework/yield.h"
#include "windows/main_window.h"
#include "reader/load_progress.h"
#include "reader/read_report_message.h"
#include "reader/tcs_to_frames.h"
#include "ui/file_types.h"
#include "ui/text_constants.h"
#include "windows/result_window.h"

namespace Module1 {

namespace {

const QString kNotATextFile = QStringLiteral("Die ausgewählte Datei ist keine Textdatei.");
// A file that is not there is no bad file: said in the language of each
// road's own message.
const QString kMissingDropped = QStringLiteral("Die ausgewählte Datei wurde nicht gefunden.");
const QString kMissingOpened = QStringLiteral("The selected file does not exist.");

// Runs the closing steps of a loader when it is left, also by an exception,
// so no dialog stays open behind it.
class Finally {
 public:
  explicit Finally(std::function<void()> steps) : m_steps(std::move(steps)) {}
  ~Finally() { fw::guarded(m_steps); }
  Finally(const Finally&) = delete;
  Finally& operator=(const Finally&) = delete;

 private:
  std::function<void()> m_steps;
};

// The encoding a list without a mark is read in: the one chosen, not that
// of an earlier file's mark.
qint32 chosenEncodingRow(const ListState& state) {
  if (state.settings.encodingBeforeMark &&
      state.settings.encodingBeforeMark->marked == state.settings.encoding)
    return state.settings.encodingBeforeMark->chosen;
  return state.settings.encoding;
}
fw::TextEncoding chosenEncoding(const ListState& state) {
  return static_cast<fw::TextEncoding>(chosenEncodingRow(state));
}

// The encoding a list was read in is its encoding from then on: where a
// byte-order mark overruled the choice, Save writes what the file was and the
// settings dialogs show it, so no character is lost on the way out. The
// choice itself is kept for the next list.
void takeOnEncoding(ListState& state, fw::TextEncoding readIn) {
  const qint32 chosen = chosenEncodingRow(state);
  state.settings.encoding = static_cast<qint32>(readIn);
  if (state.settings.encoding != chosen)
    state.settings.encodingBeforeMark = EncodingBeforeMark{state.settings.encoding, chosen};
  else
    state.settings.encodingBeforeMark.reset();
}

// "134,217,729 bytes (128.0 MiB)"; the limit as "134,217,728 bytes (128 MiB)".
QString bytesText(qint64 bytes, int precision = 1) {
  const QLocale locale;
  return QStringLiteral("%1 bytes (%2)")
      .arg(locale.toString(bytes),
           locale.formattedDataSize(bytes, precision, QLocale::DataSizeIecFormat));
}

// A file too large to be a list is refused before it is read.
void refuseTooLarge(const fw::FolderItem& file, qint64 size) {
  fw::dialogs().messageBox(
      QStringLiteral("\"%1\" is not read: at %2 it is larger than the largest list Kadrello "
                     "reads, %3.")
          .arg(file.displayName(), bytesText(size), bytesText(kLargestListBytes, 0)));
}

// Whether the text holds one of the codes the reader deletes (0, 1, 2). Only
// then does the reader's normalised text show otherwise in the list field
// than the text as read (the field makes every line end one of its own).
bool holdsDeletedCodes(const QString& text) {
  const char16_t* const begin = reinterpret_cast<const char16_t*>(text.constData());
  return std::any_of(begin, begin + text.size(), [](char16_t u) { return u <= 2; });
}

// Reads the list text within the load, keeping the text as read beside it
// for the list field only where the field would show the normalised text
// otherwise: a long list is not held twice for nothing.
struct ReadForField {
  std::optional<ReadList> read;
  std::optional<QString> asRead;
  const QString& fieldText() const { return asRead ? *asRead : read->result.normalisedText; }
};
ReadForField readListText(ListState& state, QString text, LoadProgress& progress) {
  ReadForField r;
  if (!progress.goOn()) return r;
  if (holdsDeletedCodes(text)) r.asRead = text;
  r.read = readForLoad(state, std::move(text));
  return r;
}

// The main window in front with the focus on Convert, ready for the next step.
void showMainWindowReady(ListState& state) {
  Window1* main = Window1::instance(state);
  main->Show();
  main->btnConvert->setFocus(Qt::OtherFocusReason);
}

// The message of a file that could not be read: the road's own text, or its
// text for a missing file, with the file and the reason below it.
void reportUnreadable(const fw::FolderItem& file, const QString& text, const QString& missingText,
                      const QString& reason) {
  const QString detail = file.isNull() ? reason : file.absolutePath() + u'\n' + reason;
  fw::dialogs().messageBox(file.isMissing() ? missingText : text, detail);
}

}  // namespace

void OpenDialog(ListState& state) {
  const Finally closing([&state] {
    showMainWindowReady(state);
    Window2::closeIfOpen();
  });

  const QString path =
      fw::dialogs().openFile(SprachModul::kOpnDlg_Title(), SprachModul::kOpnDlg_PromtText(),
                             FileTypes1::openDialogFilters().join(QStringLiteral(";;")), QString());
  if (path.isEmpty()) return;

  fw::WaitCursor wait;
  const fw::FolderItem file(path);
  // The whole file first, read and counted before anything of the loaded
  // list changes: a file refused, unreadable or cancelled leaves it as it
  // was. Decoded as it is read, so a long list is never held twice.
  LoadProgress progress;
  fw::ReadWatch watch = progress.watch(kLargestListBytes);
  fw::TextEncoding readIn = chosenEncoding(state);
  QString reason;
  fw::DecodeReport decoded;
  std::optional<QString> text =
      fw::readWholeText(file, chosenEncoding(state), &reason, &readIn, &watch, &decoded);
  if (!text) {
    progress.close();
    if (watch.cancelled) return;
    if (watch.tooLarge) {
      refuseTooLarge(file, watch.size);
    } else {
      reportUnreadable(file, SprachModul::kOpnDlg_Error(), kMissingOpened, reason);
    }
    return;
  }
  const reader::ListReport report = reader::encodingReport(*text, readIn, decoded);
  ReadForField read = readListText(state, std::move(*text), progress);
  text.reset();
  if (!read.read) return;

  progress.lastStep();
  ResetVariables(state);
  takeOnEncoding(state, readIn);
  Window1::instance(state)->setListText(read.fieldText());
  read.asRead.reset();
  takeLoadedList(state, std::move(*read.read));
  state.listFileName = file.displayName();
  Window1::instance(state)->setTitle(file.name());
  state.listFolder = file.parent().absolutePath();
  progress.close();  // the message comes over the main window only
  reportListRead(state, report);
}

void ResetVariables(ListState& state) {
  Window1::instance(state)->setListText(QString());
  state.clearLines();
}

void DropInTextFeld(ListState& state) {
  // A list dropped or handed over while a list is being read, converted or
  // written (each lets events run) is loaded after that, never into the
  // arrays it is working on.
  if (isReadingList() || fw::insideYieldPoint()) {
    QTimer::singleShot(0, qApp, [&state] { fw::guarded([&state] { DropInTextFeld(state); }); });
    return;
  }
  const Finally closing([&state] {
    showMainWindowReady(state);
    WindowDropAbfrage::closeIfOpen();
  });

  // A drop whose read failed left nothing pending; the list loaded stays.
  if (state.pendingDrop.fileName.isEmpty()) return;

  fw::WaitCursor wait;
  const QString name = state.pendingDrop.fileName;
  LoadProgress progress;
  progress.show();
  // The bytes were read without an encoding; the chosen one says what they
  // are. Read and counted before anything of the loaded list changes.
  fw::TextEncoding readIn = chosenEncoding(state);
  fw::DecodeReport decoded;
  QString text =
      fw::defineEncoding(state.pendingDrop.bytes, chosenEncoding(state), &readIn, &decoded);
  const reader::ListReport report = reader::encodingReport(text, readIn, decoded);
  ReadForField read = readListText(state, std::move(text), progress);
  if (!read.read) {
    // Cancelled: the list loaded stays, and the bytes of this one go.
    state.pendingDrop.bytes = QByteArray();
    state.pendingDrop.fileName.clear();
    return;
  }

  progress.lastStep();
  state.listFileName = name;
  // The target rate stays as the main window shows it: the result is named
  // with its tag.
  state.clearLines();
  takeOnEncoding(state, readIn);
  Window1::instance(state)->setListText(QString());
  Window1::instance(state)->setListText(read.fieldText());
  read.asRead.reset();
  takeLoadedList(state, std::move(*read.read));
  Window1::instance(state)->setTitle(state.listFileName);
  // A result the user kept open after Cancel stays unsaved.
  if (!Window3::isOpen()) state.resultModified = false;
  progress.close();  // the message comes over the main window only
  reportListRead(state, report);
}

bool readPendingDrop(ListState& state, const QString& path, bool useDisplayName) {
  // Nothing of an earlier drop may be loaded in place of this one.
  state.pendingDrop.bytes.clear();
  state.pendingDrop.fileName.clear();

  const fw::FolderItem file(path);
  std::optional<QByteArray> bytes;
  QString reason = QStringLiteral("What was dropped is not a file.");
  fw::ReadWatch watch;
  if (!path.isEmpty()) {
    fw::WaitCursor wait;
    LoadProgress progress;
    watch = progress.watch(kLargestListBytes);
    bytes = fw::readWholeFile(file, &reason, &watch);
  }
  if (!bytes) {
    if (watch.tooLarge)
      refuseTooLarge(file, watch.size);
    else if (!watch.cancelled)
      reportUnreadable(file, kNotATextFile, kMissingDropped, reason);
    return false;
  }
  state.pendingDrop.bytes = std::move(*bytes);
  state.pendingDrop.fileName = useDisplayName ? file.displayName() : file.name();
  state.listFolder = file.parent().absolutePath();
  return true;
}

void ReadLoadedListAgain(ListState& state) {
  if (!state.loadedListRate || *state.loadedListRate == state.settings.sourceRate)
    return;
  // Not into the arrays of a read still running: after it.
  if (isReadingList()) {
    QTimer::singleShot(0, qApp,
                       [&state] { fw::guarded([&state] { ReadLoadedListAgain(state); }); });
    return;
  }
  fw::WaitCursor wait;
  TCsToFramesAgain(state);
}

}  // namespace Module1
