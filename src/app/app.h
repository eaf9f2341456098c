#pragma once
// The application object: the application's events, the eight menu
// commands, and the documents the desktop hands over.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "engine/state/list_state.h"
#include "files/files.h"
#include "framework/application.h"

class TestSeams;

class App : public fw::Application {
 public:
  App();
  ~App() override;

  // The registered application object when it is an App, else nullptr.
  static App* instance();

  // The loaded list, its result and the settings, for the windows and
  // operations this application runs.
  ListState& state() { return m_state; }

  // The document of the latest desktop open.
  files::FolderItem lastOpenedDocument;

  // Registers the eight menu commands by item name, in their fixed order.
  void registerMenuCommands();

  // opened, then the documents given, then any document handed over
  // meanwhile (the event loop must be running or about to run).
  void start(const QStringList& documents = {});
  // start() from the event loop, then the event loop; its exit code.
  int runProgram(const QStringList& documents = {});
  // Delivers documents through openDocument one at a time, in order.
  // Before start() they wait; while one is being delivered, and while any
  // modal dialog or prompt is open, the others queue behind it.
  void deliverDocuments(const QStringList& documents);
  // What a later start of the program handed over: its documents are
  // delivered; a start without documents brings the front window forward.
  void documentsHandedOver(const QStringList& documents);
  void opened() override;
  void openDocument(const QString& path) override;
  void enableMenuItems() override;

  bool saveAsCommand();
  bool openCommand();
  bool importCommand();
  bool convertCommand();
  bool saveCommand();
  bool preferencesCommand();
  bool aboutCommand();
  bool helpCommand();

 private:
  // The tests wait for the moments in which documents were put off.
  friend class ::TestSeams;

  // How many times a delivery found a dialog open or a read running and put
  // the waiting documents off: each time is a moment in which they would
  // otherwise have been opened.
  int deliveriesPutOff() const { return m_deliveriesPutOff; }

  void deliverPending();
  void deliverPendingLater();
  // An unsaved result offered for saving before File > Open or Import: true
  // when the user kept it (Cancel), with the main window then in front.
  bool resultKeptByPrompt();

  ListState m_state;
  QStringList m_pending;
  bool m_started = false;
  bool m_delivering = false;
  bool m_retryQueued = false;
  int m_deliveriesPutOff = 0;
  // Owns the timers of held documents, so none outlives the application.
  QObject m_timers;
};

// Start-up before the event loop: declares the file types, creates the
// application object with the menu bar MainMenuBar and registers its menu
// commands. The caller then runs it (App::runProgram).
std::unique_ptr<App> createApplication();
