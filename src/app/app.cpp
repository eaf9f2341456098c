#include "app/app.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <stdexcept>

#include "app/start_program.h"
#include "framework/dialogs.h"
#include "framework/events.h"
#include "framework/window.h"
#include "framework/yield.h"
#include "ui/file_types.h"
#include "ui/menubar.h"
#include "ui/program_pictures.h"
#include "ui/text_constants.h"
#include "windows/about_window.h"
#include "windows/help_window.h"
#include "windows/import_dialogs.h"
#include "windows/load_list.h"
#include "windows/main_window.h"
#include "windows/result_window.h"
#include "windows/save_result.h"

namespace {

// A menu or item of the menu bar by name; a missing one is a fault of the
// menu bar, reported like any other failure of a handler.
fw::MenuItem* findMenu(const QString& menuName) {
  fw::MenuItem* menu = MainMenuBar::instance()->child(menuName);
  if (!menu) throw std::runtime_error("no menu " + menuName.toStdString());
  return menu;
}

fw::MenuItem* findItem(const QString& menuName, const QString& itemName) {
  fw::MenuItem* item = findMenu(menuName)->child(itemName);
  if (!item) throw std::runtime_error("no menu item " + itemName.toStdString());
  return item;
}

}  // namespace

App::App() = default;

App::~App() = default;

App* App::instance() { return dynamic_cast<App*>(fw::Application::current()); }

void App::registerMenuCommands() {
  addMenuHandler(QStringLiteral("FileSaveAs"), [this] { return saveAsCommand(); });
  addMenuHandler(QStringLiteral("FileOpen"), [this] { return openCommand(); });
  addMenuHandler(QStringLiteral("FileImport"), [this] { return importCommand(); });
  addMenuHandler(QStringLiteral("EditConvert"), [this] { return convertCommand(); });
  addMenuHandler(QStringLiteral("FileSave"), [this] { return saveCommand(); });
  addMenuHandler(QStringLiteral("FilePreferences"), [this] { return preferencesCommand(); });
  addMenuHandler(QStringLiteral("FileAbout"), [this] { return aboutCommand(); });
  addMenuHandler(QStringLiteral("HelpManual"), [this] { return helpCommand(); });
}

// --- Start and documents --------------------------------------------------------

void App::start(const QStringList& documents) {
  open();
  m_started = true;
  // Documents of the command line come first, then any handed over while
  // the program was starting.
  m_pending = documents + m_pending;
  deliverPending();
}

int App::runProgram(const QStringList& documents) {
  QTimer::singleShot(0, qApp, [this, documents] { start(documents); });
  return QApplication::exec();
}

void App::deliverDocuments(const QStringList& documents) {
  m_pending += documents;
  deliverPending();
}

void App::documentsHandedOver(const QStringList& documents) {
  if (!documents.isEmpty()) {
    deliverDocuments(documents);
  } else if (fw::Window* front = fw::Window::frontWindow()) {
    front->showWindow();
  }
}

void App::deliverPending() {
  if (!m_started || m_delivering) return;
  m_delivering = true;
  while (!m_pending.isEmpty()) {
    // Handed over while a read, a conversion or a save lets events run, or
    // while a dialog or prompt is open (one a document raised included):
    // the document is opened once that is over, never inside it.
    if (fw::insideYieldPoint() || fw::modalDialogOpen()) {
      ++m_deliveriesPutOff;
      deliverPendingLater();
      break;
    }
    const QString path = m_pending.takeFirst();
    fw::guarded([&] { openDocument(path); });
  }
  m_delivering = false;
}

void App::deliverPendingLater() {
  if (m_retryQueued) return;
  m_retryQueued = true;
  QTimer::singleShot(50, &m_timers, [this] {
    m_retryQueued = false;
    deliverPending();
  });
}

// --- Application events ---------------------------------------------------------

void App::opened() {
  m_state.resultModified = false;
  startProgram(m_state);
}

void App::openDocument(const QString& path) {
  const files::FolderItem document = path.isEmpty() ? files::FolderItem() : files::FolderItem(path);
  // A file that will not do is refused before anything is asked; else an
  // unsaved result is offered for saving first, and Cancel keeps it and
  // loads nothing. The result closes only once the list is taken.
  if (!document.isNull() && !windows::mayLoadDroppedFile(m_state, document.absolutePath())) return;

  lastOpenedDocument = document;

  // Only what this read gives may be loaded: an earlier drop stays behind.
  m_state.pendingDrop.bytes.clear();
  m_state.pendingDrop.fileName.clear();
  if (!lastOpenedDocument.isNull())
    windows::readPendingDrop(m_state, lastOpenedDocument.absolutePath(), true);
  if (MainWindow* main = MainWindow::ifOpen()) main->setMouseCursor(Qt::ArrowCursor);

  if (m_state.pendingDrop.bytes.isEmpty()) return;
  if (m_state.settings.showImportSettings) {
    DropImportDialog::instance(m_state)->showWindow();
  } else {
    windows::loadDroppedList(m_state);
  }
}

