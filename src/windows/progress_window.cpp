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

WindowProgesBar::WindowProgesBar() : fw::Implicit<WindowProgesBar>(fw::FrameType::MovableModal) {}

WindowProgesBar::~WindowProgesBar() = default;

void WindowProgesBar::Layout() {
  setTitle(QStringLiteral("Lade STL-Datei"));
  setContentSize(300, 150);
  setMinimumContentSize(64, 64);
  setMaximumContentSize(32000, 32000);
  setResizable(false);
  setTitleBarButtons(true, true, false);
}

void WindowProgesBar::CreateControls() { _CreateControls0(); }

void WindowProgesBar::_CreateControls0() {
  StaticText1 = addLabel(this, QStringLiteral("StaticText1"), 20, 14, 260, 20,
                         QStringLiteral("Lade STL-Datei"));
  QFont bold = StaticText1->font();
  bold.setBold(true);
  StaticText1->setFont(bold);

  ProgressBar1 = add<QProgressBar>(QStringLiteral("ProgressBar1"), 20, 46, 260, 20);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);

  StaticText2 = addLabel(this, QStringLiteral("StaticText2"), 20, 78, 260, 20,
                         QStringLiteral("lese Zeile: X"));
  QFont small = StaticText2->font();
  small.setPointSize(10);
  StaticText2->setFont(small);

  btnCancel = add<QPushButton>(QStringLiteral("btnCancel"), 200, 112, 80, 20);
  btnCancel->setText(QStringLiteral("Abbruch"));
  btnCancel->setEnabled(false);  // until a load that can stop runs the window

  onOpen(StaticText1, [this] { StaticText1_Open(); });
  onOpen(StaticText2, [this] { StaticText2_Open(); });
  onOpen(btnCancel, [this] { btnCancel_Open(); });
}

void WindowProgesBar::BindEvents() {
  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Action(); });
}

void WindowProgesBar::btnCancel_Action() {
  if (!m_cancellable) return;
  m_cancelRequested = true;
  btnCancel->setEnabled(false);  // heard; the load ends at its next step
}

void WindowProgesBar::btnCancel_Open() { btnCancel->setText(SprachModul::W2_btn_Cancel()); }

void WindowProgesBar::setCancellable(bool cancellable) {
  m_cancellable = cancellable;
  btnCancel->setEnabled(cancellable && !m_cancelRequested);
}

void WindowProgesBar::closeEvent(QCloseEvent* event) {
  // The close box asks as Cancel does; the reading that runs the window
  // closes it when it ends.
  if (event->spontaneous()) {
    event->ignore();
    btnCancel_Action();
    return;
  }
  fw::Implicit<WindowProgesBar>::closeEvent(event);
}

void WindowProgesBar::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    btnCancel_Action();
    return;
  }
  fw::Implicit<WindowProgesBar>::keyPressEvent(event);
}

void WindowProgesBar::StaticText1_Open() { StaticText1->setText(SprachModul::WPgBar_Text()); }

void WindowProgesBar::StaticText2_Open() { StaticText2->setText(SprachModul::WPgBar_LeseZeile()); }

void WindowProgesBar::Event_Open() { setTitle(SprachModul::WPgBar_Title()); }

void WindowProgesBar::requestRedraw(bool always) {
  if (redrawObserver) redrawObserver(*this);
  const bool due =
      always || !m_sinceRepaint.isValid() || m_sinceRepaint.elapsed() >= kRepaintIntervalMs;
  if (due) {
    content()->setUpdatesEnabled(true);
    UpdateNow();
    m_sinceRepaint.start();
  }
  // Until the next due request the bar and the counter change unpainted (the
  // bar would otherwise repaint itself at once on many value changes).
  content()->setUpdatesEnabled(always);
}
