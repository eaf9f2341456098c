// The open road as the user sees it: asks through the dialogs, shows the
// read in the progress window and fills the main window from what the
// open-and-read command read.
#include "windows/load_list.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <utility>
#include <variant>

#include "commands/open_list.h"
#include "engine/reader/list_reader.h"
#include "engine/reader/read_report.h"
#include "engine/state/list_state.h"
#include "engine/writer/list_writer.h"
#include "files/files.h"
#include "framework/dialogs.h"
#include "framework/events.h"
#include "framework/yield.h"
#include "ui/file_types.h"
#include "ui/text_constants.h"
#include "windows/import_dialogs.h"
#include "windows/load_progress.h"
#include "windows/main_window.h"
#include "windows/main_window_offset.h"
#include "windows/progress_window.h"
#include "windows/result_window.h"
#include "windows/save_result.h"

namespace windows {

namespace {

const QString kNotATextFile = QStringLiteral("Die ausgewählte Datei ist keine Textdatei.");
// A file that is not there is no bad file: said in the language of each
// road's own message.
const QString kMissingDropped = QStringLiteral("Die ausgewählte Datei wurde nicht gefunden.");
const QString kMissingOpened = QStringLiteral("The selected file does not exist.");

int s_readsRunning = 0;

struct ReadRunning {
  ReadRunning() { ++s_readsRunning; }
  ~ReadRunning() { --s_readsRunning; }
  ReadRunning(const ReadRunning&) = delete;
  ReadRunning& operator=(const ReadRunning&) = delete;
};

// The unsaved result the user let go in the save-changes prompt before a new
// list, as it stood then: it closes once that list is taken, never before.
// A result changed since is no longer the one let go.
struct ResultLetGo {
  QPointer<ResultWindow> window;
  int revision = 0;
};
std::optional<ResultLetGo> s_resultLetGo;

// The new list is taken: the result let go for it closes, without asking
// again.
void closeResultLetGo(ListState& state) {
  const std::optional<ResultLetGo> letGo = std::exchange(s_resultLetGo, std::nullopt);
  if (!letGo || !letGo->window ||
      letGo->window->listField->document()->revision() != letGo->revision)
    return;
  state.resultModified = false;
  ResultWindow::closeIfOpen();
}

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

// "134,217,729 bytes (128.0 MiB)"; the limit as "134,217,728 bytes (128 MiB)".
QString bytesText(qint64 bytes, int precision = 1) {
  const QLocale locale;
  return QStringLiteral("%1 bytes (%2)")
      .arg(locale.toString(bytes),
           locale.formattedDataSize(bytes, precision, QLocale::DataSizeIecFormat));
}

// The message of a list refused for its lines, named as the user knows it.
void reportTooManyLines(const QString& name, qint64 lines) {
  const QLocale locale;
  fw::dialogs().messageBox(
      QStringLiteral("\"%1\" is not read: with %2 lines it is longer than the longest list "
                     "Kadrello reads, %3 lines.")
          .arg(name, locale.toString(lines), locale.toString(commands::kLargestListLines)));
}

// The message of a file that was not read: too large (refused before it is
// read), or the road's own text, or its text for a missing file, with the
// file and the reason below it. A cancelled read says nothing.
void reportNotRead(const QString& path, const commands::ReadFailure& failure, const QString& text,
                   const QString& missingText) {
  const files::FolderItem file = path.isEmpty() ? files::FolderItem() : files::FolderItem(path);
  switch (failure.kind) {
    case commands::ReadFailureKind::Cancelled:
      return;
    case commands::ReadFailureKind::TooLarge:
      fw::dialogs().messageBox(
          QStringLiteral("\"%1\" is not read: at %2 it is larger than the largest list Kadrello "
                         "reads, %3.")
              .arg(file.displayName(), bytesText(failure.size),
                   bytesText(commands::kLargestListBytes, 0)));
      return;
    case commands::ReadFailureKind::TooManyLines:
      reportTooManyLines(file.displayName(), failure.lines);
      return;
    case commands::ReadFailureKind::Missing:
    case commands::ReadFailureKind::Unreadable:
      break;
  }
  const QString detail =
      file.isNull() ? failure.reason : file.absolutePath() + u'\n' + failure.reason;
  fw::dialogs().messageBox(failure.kind == commands::ReadFailureKind::Missing ? missingText : text,
                           detail);
}

// After a list was loaded: when not all was taken as it stands, one message
// says so. Convert and Conform stay open to the user.
void showReadMessage(const ListState& state) {
  const QString message =
      reader::reportMessage(state.loadedListReport, writer::rateText(state.settings.sourceRate));
  if (!message.isEmpty()) fw::dialogs().messageBox(message);
}

// The main window in front with the focus on Convert, ready for the next step.
void showMainWindowReady(ListState& state) {
  MainWindow* main = MainWindow::instance(state);
  main->showWindow();
  main->convertButton->setFocus(Qt::OtherFocusReason);
}

// Takes a read list into the state and the main window: the list field, the
// offset's rate label, the frames label emptied, the offset of a tag, and the
// window named `title`. The list goes into the field first: when the memory
// for it cannot be had, false with why in `noRoom`, and the list loaded
// before stays in the state and the field.
bool showLoadedList(ListState& state, commands::ReadList&& list, const QString& title,
                    std::exception_ptr& noRoom) {
  const ReadRunning running;
  MainWindow* main = MainWindow::instance(state);
  try {
    main->setListText(list.shownText());
  } catch (const std::bad_alloc&) {
    noRoom = std::current_exception();
    return false;
  }
  list.textAsRead.reset();
  main->offsetRateLabel->setText(reader::rateLabelText(list.rate));
  main->offsetFramesLabel->setText(QString());
  if (commands::takeReadList(state, std::move(list))) {
    // The offset of the tag, stored by the one rule of the offset (its day
    // complement while subtracting with the offset applied), labelled with
    // the mode's sign.
    main->offsetField->setText(state.offset.shownText);
    mainwindowoffset::tagRead(state);
  }
  main->clearDefaultButton(main->importButton);
  main->setTitle(title);
  return true;
}

// Runs `step` on the state once the read under way has ended and events
// run again. The call goes with the main window, which is built on the state
// and never outlives it: were the window gone by then, the state may be too,
// and the call is dropped with it.
void afterTheRead(ListState& state, void (*step)(ListState&)) {
  QTimer::singleShot(0, MainWindow::instance(state),
                     [&state, step] { fw::guarded([&state, step] { step(state); }); });
}

}  // namespace

bool isReadingList() { return s_readsRunning > 0; }

bool mayLoadOverResult(ListState& state) {
  s_resultLetGo.reset();
  if (!state.resultModified || !ResultWindow::isOpen()) return true;
  if (promptToSaveResult(state, true)) return false;
  if (ResultWindow* result = ResultWindow::ifOpen())
    s_resultLetGo = ResultLetGo{result, result->listField->document()->revision()};
  return true;
}

bool mayLoadDroppedFile(ListState& state, const QString& path) {
  if (const std::optional<commands::ReadFailure> refused = commands::refusalBeforeReading(path)) {
    // Nothing of an earlier drop stays to be loaded in its place.
    state.pendingDrop.bytes.clear();
    state.pendingDrop.fileName.clear();
    reportNotRead(path, *refused, kNotATextFile, kMissingDropped);
    return false;
  }
  return mayLoadOverResult(state);
}

void openListWithDialog(ListState& state) {
  const Finally closing([&state] {
    s_resultLetGo.reset();  // what this load did not take keeps the result
    showMainWindowReady(state);
    ImportDialog::closeIfOpen();
  });

  const QString path = fw::dialogs().openFile(
      WindowTexts::openDialogTitle(), WindowTexts::openDialogPrompt(),
      ProgramFileTypes::openDialogFilters().join(QStringLiteral(";;")), QString());
  if (path.isEmpty()) return;

  fw::WaitCursor wait;
  // The whole file is read and counted before anything of the loaded list
  // changes: a file refused, unreadable or cancelled leaves it as it was.
  LoadProgress progress;
  commands::ReadListOutcome outcome;
  {
    const ReadRunning running;
    outcome = commands::readListFile(path, commands::encodingToReadIn(state.settings),
                                     state.settings.sourceRate, progress.steps());
  }
  commands::ReadList* list = std::get_if<commands::ReadList>(&outcome);
  if (!list) {
    progress.close();
    reportNotRead(path, std::get<commands::ReadFailure>(outcome), WindowTexts::openDialogError(),
                  kMissingOpened);
    return;
  }

  progress.lastStep();
  std::exception_ptr noRoom;
  const bool shown =
      showLoadedList(state, std::move(*list), files::FolderItem(path).name(), noRoom);
  progress.close();  // the message comes over the main window only
  if (!shown) {
    fw::reportException(noRoom);  // over the main window
    return;
  }
  closeResultLetGo(state);
  showReadMessage(state);
}

void loadDroppedList(ListState& state) {
  // A list dropped or handed over while a list is being read, converted or
  // written (each lets events run) is loaded after that, never into the
  // arrays it is working on.
  if (isReadingList() || fw::insideYieldPoint()) {
    afterTheRead(state, &loadDroppedList);
    return;
  }
  const Finally closing([&state] {
    s_resultLetGo.reset();  // what this load did not take keeps the result
    showMainWindowReady(state);
    DropImportDialog::closeIfOpen();
  });

  // A drop whose read failed left nothing pending; the list loaded stays.
  if (state.pendingDrop.fileName.isEmpty()) return;

  fw::WaitCursor wait;
  LoadProgress progress;
  progress.show();
  // Read and counted before anything of the loaded list changes; cancelled,
  // the list loaded stays and the bytes of this one go.
  const QString name = state.pendingDrop.fileName;
  commands::ReadListOutcome outcome;
  {
    const ReadRunning running;
    outcome = commands::readPendingDropList(state, progress.steps());
  }
  commands::ReadList* list = std::get_if<commands::ReadList>(&outcome);
  if (!list) {
    progress.close();
    const commands::ReadFailure& failure = std::get<commands::ReadFailure>(outcome);
    if (failure.kind == commands::ReadFailureKind::TooManyLines)
      reportTooManyLines(name, failure.lines);
    return;
  }

  progress.lastStep();
  // The target rate stays as the main window shows it: the result is named
  // with its tag.
  const QString title = list->fileName;
  std::exception_ptr noRoom;
  const bool shown = showLoadedList(state, std::move(*list), title, noRoom);
  progress.close();  // the message comes over the main window only
  if (!shown) {
    // The bytes that did not fit go, as those of a cancelled load.
    state.pendingDrop.bytes = QByteArray();
    state.pendingDrop.fileName.clear();
    fw::reportException(noRoom);  // over the main window
    return;
  }
  closeResultLetGo(state);
  // A result the user kept open after Cancel stays unsaved.
  if (!ResultWindow::isOpen()) state.resultModified = false;
  showReadMessage(state);
}

bool readPendingDrop(ListState& state, const QString& path, bool useDisplayName) {
  std::optional<commands::ReadFailure> failure;
  {
    // No file, no progress window.
    std::optional<fw::WaitCursor> wait;
    std::optional<LoadProgress> progress;
    if (!path.isEmpty()) {
      wait.emplace();
      progress.emplace();
    }
    failure = commands::readPendingDrop(state, path, useDisplayName,
                                        progress ? progress->steps().bytesRead : nullptr);
  }
  if (!failure) return true;
  s_resultLetGo.reset();  // no list comes: the result stays
  reportNotRead(path, *failure, kNotATextFile, kMissingDropped);
  return false;
}

void countLoadedListAtSourceRate(ListState& state) {
  if (!commands::loadedListNeedsRecount(state)) return;
  // Not into the arrays of a read still running: after it.
  if (isReadingList()) {
    afterTheRead(state, &countLoadedListAtSourceRate);
    return;
  }
  {
    fw::WaitCursor wait;
    const ReadRunning running;
    // The progress window goes away on every exit, also when reading fails: it
    // is application-modal and would block the program.
    const Finally closeProgress([] { ProgressWindow::closeIfOpen(); });
    LinesProgress lines;
    commands::recountLoadedList(state, recountSteps(lines));
    ProgressWindow::closeIfOpen();
    // Counting the same list again only updates an open main window: the
    // offset's rate label; the offset and its frames label stay.
    if (MainWindow* main = MainWindow::ifOpen()) {
      main->offsetRateLabel->setText(reader::rateLabelText(state.settings.sourceRate));
      main->clearDefaultButton(main->importButton);
    }
  }
  // At the new rate the lines may read otherwise (labels it lacks, frames out
  // of its range): the user hears of it as after a load, not first from
  // Convert's status line.
  showReadMessage(state);
}

}  // namespace windows
