/*
 * Implements the dialog service and its Qt-based default. dialogs() returns whatever install()
 * last set, or a function-local QtDialogs when nothing is installed. Each QtDialogs method opens a
 * modal Qt dialog on the stack over dialogParent(), counts itself open through ModalDialogScope,
 * and gives keyboard focus back through KeyboardBack once the dialog is gone. File types declared
 * for the file dialogs are kept in a function-local list keyed by name.
 */
#include "framework/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "framework/focus_return.h"
#include "framework/window.h"

namespace fw {

namespace {

QtDialogs& qtDialogs() {
  // Constructed on first use and kept for the rest of the program.
  static QtDialogs service;
  return service;
}

// Not owned; null means the Qt dialogs are in use.
DialogService* g_installed = nullptr;
// Counts live ModalDialogScope objects; a dialog opened from within another raises it above 1.
int g_openDialogs = 0;

// The window the dialog comes over: the active one, unless it is on its way
// out (a progress window just closed may still count as active).
QWidget* dialogParent() {
  QWidget* active = QApplication::activeWindow();
  // An active window that is no longer visible is skipped for the first visible open window; with
  // none, the dialog has no parent.
  if (active && active->isVisible()) return active;
  for (Window* w : Window::openWindows())
    if (w->isVisible()) return w;
  return nullptr;
}

// Gives the keyboard back to the window the user was in once the dialog has
// gone (declared before the dialog, so it acts after the dialog is deleted).
class KeyboardBack {
 public:
  KeyboardBack() { m_back.remember(); }
  ~KeyboardBack() { m_back.restore(); }
  KeyboardBack(const KeyboardBack&) = delete;
  KeyboardBack& operator=(const KeyboardBack&) = delete;

 private:
  FocusReturn m_back;
};

// A message box whose texts are never read as markup.
void makePlain(QMessageBox& box) {
  box.setTextFormat(Qt::PlainText);
  // setTextFormat on the box covers only the main text; the informative label is found by its Qt
  // object name and set on its own. If no such label exists, nothing more happens.
  if (auto* info = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
    info->setTextFormat(Qt::PlainText);
}

}  // namespace

DialogService& dialogs() { return g_installed ? *g_installed : qtDialogs(); }

DialogService* DialogInstall::install(DialogService* service) {
  // With nothing installed the Qt dialogs are reported as the previous service, so passing the
  // result back to install brings back the dialogs that were in use.
  DialogService* before = g_installed ? g_installed : &qtDialogs();
  g_installed = service;
  return before;
}

namespace {

QList<FileType>& declaredTypes() {
  static QList<FileType> types;
  return types;
}

}  // namespace

void declareFileType(const FileType& type) {
  QList<FileType>& types = declaredTypes();
  // Linear search by exact name; a match is overwritten in place and keeps its position in the
  // list.
  for (FileType& t : types) {
    if (t.Name == type.Name) {
      t = type;
      return;
    }
  }
  types.append(type);
}

std::optional<FileType> DeclaredFileTypes::find(const QString& name) {
  for (const FileType& t : declaredTypes())
    if (t.Name == name) return t;
  return std::nullopt;
}

bool isWebAddress(const QString& address) {
  // Strict parsing rejects malformed text; an address with no host, or with a scheme other than
  // http or https in any letter case, gives false.
  const QUrl url(address, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

ModalDialogScope::ModalDialogScope() { ++g_openDialogs; }

ModalDialogScope::~ModalDialogScope() { --g_openDialogs; }

// Also counts Qt's own application-modal windows, which the counter does not see.
bool modalDialogOpen() { return g_openDialogs > 0 || QApplication::activeModalWidget() != nullptr; }

void QtDialogs::messageBox(const QString& text, const QString& detail) {
  // Counts as open for the whole call, including while exec() runs its nested event loop.
  const ModalDialogScope open;
  const KeyboardBack back;
  QMessageBox box(dialogParent());
  box.setIcon(QMessageBox::NoIcon);
  box.setWindowTitle(QApplication::applicationDisplayName());
  box.setText(text);
  box.setInformativeText(detail);
  makePlain(box);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

PromptButton QtDialogs::prompt(MessageIcon icon, const QString& message, const QString& explanation,
                               const QString& actionCaption, const QString& alternateCaption,
                               const QString& cancelCaption) {
  const ModalDialogScope open;
  const KeyboardBack back;
  QMessageBox box(dialogParent());
  switch (icon) {
    case MessageIcon::Note:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageIcon::Caution:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageIcon::Stop:
      box.setIcon(QMessageBox::Critical);
      break;
  }
  box.setWindowTitle(QApplication::applicationDisplayName());
  box.setText(message);
  box.setInformativeText(explanation);
  makePlain(box);
  QPushButton* action = box.addButton(actionCaption, QMessageBox::AcceptRole);
  QPushButton* alternate = nullptr;
  QPushButton* cancel = nullptr;
  if (!alternateCaption.isEmpty())
    alternate = box.addButton(alternateCaption, QMessageBox::DestructiveRole);
  if (!cancelCaption.isEmpty()) cancel = box.addButton(cancelCaption, QMessageBox::RejectRole);
  box.setDefaultButton(action);
  // With no cancel button no escape button is set.
  if (cancel) box.setEscapeButton(cancel);
  box.exec();
  QAbstractButton* pressed = box.clickedButton();
  if (pressed == action) return PromptButton::Action;
  if (alternate && pressed == alternate) return PromptButton::Alternate;
  // Any other outcome, the cancel button or a close with no button recorded, gives Cancel.
  return PromptButton::Cancel;
}

QString QtDialogs::openFile(const QString& title, const QString& prompt, const QString& nameFilter,
                            const QString& startFolder) {
  const ModalDialogScope open;
  const KeyboardBack back;
  // With no title the prompt becomes the window title; the prompt is shown as the file-name label
  // only when both are given.
  QFileDialog dialog(dialogParent(), title.isEmpty() ? prompt : title, startFolder, nameFilter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (!prompt.isEmpty() && !title.isEmpty()) dialog.setLabelText(QFileDialog::FileName, prompt);
  if (dialog.exec() != QDialog::Accepted) return QString();
  const QStringList chosen = dialog.selectedFiles();
  // Only the first selected file is returned, made absolute.
  return chosen.isEmpty() ? QString() : QFileInfo(chosen.first()).absoluteFilePath();
}

QString QtDialogs::saveFile(const QString& title, const QString& prompt,
                            const QString& suggestedName, const QString& startFolder) {
  const ModalDialogScope open;
  const KeyboardBack back;
  QFileDialog dialog(dialogParent(), title.isEmpty() ? prompt : title, startFolder);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!prompt.isEmpty() && !title.isEmpty()) dialog.setLabelText(QFileDialog::FileName, prompt);
  if (!suggestedName.isEmpty()) {
    // The suggested name is placed in the start folder, or in the current directory when none is
    // given: "notes.txt" with folder "docs" preselects docs/notes.txt.
    const QString folder = startFolder.isEmpty() ? QDir::currentPath() : startFolder;
    dialog.selectFile(QDir(folder).filePath(suggestedName));
  }
  if (dialog.exec() != QDialog::Accepted) return QString();
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : QFileInfo(chosen.first()).absoluteFilePath();
}

void QtDialogs::beep() { QApplication::beep(); }

bool QtDialogs::openUrl(const QString& address) {
  // Checked here as well, so text that is not a web address never reaches QDesktopServices.
  if (!isWebAddress(address)) return false;
  return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

}  // namespace fw
