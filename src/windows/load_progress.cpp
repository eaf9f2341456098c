// The progress window over the reading of a list: shows the steps of the
// open-and-read command and hears its Cancel button.
#include "windows/load_progress.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "engine/text/text.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/yield.h"
#include "ui/text_constants.h"
#include "windows/progress_window.h"

namespace windows {

namespace {

// The bar counts the bytes read in thousandths of the file.
constexpr int kBarSteps = 1000;

// Sets the bar and the counter and asks for a redraw.
void showProgress(qint32 maximum, qint64 value, const QString& text) {
  ProgressWindow* window = ProgressWindow::ifOpen();
  if (!window) return;
  window->progressBar->setMaximum(maximum);
  fw::setProgressValue(window->progressBar, value);
  window->lineCountLabel->setText(text);
  window->requestRedraw();
}

}  // namespace

// --- LinesProgress ----------------------------------------------------------

void LinesProgress::start() {
  ProgressWindow* window = ProgressWindow::instance();
  window->progressBar->setMaximum(0);
  fw::setProgressValue(window->progressBar, 0);
  window->lineCountLabel->setText(QString());
  window->showWindow();
  window->requestRedraw();
}

void LinesProgress::split(qint32 lastLineIndex) {
  m_barMaximum = lastLineIndex;
  showProgress(m_barMaximum, 0, WindowTexts::progressLoading());
}

void LinesProgress::step(qint32 index) {
  showProgress(m_barMaximum, qint64(index) + 1,
               WindowTexts::progressReadLine() + text::numberText(index));
}

void LinesProgress::finish() {
  if (ProgressWindow* window = ProgressWindow::ifOpen()) window->requestRedraw(true);
}

commands::ReadListProgress recountSteps(LinesProgress& lines) {
  commands::ReadListProgress steps;
  steps.linesStarting = [&lines] {
    lines.start();
    return true;
  };
  steps.linesSplit = [&lines](qint32 last) { lines.split(last); };
  steps.lineStep = [&lines](qint32 index) { lines.step(index); };
  steps.lineRead = [] {
    fw::yieldPoint();
    return true;
  };
  steps.linesRead = [&lines] { lines.finish(); };
  return steps;
}

// --- LoadProgress -----------------------------------------------------------

LoadProgress::~LoadProgress() { close(); }

void LoadProgress::close() {
  if (m_opened) fw::guarded([] { ProgressWindow::closeIfOpen(); });
  m_opened = false;
}

void LoadProgress::show() {
  if (m_window) return;
  m_shown = true;
  m_opened = !ProgressWindow::isOpen();
  m_window = ProgressWindow::instance();
  m_window->progressBar->setMaximum(kBarSteps);
  fw::setProgressValue(m_window->progressBar, 0);
  m_window->lineCountLabel->setText(WindowTexts::progressLoading());
  m_window->setCancellable(true);
  m_window->showWindow();
  m_window->requestRedraw(true);
  goOn(true);
}

void LoadProgress::showBytesRead(qint64 done, qint64 size) {
  show();
  if (m_window && size > 0) {
    fw::setProgressValue(m_window->progressBar, done * kBarSteps / size);
    m_window->requestRedraw(done >= size);
  }
}

commands::ReadListProgress LoadProgress::steps() {
  commands::ReadListProgress steps;
  steps.bytesRead = [this](qint64 done, qint64 size) {
    showBytesRead(done, size);
    return goOn(true);
  };
  steps.linesStarting = [this] {
    if (!goOn()) return false;
    m_lines.start();
    return true;
  };
  steps.linesSplit = [this](qint32 last) { m_lines.split(last); };
  steps.lineStep = [this](qint32 index) {
    // Greyed before the last line shows: a cancel heard from then on would
    // come too late to stop anything.
    if (m_lines.isLastLine(index)) lastStep();
    m_lines.step(index);
  };
  steps.lineRead = [this] { return goOn(); };
  steps.linesRead = [this] { m_lines.finish(); };
  return steps;
}

bool LoadProgress::goOn(bool now) {
  if (m_cancelled) return false;
  fw::yieldPointFor(m_window, now);
  // A window gone meanwhile was closed by the user: that, too, stops the load.
  m_cancelled = m_shown && (m_window.isNull() || m_window->cancelRequested());
  return !m_cancelled;
}

void LoadProgress::lastStep() {
  if (m_window) m_window->setCancellable(false);
}

}  // namespace windows
