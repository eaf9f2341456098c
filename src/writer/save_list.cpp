// Saving as a named operation: reads the result window's list and marks it saved.
#include "writer/save_list.h"

#include <QPointer>
#include <exception>
#include <optional>

#include "engine/model/module1.h"
#include "engine/writer/save_bytes.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/yield.h"
#include "ui/text_constants.h"
#include "writer/result_window.h"

namespace Module1 {

namespace {

// Writes the window's list to path (asking through `confirm` before a file
// is replaced that cannot keep its owner, group or permissions). Failed and
// Declined set `error` to the reason in plain words.
fw::WriteOutcome writeList(const ListState& state, const Window3& window, const QString& path,
                           const fw::ConfirmReplace& confirm, QString* error) noexcept {
  try {
    // The bytes go to the file as they are made: a long list is not held a
    // second time as its bytes.
    const QString text = window.listText();
    return fw::saveFile(
        fw::FolderItem(path),
        [&text, &state](QIODevice& out) {
          writer::SavedBytes bytes(writer::savedEncodingFor(state.settings.encoding, text), &out);
          bytes.append(text);
          bytes.finish();
          return bytes.ok();
        },
        confirm, error);
  } catch (const std::exception& e) {
    if (error) *error = QString::fromLocal8Bit(e.what());
    return fw::WriteOutcome::Failed;
  } catch (...) {
    return fw::WriteOutcome::Failed;
  }
}

// Whether a file may be replaced by one that cannot keep its owner, group or
// permissions (`what` says which).
bool confirmReplacing(const QString& what) {
  return fw::dialogs().prompt(fw::MessageIcon::Caution,
                              QStringLiteral("The saved list cannot keep the owner, group or "
                                             "permissions of the file it replaces."),
                              what, SprachModul::msg_CC_CaptionSave(), QString(),
                              SprachModul::msg_CC_CaptionCancel()) == fw::PromptButton::Action;
}

}  // namespace

void bSaveAsDialog(ListState& state) {
  // Without a result window there is no list to save.
  QPointer<Window3> window = Window3::ifOpen();
  if (!window) return;

  const QString path =
      fw::dialogs().saveFile(SprachModul::kSaDlg_Title(), SprachModul::kSaDlg_PromtText(),
                             window->title(), state.listFolder);
  if (!window) return;
  // Cancelled: the list stays as saved or unsaved as it was.
  if (path.isEmpty()) {
    window->UpdateNow();
    return;
  }

  fw::WriteOutcome outcome = fw::WriteOutcome::Failed;
  QString reason;
  {
    std::optional<fw::WaitCursor> wait(std::in_place);
    // No wait cursor over a question to the user.
    const auto confirm = [&wait](const QString& what) {
      wait.reset();
      const bool replace = confirmReplacing(what);
      wait.emplace();
      return replace;
    };
    outcome = writeList(state, *window, path, confirm, &reason);
  }
  if (outcome == fw::WriteOutcome::Declined) return;
  if (outcome == fw::WriteOutcome::Failed) {
    fw::dialogs().beep();
    fw::dialogs().messageBox(SprachModul::kSaDlg_Error(),
                             fw::FolderItem(path).absolutePath() + u'\n' + reason);
    return;
  }
  if (!window) return;
  state.resultModified = false;
  PunktImPunkt(state);
  window->setTitle(fw::FolderItem(path).name());
  window->UpdateNow();
}

void PunktImPunkt(ListState& state) {
  // During the window's own Open event ifOpen() already yields it.
  if (Window3* window = Window3::ifOpen()) window->setModifiedMark(state.resultModified);
}

bool promptToSaveResult(ListState& state, bool showResultWindow) {
  while (state.resultModified) {
    Window3* result = Window3::ifOpen();
    if (showResultWindow && result) result->Show();
    const QString message = SprachModul::msg_CC_Massage1() +
                            (result ? result->title() : QString()) + SprachModul::msg_CC_Massage2();
    const fw::PromptButton answer = fw::dialogs().prompt(
        fw::MessageIcon::Caution, message, SprachModul::msg_CC_Explanation(),
        SprachModul::msg_CC_CaptionSave(), SprachModul::msg_CC_CaptionDontSave(),
        SprachModul::msg_CC_CaptionCancel());
    switch (answer) {
      case fw::PromptButton::Action:
        bSaveAsDialog(state);
        break;
      case fw::PromptButton::Alternate:
        return false;
      case fw::PromptButton::Cancel:
        return true;
    }
  }
  return false;
}

}  // namespace Module1
