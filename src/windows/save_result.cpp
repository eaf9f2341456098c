// Save As of the result window: asks for the file, calls the save command and
// says how it went.
#include "windows/save_result.h"

#include <QPointer>
#include <exception>
#include <optional>

#include "commands/save_list.h"
#include "engine/state/list_state.h"
#include "files/files.h"
#include "framework/dialogs.h"
#include "framework/yield.h"
#include "ui/text_constants.h"
#include "windows/result_window.h"

namespace windows {

namespace {

// The result window's list written to path by the save command; reading the
// list from the window fails as a save does.
commands::SaveResult writeList(const ListState& state, const ResultWindow& window,
                               const QString& path, const files::ConfirmReplace& confirm) noexcept {
  try {
    return commands::saveList(window.listText(), path, state.settings.encoding, confirm);
  } catch (const std::exception& e) {
    return {files::WriteOutcome::Failed, QString::fromLocal8Bit(e.what())};
  } catch (...) {
    return {files::WriteOutcome::Failed, QString()};
  }
}

// Whether a file may be replaced by one that cannot keep its owner, group or
// permissions (`what` says which).
bool confirmReplacing(const QString& what) {
  return fw::dialogs().prompt(fw::MessageIcon::Caution,
                              QStringLiteral("The saved list cannot keep the owner, group or "
                                             "permissions of the file it replaces."),
                              what, WindowTexts::savePromptSave(), QString(),
                              WindowTexts::savePromptCancel()) == fw::PromptButton::Action;
}

}  // namespace

void saveResultAs(ListState& state) {
  // Without a result window there is no list to save.
  QPointer<ResultWindow> window = ResultWindow::ifOpen();
  if (!window) return;

  const QString path =
      fw::dialogs().saveFile(WindowTexts::saveDialogTitle(), WindowTexts::saveDialogPrompt(),
                             window->title(), state.listFolder);
  if (!window) return;
  // Cancelled: the list stays as saved or unsaved as it was.
  if (path.isEmpty()) {
    window->updateNow();
    return;
  }

  commands::SaveResult saved;
  {
    std::optional<fw::WaitCursor> wait(std::in_place);
    // No wait cursor over a question to the user.
    const auto confirm = [&wait](const QString& what) {
      wait.reset();
      const bool replace = confirmReplacing(what);
      wait.emplace();
      return replace;
    };
    saved = writeList(state, *window, path, confirm);
  }
  if (saved.outcome == files::WriteOutcome::Declined) return;
  if (saved.outcome == files::WriteOutcome::Failed) {
    fw::dialogs().beep();
    fw::dialogs().messageBox(WindowTexts::saveDialogError(),
                             files::FolderItem(path).absolutePath() + u'\n' + saved.reason);
    return;
  }
  if (!window) return;
  state.resultModified = false;
  showUnsavedMark(state);
  window->setTitle(files::FolderItem(path).name());
  window->updateNow();
}

void showUnsavedMark(const ListState& state) {
  // While the window's own opened handler runs, ifOpen() already yields it.
  if (ResultWindow* window = ResultWindow::ifOpen()) window->setModifiedMark(state.resultModified);
}

bool promptToSaveResult(ListState& state, bool showResultWindow) {
  while (state.resultModified) {
    ResultWindow* result = ResultWindow::ifOpen();
    if (showResultWindow && result) result->showWindow();
    const QString message = WindowTexts::savePromptMessageStart() +
                            (result ? result->title() : QString()) +
                            WindowTexts::savePromptMessageEnd();
    const fw::PromptButton answer =
        fw::dialogs().prompt(fw::MessageIcon::Caution, message,
                             WindowTexts::savePromptExplanation(), WindowTexts::savePromptSave(),
                             WindowTexts::savePromptDontSave(), WindowTexts::savePromptCancel());
    switch (answer) {
      case fw::PromptButton::Action:
        saveResultAs(state);
        break;
      case fw::PromptButton::Alternate:
        return false;
      case fw::PromptButton::Cancel:
        return true;
    }
  }
  return false;
}

}  // namespace windows
