/*
 * Builds the fixed-size modal progress window and turns every way of stopping into one request
 * flag. Heading, bar, counter and a greyed Cancel button are laid out with design captions that
 * the onOpen hooks replace when the window opens. The Cancel button, bare Escape and a close from
 * the close box all go through cancelClicked, which sets the flag only after setCancellable(true).
 * requestRedraw throttles painting by switching updates on the content on for a due repaint and
 * off again until the next.
 */
#include "windows/progress_window.h"

#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "framework/controls.h"
#include "ui/text_constants.h"

namespace {

// A few dozen repaints a second at most.
constexpr qint64 kRepaintIntervalMs = 40;

// A black, left-aligned label that never wraps, so a long counter text stays on its one line.
QLabel* addLabel(fw::Window* window, const QString& name, int left, int top, int width, int height,
                 const QString& text) {
  auto* label = window->add<QLabel>(name, left, top, width, height);
  fw::setPlainLabel(label);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setWordWrap(false);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(pal);
  label->setText(text);
  return label;
}

}  // namespace

ProgressWindow::ProgressWindow() : fw::Implicit<ProgressWindow>(fw::FrameType::MovableModal) {}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::layOut() {
  setTitle(QStringLiteral("Lade STL-Datei"));
  setContentSize(300, 150);
  setMinimumContentSize(64, 64);
  setMaximumContentSize(32000, 32000);
  setResizable(false);
  setTitleBarButtons(true, true, false);
}

void ProgressWindow::createControls() { createDesignControls(); }

void ProgressWindow::createDesignControls() {
  headingLabel = addLabel(this, QStringLiteral("headingLabel"), 20, 14, 260, 20,
                          QStringLiteral("Lade STL-Datei"));
  QFont bold = headingLabel->font();
  bold.setBold(true);
  headingLabel->setFont(bold);

  progressBar = add<QProgressBar>(QStringLiteral("progressBar"), 20, 46, 260, 20);
  progressBar->setRange(0, 100);
  progressBar->setValue(0);
  progressBar->setTextVisible(false);

  lineCountLabel = addLabel(this, QStringLiteral("lineCountLabel"), 20, 78, 260, 20,
                            QStringLiteral("lese Zeile: X"));
  QFont small = lineCountLabel->font();
  small.setPointSize(10);
  lineCountLabel->setFont(small);

  cancelButton = add<QPushButton>(QStringLiteral("cancelButton"), 200, 112, 80, 20);
  cancelButton->setText(QStringLiteral("Abbruch"));
  cancelButton->setEnabled(false);  // until a load that can stop runs the window

  // These run when the window opens, so the German texts above show only until then.
  onOpen(headingLabel, [this] { setHeadingCaption(); });
  onOpen(lineCountLabel, [this] { setLineCountCaption(); });
  onOpen(cancelButton, [this] { setCancelCaption(); });
}

void ProgressWindow::bindEvents() {
  connect(cancelButton, &QPushButton::clicked, this, [this] { cancelClicked(); });
}

void ProgressWindow::cancelClicked() {
  // While the load cannot be stopped, a click, Escape or the close box changes nothing and no
  // request is kept.
  if (!m_cancellable) return;
  m_cancelRequested = true;
  cancelButton->setEnabled(false);  // heard; the load ends at its next step
}

void ProgressWindow::setCancelCaption() {
  cancelButton->setText(WindowTexts::importDialogCancel());
}

// A request once made is never cleared here, so re-enabling after a click still leaves Cancel
// greyed.
void ProgressWindow::setCancellable(bool cancellable) {
  m_cancellable = cancellable;
  cancelButton->setEnabled(cancellable && !m_cancelRequested);
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
  // The close box asks as Cancel does; the reading that runs the window
  // closes it when it ends.
  if (event->spontaneous()) {
    // Ignoring keeps the window up; only a close the program itself asks for reaches the base
    // class.
    event->ignore();
    cancelClicked();
    return;
  }
  fw::Implicit<ProgressWindow>::closeEvent(event);
}

void ProgressWindow::keyPressEvent(QKeyEvent* event) {
  // Only a bare Escape asks; with any modifier the key goes to the base handler.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    cancelClicked();
    return;
  }
  fw::Implicit<ProgressWindow>::keyPressEvent(event);
}

void ProgressWindow::setHeadingCaption() { headingLabel->setText(WindowTexts::progressHeading()); }

void ProgressWindow::setLineCountCaption() {
  lineCountLabel->setText(WindowTexts::progressReadLine());
}

void ProgressWindow::opened() { setTitle(WindowTexts::progressTitle()); }

void ProgressWindow::requestRedraw(bool always) {
  // The observer runs before the due check, so it also sees the requests that paint nothing.
  if (s_redrawObserver) s_redrawObserver(*this);
  // Example: the first request paints, since the timer is not yet started; one 20 ms later only
  // changes values; one 45 ms after the repaint paints and restarts the timer.
  const bool due =
      always || !m_sinceRepaint.isValid() || m_sinceRepaint.elapsed() >= kRepaintIntervalMs;
  if (due) {
    // Updates were switched off by the previous request that was not due, so they must be on
    // before the forced paint.
    content()->setUpdatesEnabled(true);
    updateNow();
    m_sinceRepaint.start();
  }
  // Until the next due request the bar and the counter change unpainted (the
  // bar would otherwise repaint itself at once on many value changes).
  content()->setUpdatesEnabled(always);
}
