/*
 * Shows the fixed help text in a read-only field that fills a non-resizable window. helpText
 * builds the text with CR line ends, and createDesignControls turns them into LF before handing
 * the text to the field.
 */
#include "windows/help_window.h"

#include <QPlainTextEdit>
#include <QStringList>

HelpWindow::HelpWindow() : fw::Implicit<HelpWindow>(fw::FrameType::Document) {}

QString HelpWindow::helpText() {
  // Seven paragraphs, one empty line between them.
  const QStringList lines = {
      QStringLiteral("Kadrello konvertiert alle Timecodes einer STL-Datei in die gewünschte "
                     "Framerate. Andere Listenformate werden nicht unterstützt."),
      QString(),
      QStringLiteral("Die Framerate der zu öffnenden Liste muss bekannt sein und vor dem Import "
                     "richtig eingestellt werden."),
      QStringLiteral("Kadrello kann die Framerate einer Liste nicht erraten."),
      QString(),
      QStringLiteral("Auch die Textkodierung muss vor dem Import eingestellt werden, damit die "
                     "Umlaute richtig ankommen."),
      QString(),
      QStringLiteral("Ein \"$TapeOffset\"-Tag mit einem Timecode in der zu importierenden Liste "
                     "wird erkannt und ebenfalls konvertiert. Alle anderen Steuerzeilen und "
                     "Kommentarzeilen werden unverändert übernommen."),
      QString(),
      QStringLiteral("Zu allen Timecodes der Liste kann ein Tape-Offset addiert oder von ihnen "
                     "abgezogen werden."),
      QString(),
      QStringLiteral("Es ist auch möglich, nur einen Tape-Offset zu addieren oder abzuziehen: "
                     "Dazu muss die neue Framerate gleich der Ausgangsframerate sein."),
      QString(),
      QStringLiteral("Viel Spaß bei der Arbeit!"),
      QStringLiteral("Die Benutzung erfolgt auf eigene Gefahr."),
  };
  // Joining with CR puts one break between entries, so an empty entry between two paragraphs
  // yields CR CR, which is a blank line: ["a", "", "b"] gives a CR CR b.
  return lines.join(QChar(13));
}

void HelpWindow::layOut() {
  setContentSize(480, 480);
  setMinimumContentSize(480, 480);
  setMaximumContentSize(32000, 32000);
  setResizable(false);
  setTitleBarButtons(true, false, false);
  setTitle(QStringLiteral("Kadrello Hilfe"));
}

void HelpWindow::createControls() { createDesignControls(); }

void HelpWindow::createDesignControls() {
  // Since 20 + 440 + 20 = 480 and 14 + 446 + 20 = 480, the field leaves a 20-pixel margin on three
  // sides and 14 at the top of the fixed 480 by 480 content.
  helpField = add<QPlainTextEdit>(QStringLiteral("helpField"), 20, 14, 440, 446,
                                  fw::LockLeft | fw::LockTop | fw::LockRight | fw::LockBottom);
  helpField->setReadOnly(true);
  helpField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  helpField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab moves focus out of the field instead of being taken by it.
  helpField->setTabChangesFocus(true);
  helpField->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QPalette palette = helpField->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  helpField->setPalette(palette);
  // The field shows lines with the toolkit's own line breaks.
  QString shown = helpText();
  // helpText itself keeps CR; only this shown copy is converted.
  shown.replace(QChar(13), QChar(10));
  helpField->setPlainText(shown);
}
