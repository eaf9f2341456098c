/*
 * Shows a fixed-size, movable modal About window holding the version line, the program icon, a
 * link label and a credits line. layOut sets the frame and a design title, and createControls
 * places the labels and the icon canvas. bindEvents wires the link label's mouse events, and
 * opened replaces the title with the localized one. Clicking the background, or releasing on the
 * link, closes the window; the link first opens webAddress when it is not empty.
 */
#include "windows/about_window.h"

#include <QFont>
#include <QLabel>
#include <QPalette>

#include "engine/program_version.h"
#include "framework/dialogs.h"
#include "framework/events.h"
#include "ui/program_pictures.h"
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

// The version macro must expand to a string literal, since it is joined to the literal before it
// at compile time; anything else fails to build.
QString AboutWindow::versionLine() { return QStringLiteral("Kadrello " KADRELLO_VERSION); }

QString AboutWindow::creditsLine() {
  return QStringLiteral("Programm und Gestaltung: das Kadrello-Team");
}

void AboutWindow::layOut() {
  setContentSize(400, 258);
  setMinimumContentSize(64, 64);
  setMaximumContentSize(32000, 32000);
  setResizable(false);
  setTitleBarButtons(true, true, false);
  // This design title is shown only until opened replaces it with the localized one.
  setTitle(QStringLiteral("Über Kadrello"));
  setClosedByEscape(true);
}

void AboutWindow::createControls() { createDesignControls(); }

void AboutWindow::createDesignControls() {
  versionLabel = add<QLabel>(QStringLiteral("versionLabel"), 20, 14, 360, 20);
  centredLabel(versionLabel, versionLine(), 0);
  setTextColour(versionLabel, Qt::black);

  creditsLabel = add<QLabel>(QStringLiteral("creditsLabel"), 20, 218, 360, 20);
  centredLabel(creditsLabel, creditsLine(), 11);
  creditsLabel->setWordWrap(true);
  setTextColour(creditsLabel, Qt::black);

  linkLabel = add<QLabel>(QStringLiteral("linkLabel"), 20, 186, 360, 20);
  centredLabel(linkLabel, webAddress(), 11);
  QFont linkFont = linkLabel->font();
  linkFont.setUnderline(true);
  linkLabel->setFont(linkFont);
  setTextColour(linkLabel, QColor(0x00, 0x00, 0xFF));
  // Visibility follows webAddress at creation. linkEntered and linkReleased check it again, so an
  // empty address gives neither the hand cursor nor an opened link.
  linkLabel->setVisible(!webAddress().isEmpty());

  // The icon is centred horizontally: 136 + 128 / 2 = 200, half the 400-pixel content width.
  iconCanvas = add<fw::Canvas>(QStringLiteral("iconCanvas"), 136, 46, 128, 128);
  iconCanvas->setFocusPolicy(Qt::NoFocus);
  iconCanvas->setBackdrop(programIconPicture());
}

void AboutWindow::bindEvents() {
  fw::onMouseUp(linkLabel, [this](int x, int y) { linkReleased(x, y); });
  fw::onMouseExit(linkLabel, [this] { linkLeft(); });
  fw::onMouseEnter(linkLabel, [this] { linkEntered(); });
  fw::onMouseDown(linkLabel, [this](int x, int y) { return linkPressed(x, y); });
}

void AboutWindow::opened() { setTitle(WindowTexts::aboutTitle()); }

bool AboutWindow::backgroundPressed(int x, int y) {
  Q_UNUSED(x);
  Q_UNUSED(y);
  closeWindow();
  return false;
}

void AboutWindow::linkEntered() {
  if (webAddress().isEmpty()) return;
  // The cursor is set only on an open instance; with none, nothing happens.
  if (AboutWindow* w = ifOpen()) w->setMouseCursor(Qt::PointingHandCursor);
}

void AboutWindow::linkLeft() {
  if (AboutWindow* w = ifOpen()) w->setMouseCursor(Qt::ArrowCursor);
}

bool AboutWindow::linkPressed(int x, int y) {
  Q_UNUSED(x);
  Q_UNUSED(y);
  return true;  // the label takes the press, so the release comes to it
}

void AboutWindow::linkReleased(int x, int y) {
  Q_UNUSED(x);
  Q_UNUSED(y);
  if (!webAddress().isEmpty()) fw::dialogs().openUrl(webAddress());
  // The window closes whether or not a link was opened.
  closeIfOpen();
}
