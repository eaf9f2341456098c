#pragma once
// A dialog service for tests and benchmarks: answers come from a queue, every
// request is recorded, and a dialog nobody expected is an error (reported
// through the failure hook) answered with a safe answer at once, never a
// blocking wait.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "framework/dialogs.h"

namespace fw {

struct DialogRequest {
  enum class Kind { MessageBox, Prompt, OpenFile, SaveFile, Beep, OpenUrl };
  Kind kind = Kind::MessageBox;
  QString text;         // message box text, prompt message, web address
  QString explanation;  // prompt: its explanation; message box: its detail
  MessageIcon icon = MessageIcon::Note;
  QStringList captions;   // prompt: action, alternate, cancel
  QString title;          // file dialogs
  QString prompt;         // file dialogs
  QString filter;         // open: name filter
  QString suggestedName;  // save
  QString folder;         // file dialogs: start folder
};

QString kindName(DialogRequest::Kind kind);

class ScriptedDialogs : public DialogService {
 public:
  // Script: each call queues one expected dialog with its answer, in order.
  // whileOpen, when given, runs while that dialog is open (before it is
  // answered), as events the user or the desktop cause meanwhile would.
  void expectMessageBox(std::function<void()> whileOpen = {});
  void answerPrompt(PromptButton button, std::function<void()> whileOpen = {});
  // Empty path: the user cancels.
  void answerOpenFile(const QString& path, std::function<void()> whileOpen = {});
  void answerSaveFile(const QString& path, std::function<void()> whileOpen = {});

  // Everything asked so far, beeps and web addresses included.
  const QList<DialogRequest>& requests() const { return m_requests; }
  // Requests of one kind, in order.
  QList<DialogRequest> requests(DialogRequest::Kind kind) const;
  // Unexpected dialogs (and dialogs that did not match the next answer).
  const QStringList& errors() const { return m_errors; }
  // Answers queued but not yet used.
  int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
  // Forgets script, requests and errors.
  void reset();
  // Called with a description of every unexpected dialog (a test makes the
  // current test fail with it).
  void setFailureHook(std::function<void(const QString&)> hook) { m_failureHook = std::move(hook); }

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

 private:
  struct Answer {
    DialogRequest::Kind kind = DialogRequest::Kind::MessageBox;
    PromptButton button = PromptButton::Cancel;
    QString path;
    std::function<void()> whileOpen;
  };
  // The next answer when it is of this kind, after its whileOpen ran;
  // otherwise records the error and returns nothing (the caller then gives
  // the safe answer).
  std::optional<Answer> take(const DialogRequest& request);

  QList<Answer> m_answers;
  QList<DialogRequest> m_requests;
  QStringList m_errors;
  std::function<void(const QString&)> m_failureHook;
};

// The installed service when it is a ScriptedDialogs, else nullptr.
ScriptedDialogs* scriptedDialogs();

}  // namespace fw
