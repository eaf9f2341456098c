// Reads the list as a named operation: fills the main window's fields and the progress window.
#include "reader/tcs_to_frames.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <optional>
#include <utility>

#include "windows/progress_window.h"
#include "engine/model/module1.h"
#include "engine/reader/list_reader_core.h"
#include "engine/text/text.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/yield.h"
#include "windows/tape_offset_field.h"
#include "windows/main_window.h"
#include "reader/load_progress.h"
#include "reader/read_report_message.h"
#include "ui/text_constants.h"

namespace Module1 {

namespace {

int s_readsRunning = 0;

struct ReadRunning {
  ReadRunning() { ++s_readsRunning; }
  ~ReadRunning() { --s_readsRunning; }
  ReadRunning(const ReadRunning&) = delete;
  ReadRunning& operator=(const ReadRunning&) = delete;
};

// The progress window goes away on every exit of the reader, also when
// reading fails: it is application-modal and would block the program.
struct CloseProgressWindow {
  CloseProgressWindow() = default;
  CloseProgressWindow(const CloseProgressWindow&) = delete;
  CloseProgressWindow& operator=(const CloseProgressWindow&) = delete;
  ~CloseProgressWindow() {
    fw::guarded([] { WindowProgesBar::closeIfOpen(); });
  }
};

// Sets the bar and the counter and asks for a redraw. Changes go to the open
// window only: one that went away meanwhile is not built again for them.
void showProgress(qint32 maximum, qint64 value, const QString& text, bool always = false) {
  WindowProgesBar* window = WindowProgesBar::ifOpen();
  if (!window) return;
  window->ProgressBar1->setMaximum(maximum);
  fw::setProgressValue(window->ProgressBar1, value);
  window->StaticText2->setText(text);
  window->requestRedraw(always);
}

}  // namespace

bool isReadingList() { return s_readsRunning > 0; }

void storeReadList(ListState& state, reader::ReadResult&& r) {
  state.listText = std::move(r.normalisedText);
  state.lines.trimmed = std::move(r.readZeilen);
  state.lastLineIndex = r.maxZeilen;
  state.lines.output = std::move(r.outZeilen);
  state.lines.subtitleText = std::move(r.readSubtitleText);
  state.lines.inLabelNumber = std::move(r.readTCInAsNumString);
  state.lines.outLabelNumber = std::move(r.readTCOutAsNumString);
  state.lines.inCount = std::move(r.readTCInAsFrames);
  state.lines.outCount = std::move(r.readTCOutAsFrames);
  state.lines.resultInCount = std::move(r.outTCInAsFrames);
  state.lines.resultOutCount = std::move(r.outTCOutAsFrames);
  state.lines.resultInText = std::move(r.outTcIn);
  state.lines.resultOutText = std::move(r.outTcOut);
  setLoadedListLines(state, r.lines);
}

namespace {

enum class ReadKind {
  Load,   // a list coming in: its tag sets the offset
  Again,  // the loaded list counted at a new source rate
};

// The reader's pass over a list text with the progress window on screen;
// nothing of the list state or the main window changes. Within a load
// (`cancellable`) that the user cancels it ends with LoadCancelled.
reader::ReadResult readWithProgress(QString text, rates::FrameRate rate, bool cancellable) {
  // Prepared and shown before the text is split.
  WindowProgesBar* progressWindow = WindowProgesBar::instance();
  progressWindow->ProgressBar1->setMaximum(0);
  fw::setProgressValue(progressWindow->ProgressBar1, 0);
  progressWindow->StaticText2->setText(QString());
  progressWindow->Show();
  progressWindow->requestRedraw();

  qint32 barMaximum = 0;
  reader::ReadProgress progress;
  progress.linesSplit = [&barMaximum](qint32 lastLine) {
    barMaximum = lastLine;
    showProgress(barMaximum, 0, SprachModul::WPgBar_LeseZeile0());
  };
  progress.lineStep = [&barMaximum](qint32 index) {
    showProgress(barMaximum, qint64(index) + 1, SprachModul::WPgBar_LeseZeile() + fw::Str(index));
  };
  // Paints and timers only, and the Cancel button of a load: no click can
  // start another read or a conversion while the arrays are half built.
  if (LoadProgress* load = cancellable ? LoadProgress::current() : nullptr) {
    progress.yieldPoint = [load] {
      if (!load->goOn()) throw LoadCancelled();
    };
  } else {
    progress.yieldPoint = [] { fw::yieldPoint(); };
  }

  // The text is handed over, so a long list is normalised in place, not
  // copied; storeReadList puts the normalised text back.
  reader::ReadResult r = reader::readList(std::move(text), rate, progress);
  // The last step is always shown.
  if (WindowProgesBar* window = WindowProgesBar::ifOpen()) window->requestRedraw(true);
  return r;
}

// Takes a read list into the list state and the main window.
void takeReadList(ListState& state, reader::ReadResult&& r, rates::FrameRate rate, ReadKind kind) {
  const bool load = kind == ReadKind::Load;
  // Reading a list names the main window (and so opens it); counting the
  // same list again only updates an open one.
  const auto mainWindow = [load, &state] {
    return load ? Window1::instance(state) : Window1::ifOpen();
  };

  // The offset's rate label, and the frames label emptied; counted again,
  // the offset and its label stay.
  if (Window1* main = mainWindow()) {
    if (r.rateLabel) main->StaticText9->setText(*r.rateLabel);
    if (load) main->StaticText10->setText(QString());
  }

  const std::optional<reader::TapeOffsetTag> tapeOffset = std::move(r.tapeOffset);
  storeReadList(state, std::move(r));
  state.loadedListRate = rate;

  // The last timecode-form "$TapeOffset" tag sets the offset.
  if (load && tapeOffset) {
    const reader::TapeOffsetTag& tag = *tapeOffset;
    state.offset.labelNumber = tag.numString;
    state.offset.shownText = tag.text;
    Window1::instance(state)->EditField2->setText(state.offset.shownText);
    // Stored by the one rule of the offset (its day complement while
    // subtracting with the offset applied), labelled with the mode's sign.
    state.offset.storedFrames = tag.frames;
    tapeoffset::tagRead(state);
  }
  if (Window1* main = mainWindow()) main->clearDefaultButton(main->btnOpen);
}

void readLoadedText(ListState& state, ReadKind kind) {
  const ReadRunning running;
  const CloseProgressWindow closeProgress;
  const rates::FrameRate rate = state.settings.sourceRate;
  reader::ReadResult r = readWithProgress(std::move(state.listText), rate, false);
  WindowProgesBar::closeIfOpen();
  takeReadList(state, std::move(r), rate, kind);
}

}  // namespace

std::optional<ReadList> readForLoad(ListState& state, QString text) {
  const ReadRunning running;
  ReadList read;
  read.rate = state.settings.sourceRate;
  try {
    read.result = readWithProgress(std::move(text), read.rate, true);
  } catch (const LoadCancelled&) {
    return std::nullopt;
  }
  return read;
}

void takeLoadedList(ListState& state, ReadList&& read) {
  const ReadRunning running;
  takeReadList(state, std::move(read.result), read.rate, ReadKind::Load);
}

void TCsToFrames(ListState& state) { readLoadedText(state, ReadKind::Load); }

void TCsToFramesAgain(ListState& state) { readLoadedText(state, ReadKind::Again); }

}  // namespace Module1
