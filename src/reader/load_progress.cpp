// The load's progress as a named operation: shows and reads the progress window.
#include "reader/load_progress.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "windows/progress_window.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/yield.h"
#include "ui/text_constants.h"

namespace Module1 {

namespace {

// The bar counts the bytes read in thousandths of the file.
constexpr int kBarSteps = 1000;

}  // namespace

LoadProgress::~LoadProgress() {
  s_current = m_outer;
  close();
}

void LoadProgress::close() {
  if (m_opened) fw::guarded([] { WindowProgesBar::closeIfOpen(); });
  m_opened = false;
}

void LoadProgress::show() {
  if (m_window) return;
  m_shown = true;
  m_opened = !WindowProgesBar::isOpen();
  m_window = WindowProgesBar::instance();
  m_window->ProgressBar1->setMaximum(kBarSteps);
  fw::setProgressValue(m_window->ProgressBar1, 0);
  m_window->StaticText2->setText(SprachModul::WPgBar_LeseZeile0());
  m_window->setCancellable(true);
  m_window->Show();
  m_window->requestRedraw(true);
  goOn(true);
}

fw::ReadWatch LoadProgress::watch(qint64 maxBytes) {
  fw::ReadWatch w;
  w.maxBytes = maxBytes;
  w.progress = [this](qint64 done, qint64 size) {
    show();
    if (m_window && size > 0) {
      fw::setProgressValue(m_window->ProgressBar1, done * kBarSteps / size);
      m_window->requestRedraw(done >= size);
    }
    return goOn(true);
  };
  return w;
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

}  // namespace Module1
