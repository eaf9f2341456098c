/*
 * ScriptedDialogs stands in for the program's dialogs in tests. Tests queue expected answers in
 * order, and each dialog call records a DialogRequest and uses take to consume the front answer
 * only when its kind matches. A mismatch or an empty queue records an error text, calls the
 * failure hook if one is set, and the dialog returns Cancel or an empty path. Beeps and web
 * addresses are only recorded. requests filters that record by kind, and reset clears answers,
 * requests and errors.
 */
#include "support/scripted_dialogs.h"

namespace fw {

// Words for a kind in error messages; the empty return after the switch covers a value outside the
// enum.
QString kindName(DialogRequest::Kind kind) {
  switch (kind) {
    case DialogRequest::Kind::MessageBox:
      return QStringLiteral("message box");
    case DialogRequest::Kind::Prompt:
      return QStringLiteral("prompt");
    case DialogRequest::Kind::OpenFile:
      return QStringLiteral("open-file dialog");
    case DialogRequest::Kind::SaveFile:
      return QStringLiteral("save-file dialog");
    case DialogRequest::Kind::Beep:
      return QStringLiteral("beep");
    case DialogRequest::Kind::OpenUrl:
      return QStringLiteral("web address");
  }
  return QString();
}

// Answers queue in call order; whileOpen, if set, runs inside take before the answer is returned.
void ScriptedDialogs::expectMessageBox(std::function<void()> whileOpen) {
  Answer a;
  a.kind = DialogRequest::Kind::MessageBox;
  a.whileOpen = std::move(whileOpen);
  m_answers.append(a);
}

void ScriptedDialogs::answerPrompt(PromptButton button, std::function<void()> whileOpen) {
  Answer a;
  a.kind = DialogRequest::Kind::Prompt;
  a.button = button;
  a.whileOpen = std::move(whileOpen);
  m_answers.append(a);
}

void ScriptedDialogs::answerOpenFile(const QString& path, std::function<void()> whileOpen) {
  Answer a;
  a.kind = DialogRequest::Kind::OpenFile;
  a.path = path;
  a.whileOpen = std::move(whileOpen);
  m_answers.append(a);
}

void ScriptedDialogs::answerSaveFile(const QString& path, std::function<void()> whileOpen) {
  Answer a;
  a.kind = DialogRequest::Kind::SaveFile;
  a.path = path;
  a.whileOpen = std::move(whileOpen);
  m_answers.append(a);
}

QList<DialogRequest> ScriptedDialogs::requests(DialogRequest::Kind kind) const {
  QList<DialogRequest> result;
  for (const DialogRequest& r : m_requests)
    if (r.kind == kind) result.append(r);
  return result;
}

void ScriptedDialogs::reset() {
  m_answers.clear();
  m_requests.clear();
  m_errors.clear();
}

// Every request is recorded first, matched or not, so requests() also lists unexpected ones. Only
// the front answer is tried, and a matching kind further back never matches, so a script must list
// dialogs in the order the code opens them.
std::optional<ScriptedDialogs::Answer> ScriptedDialogs::take(const DialogRequest& request) {
  m_requests.append(request);
  if (!m_answers.isEmpty() && m_answers.first().kind == request.kind) {
    Answer answer = m_answers.takeFirst();
    if (answer.whileOpen) {
      // The callback runs while this ModalDialogScope lives, during the dialog call that consumed
      // the answer.
      const ModalDialogScope open;
      answer.whileOpen();
    }
    return answer;
  }
  // E.g. an unscripted prompt with text Quit? while a save answer is queued gives: Unexpected
  // prompt: "Quit?" (the script expected a save-file dialog next).
  QString what = QStringLiteral("Unexpected %1").arg(kindName(request.kind));
  if (!request.text.isEmpty())
    what += QStringLiteral(": \"%1\"").arg(request.text);
  else if (!request.title.isEmpty())
    what += QStringLiteral(": \"%1\"").arg(request.title);
  if (!m_answers.isEmpty())
    what +=
        QStringLiteral(" (the script expected a %1 next)").arg(kindName(m_answers.first().kind));
  m_errors.append(what);
  // The unmatched answer stays queued; the error is kept for the test, and the hook may fail it at
  // once.
  if (m_failureHook) m_failureHook(what);
  return std::nullopt;
}

void ScriptedDialogs::messageBox(const QString& text, const QString& detail) {
  DialogRequest r;
  r.kind = DialogRequest::Kind::MessageBox;
  r.text = text;
  r.explanation = detail;
  take(r);
}

PromptButton ScriptedDialogs::prompt(MessageIcon icon, const QString& message,
                                     const QString& explanation, const QString& actionCaption,
                                     const QString& alternateCaption,
                                     const QString& cancelCaption) {
  DialogRequest r;
  r.kind = DialogRequest::Kind::Prompt;
  r.icon = icon;
  r.text = message;
  r.explanation = explanation;
  r.captions = QStringList{actionCaption, alternateCaption, cancelCaption};
  const std::optional<Answer> a = take(r);
  // Unexpected: Cancel, which keeps everything as it is.
  return a ? a->button : PromptButton::Cancel;
}

QString ScriptedDialogs::openFile(const QString& title, const QString& prompt,
                                  const QString& nameFilter, const QString& startFolder) {
  DialogRequest r;
  r.kind = DialogRequest::Kind::OpenFile;
  r.title = title;
  r.prompt = prompt;
  r.filter = nameFilter;
  r.folder = startFolder;
  const std::optional<Answer> a = take(r);
  // An empty path when unscripted, the same as a cancelled file dialog.
  return a ? a->path : QString();
}

QString ScriptedDialogs::saveFile(const QString& title, const QString& prompt,
                                  const QString& suggestedName, const QString& startFolder) {
  DialogRequest r;
  r.kind = DialogRequest::Kind::SaveFile;
  r.title = title;
  r.prompt = prompt;
  r.suggestedName = suggestedName;
  r.folder = startFolder;
  const std::optional<Answer> a = take(r);
  return a ? a->path : QString();
}

// A beep and a web address are no dialogs: recorded only, never unexpected.
void ScriptedDialogs::beep() {
  DialogRequest r;
  r.kind = DialogRequest::Kind::Beep;
  m_requests.append(r);
}

bool ScriptedDialogs::openUrl(const QString& address) {
  DialogRequest r;
  r.kind = DialogRequest::Kind::OpenUrl;
  r.text = address;
  m_requests.append(r);
  return isWebAddress(address);
}

// Null when dialogs() is not a ScriptedDialogs.
ScriptedDialogs* scriptedDialogs() { return dynamic_cast<ScriptedDialogs*>(&dialogs()); }

}  // namespace fw
