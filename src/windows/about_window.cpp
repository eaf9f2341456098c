#include "windows/about_window.h"

#include <QFont>
#include <QLabel>
#include <QPalette>

#include "engine/program_version.h"
#include "framework/dialogs.h"
#include "framework/events.h"
#include "ui/pictures.h"
#include "ui/text_constants.h"

namespace {

// The program has no web site: the link label stays hidden and opens
// nothing until there is an address that exists.
const char kWebAddress[] = "";

// points: of a 72 dpi screen, that is pixels, so the text fits its place at
// any screen resolution; 0 keeps the system size.
QLabel* centredLabel(QLabel* label, const QString& text, int points) {
  fw::setPlainLabel(label);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  if (points > 0) {
    QFont font = label->font();
    font.setPixelSize(points);
    label->setFont(font);
  }
  label->setText(text);
  return label;
}

void setTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

AboutWindow::AboutWindow() : fw::Implicit<AboutWindow>(fw::FrameType::MovableModal) {}

QString AboutWindow::webAddress() { return QString::fromLatin1(kWebAddress); }

QString AboutWindow::versionLine() { return QStringLiteral("Kadrello " KADRELLO_VERSION); }

QString AboutWindow::creditsLine() {
  return QStringLiteral("Programm und Gestaltung: das Kadrello-Team");
}

void AboutWindow::Layout() {
  setContentSize(400, 258);
  setMinimumContentSize(64, 64);
  setMaximumContentSize(32000, 32000);
  setResizable(false);
  setTitleBarButtons(true, true, false);
  setTitle(QStringLiteral("Über Kadrello"));
  setClosedByEscape(true);
}

void AboutWindow::CreateControls() { _CreateControls0(); }

void AboutWindow::_CreateControls0() {
  StaticText1 = add<QLabel>(QStringLiteral("StaticText1"), 20, 14, 360, 20);
  centredLabel(StaticText1, versionLine(), 0);
  setTextColour(StaticText1, Qt::black);

  StaticText3 = add<QLabel>(QStringLiteral("StaticText3"), 20, 218, 360, 20);
  centredLabel(StaticText3, creditsLine(), 11);
  StaticText3->setWordWrap(true);
  setTextColour(StaticText3, Qt::black);

  StaticTextURL = add<QLabel>(QStringLiteral("StaticTextURL"), 20, 186, 360, 20);
  centredLabel(StaticTextURL, webAddress(), 11);
  QFont linkFont = StaticTextURL->font();
  linkFont.setUnderline(true);
  StaticTextURL->setFont(linkFont);
  setTextColour(StaticTextURL, QColor(0x00, 0x00, 0xFF));
  StaticTextURL->setVisible(!webAddress().isEmpty());

  Canvas1 = add<fw::Canvas>(QStringLiteral("Canvas1"), 136, 46, 128, 128);
  Canvas1->setFocusPolicy(Qt::NoFocus);
  Canvas1->setBackdrop(Icon_kadrello02icon128());
}

void AboutWindow::BindEvents() {
  fw::onMouseUp(StaticTextURL, [this](int x, int y) { StaticTextURL_MouseUp(x, y); });
  fw::onMouseExit(StaticTextURL, [this] { StaticTextURL_MouseExit(); });
  fw::onMouseEnter(StaticTextURL, [this] { StaticTextURL_MouseEnter(); });
  fw::onMouseDown(StaticTextURL, [this](int x, int y) { return StaticTextURL_MouseDown(x, y); });
}

void AboutWindow::Event_Open() { setTitle(SprachModul::WAbout_Title()); }

bool AboutWindow::Event_MouseDown(int x, int y) {
  Q_UNUSED(x);
  Q_UNUSED(y);
  Close();
  return false;
}

void AboutWindow::StaticTextURL_MouseEnter() {
  if (webAddress().isEmpty()) return;
  if (AboutWindow* w = ifOpen()) w->setMouseCursor(Qt::PointingHandCursor);
}

void AboutWindow::StaticTextURL_MouseExit() {
  if (AboutWindow* w = ifOpen()) w->setMouseCursor(Qt::ArrowCursor);
}

bool AboutWindow::StaticTextURL_MouseDown(int x, int y) {
  Q_UNUSED(x);
  Q_UNUSED(y);
  return true;  // the label takes the press, so the release comes to it
}

void AboutWindow::StaticTextURL_MouseUp(int x, int y) {
  Q_UNUSED(x);
  Q_UNUSED(y);
  if (!webAddress().isEmpty()) fw::dialogs().openUrl(webAddress());
  closeIfOpen();
}
