// Reads the list as a named operation: fills the main window's fields and the progress window.
#include "reader/tcs_to_frames.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <optional>
#include <utility>

#include "dialogs/progress_window.h"
#include "engine/model/module1.h"
#include "engine/reader/list_reader_core.h"
#include "engine/text/text.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/yield.h"
#include "mainwindow/tape_offset.h"
#include "mainwindow/window1.h"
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

void storeReadList(reader::ReadResult&& r) {
  myCompleteString = std::move(r.normalisedText);
  readZeilen = std::move(r.readZeilen);
  maxZeilen = r.maxZeilen;
  outZeilen = std::move(r.outZeilen);
  readTcIn = std::move(r.readTcIn);
  readTcOut = std::move(r.readTcOut);
  readSubtitleText = std::move(r.readSubtitleText);
  readTCInAsNumString = std::move(r.readTCInAsNumString);
  readTCOutAsNumString = std::move(r.readTCOutAsNumString);
  readTCInAsFrames = std::move(r.readTCInAsFrames);
  readTCOutAsFrames = std::move(r.readTCOutAsFrames);
  outTCInAsFrames = std::move(r.outTCInAsFrames);
  outTCOutAsFrames = std::move(r.outTCOutAsFrames);
  outTcIn = std::move(r.outTcIn);
  outTcOut = std::move(r.outTcOut);
}

namespace {

enum class ReadKind {
  Load,   // a list coming in: its tag sets the offset
  Again,  // the loaded list counted at a new source rate
};

void readLoadedText(ReadKind kind) {
  const ReadRunning running;
  const CloseProgressWindow closeProgress;
  const bool load = kind == ReadKind::Load;
  // Reading a list names the main window (and so opens it); counting the
  // same list again only updates an open one.
  const auto mainWindow = [load] { return load ? Window1::instance() : Window1::ifOpen(); };

  // Prepared and shown before the text is split.
  WindowProgesBar* progressWindow = WindowProgesBar::instance();
  progressWindow->ProgressBar1->setMaximum(0);
  fw::setProgressValue(progressWindow->ProgressBar1, 0);
  progressWindow->StaticText2->setText(QString());
  progressWindow->Show();
  progressWindow->requestRedraw();

  qint32 barMaximum = 0;
  reader::ReadProgress progress;
  progress.linesSplit = [&barMaximum, &mainWindow, load](qint32 lastLine) {
    barMaximum = lastLine;
    showProgress(barMaximum, 0, SprachModul::WPgBar_LeseZeile0());
    // The offset's rate label, and the frames label emptied, before the
    // lines; counted again, the offset and its label stay.
    Window1* main = mainWindow();
    if (!main) return;
    if (const std::optional<QString> label = reader::rateLabelText(LastOpenFrameRateIndex))
      main->StaticText9->setText(*label);
    if (load) main->StaticText10->setText(QString());
  };
  progress.lineStep = [&barMaximum](qint32 index) {
    showProgress(barMaximum, qint64(index) + 1, SprachModul::WPgBar_LeseZeile() + fw::Str(index));
  };
  // Paints and timers only: no click can start another read or a
  // conversion while the arrays are half built.
  progress.yieldPoint = [] { fw::yieldPoint(); };

  // The text is handed over, so a long list is normalised in place, not
  // copied; storeReadList puts the normalised text back.
  const double rate = LastOpenFrameRate;
  reader::ReadResult r =
      reader::readList(std::move(myCompleteString), rate, LastOpenFrameRateIndex, progress);

  storeReadList(std::move(r));
  loadedListRate = rate;

  // The last timecode-form "$TapeOffset" tag sets the offset.
  if (load && r.tapeOffset) {
    const reader::TapeOffsetTag& tag = *r.tapeOffset;
    readTapeOffsetAsNumString = tag.numString;
    readTapeOffsetString = tag.text;
    Window1::instance()->EditField2->setText(readTapeOffsetString);
    if (tag.frames) {
      // Stored by the one rule of the offset (its day complement while
      // subtracting with the offset applied), labelled with the mode's sign.
      readTapeOffsetAsFrames = *tag.frames;
      tapeoffset::tagRead();
    } else {
      Window1::instance()->StaticText10->setText(
          reader::tapeOffsetFramesLabel(readTapeOffsetAsFrames));
    }
  }

  // The last step is always shown before the window goes.
  if (WindowProgesBar* window = WindowProgesBar::ifOpen()) window->requestRedraw(true);
  WindowProgesBar::closeIfOpen();
  if (Window1* main = mainWindow()) main->clearDefaultButton(main->btnOpen);
}

}  // namespace

void TCsToFrames() { readLoadedText(ReadKind::Load); }

void TCsToFramesAgain() { readLoadedText(ReadKind::Again); }

}  // namespace Module1
