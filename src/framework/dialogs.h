#pragma once
// Every modal dialog of the program goes through one replaceable service, so
// tests answer them from a script and never block on a real dialog; the file
// types that the file dialogs filter by are declared here too.
#include <QString>
#include <QStringList>
#include <optional>

class TestSeams;

namespace fw {

enum class MessageIcon { Note = 0, Caution = 1, Stop = 2 };

// The buttons of the three-button prompt: the action (default) button, the
// alternate action button and the cancel button.
enum class PromptButton { Action, Alternate, Cancel };

class DialogService {
 public:
  virtual ~DialogService() = default;

  // One-button message box; returns once it is dismissed. Plain text.
  void messageBox(const QString& text) { messageBox(text, QString()); }
  // The same with a detail below the text (the system's reason for a
  // failure, say); an empty detail shows none.
  virtual void messageBox(const QString& text, const QString& detail) = 0;
  // Modal three-button prompt. An empty alternate or cancel caption leaves
  // that button out. Message and explanation are plain text.
  virtual PromptButton prompt(MessageIcon icon, const QString& message, const QString& explanation,
                              const QString& actionCaption, const QString& alternateCaption,
                              const QString& cancelCaption) = 0;
  // Modal open-file dialog: the chosen file's absolute path, or empty when
  // cancelled. nameFilter is a Qt name filter ("Text (*.txt *.stl);;All files (*)").
  virtual QString openFile(const QString& title, const QString& prompt, const QString& nameFilter,
                           const QString& startFolder) = 0;
  // Modal save-file dialog: the chosen absolute path, or empty when cancelled.
  virtual QString saveFile(const QString& title, const QString& prompt,
                           const QString& suggestedName, const QString& startFolder) = 0;
  virtual void beep() = 0;
  // Opens a web address (http or https) in the default browser; false when
  // the address is no web address or nothing could open it.
  virtual bool openUrl(const QString& address) = 0;
};

// The Qt dialogs, parented to the front window.
class QtDialogs : public DialogService {
 public:
  using DialogService::messageBox;
  void messageBox(const QString& text, const QString& detail) override;
  PromptButton prompt(MessageIcon icon, const QString& message, const QString& explanation,
                      const QString& actionCaption, const QString& alternateCaption,
                      const QString& cancelCaption) override;
  QString openFile(const QString& title, const QString& prompt, const QString& nameFilter,
                   const QString& startFolder) override;
  QString saveFile(const QString& title, const QString& prompt, const QString& suggestedName,
                   const QString& startFolder) override;
  void beep() override;
  bool openUrl(const QString& address) override;
};

// The installed service; a QtDialogs until something else is installed.
DialogService& dialogs();

// Tests and benchmarks answer the dialogs from a script: they install a
// service of their own.
class DialogInstall {
  friend class ::TestSeams;
  // Not owned; nullptr restores the Qt dialogs. Returns the one installed
  // before.
  static DialogService* install(DialogService* service);
};

// A file type as the program declares it for its file dialogs: extensions
// are one text separated by ";" (".txt;.text;.stl").
struct FileType {
  QString Name;
  QString Extensions;
};

// Declares a type; a later declaration of the same name replaces it.
void declareFileType(const FileType& type);

// The types declared, which tests look up by name.
class DeclaredFileTypes {
  friend class ::TestSeams;
  static std::optional<FileType> find(const QString& name);
};

// True for an http or https address with a host.
bool isWebAddress(const QString& address);

// Marks a modal dialog of a dialog service as open while it lives.
class ModalDialogScope {
 public:
  ModalDialogScope();
  ~ModalDialogScope();
  ModalDialogScope(const ModalDialogScope&) = delete;
  ModalDialogScope& operator=(const ModalDialogScope&) = delete;
};

// True while a dialog of the service or any application-modal window is
// open: work that would raise a dialog of its own (a document handed over
// by the desktop) waits until it has closed.
bool modalDialogOpen();

}  // namespace fw