void App::enableMenuItems() {
  const QString file = QStringLiteral("FileMenu");
  const QString edit = QStringLiteral("EditMenu");
  const QString help = QStringLiteral("HelpMenu");
  findMenu(file)->setText(AppText::kFile());
  findItem(file, QStringLiteral("FileOpen"))->setText(AppText::kOpen());
  findItem(file, QStringLiteral("FileImport"))->setText(AppText::kImport());
  findItem(file, QStringLiteral("FileSave"))->setText(AppText::kSave());
  findItem(file, QStringLiteral("FileSaveAs"))->setText(AppText::kSaveAs());
  findItem(file, QStringLiteral("FileQuit"))->setText(QStringLiteral("Quit"));
  findItem(file, QStringLiteral("FileAbout"))->setText(AppText::kAbout());
  findItem(file, QStringLiteral("FilePreferences"))->setText(AppText::kPreferences());
  findMenu(edit)->setText(AppText::kEdit());
  findItem(edit, QStringLiteral("EditUndo"))->setText(AppText::kUndo());
  findItem(edit, QStringLiteral("EditCut"))->setText(AppText::kCut());
  findItem(edit, QStringLiteral("EditCopy"))->setText(AppText::kCopy());
  findItem(edit, QStringLiteral("EditPaste"))->setText(AppText::kPaste());
  findItem(edit, QStringLiteral("EditClear"))->setText(QStringLiteral("&Delete"));
  findItem(edit, QStringLiteral("EditSelectAll"))->setText(AppText::kSelectAll());
  findItem(edit, QStringLiteral("EditConvert"))->setText(AppText::kConvert());
  findMenu(help)->setText(AppText::kHelp());
  findItem(help, QStringLiteral("HelpManual"))->setText(AppText::kHelpManual());
  // Every window's Edit menu offers Paste; the main window's own update,
  // which follows while it is in front, hides it while its offset field has
  // the focus.
  findItem(edit, QStringLiteral("EditPaste"))->setVisible(true);
}

// --- Menu commands ----------------------------------------------------------------

bool App::saveAsCommand() {
  // Without a result window there is nothing to save.
  if (ResultWindow::isOpen()) windows::saveResultAs(m_state);
  return false;
}

// Cancel in the save prompt of an unsaved result keeps the result and ends
// File > Open and Import; the main window comes to the front all the same
// (built again when it was closed), so it can always be had back without
// saving or discarding the result.
bool App::resultKeptByPrompt() {
  if (windows::mayLoadOverResult(m_state)) return false;
  MainWindow::instance(m_state)->showWindow();
  return true;
}

bool App::openCommand() {
  if (resultKeptByPrompt()) return false;
  if (m_state.settings.showImportSettings) {
    ImportDialog::instance(m_state)->showWindow();
  } else {
    windows::openListWithDialog(m_state);
  }
  return false;
}

bool App::importCommand() {
  if (resultKeptByPrompt()) return false;
  ImportDialog::instance(m_state)->showWindow();
  return false;
}

bool App::convertCommand() {
  // Converts as the main window's Convert button does (an offset still being
  // typed is committed first, an edited result offered for saving). Chosen
  // in the result window with the main window closed, it brings the main
  // window back first, as File > Open and Import do, so the command is never
  // lost unseen; the new list then has the keyboard as after every Convert.
  if (!MainWindow::isOpen()) MainWindow::instance(m_state)->showWindow();
  MainWindow::instance(m_state)->convertClicked();
  return false;
}

bool App::saveCommand() {
  if (ResultWindow::isOpen()) windows::saveResultAs(m_state);
  return false;
}

bool App::preferencesCommand() {
  ImportSettings::instance(m_state)->showWindow();
  return false;
}

bool App::aboutCommand() {
  AboutWindow::instance()->showWindow();
  return false;
}

bool App::helpCommand() {
  HelpWindow::instance()->showWindow();
  return false;
}

// --- Start-up -------------------------------------------------------------------

std::unique_ptr<App> createApplication() {
  ProgramFileTypes::declare();
  // Every window shows the program's icon.
  QApplication::setWindowIcon(programIcon());
  auto app = std::make_unique<App>();  // registers itself as the application object
  app->setMenuBar(MainMenuBar::instance());
  app->registerMenuCommands();
  return app;
}
