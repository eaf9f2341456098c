// Saving as a named operation: reads the result window's list and marks it saved.
#include "writer/save_list.h"

#include <QPointer>

#include "engine/model/module1.h"
#include "engine/writer/save_bytes.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/yield.h"
#include "ui/text_constants.h"
#include "writer/result_window.h"

namespace Module1 {

namespace {

// Writes the window's list to path; false on any failure.
bool writeList(const Window3& window, const QString& path) noexcept {
  try {
    // The bytes go to the file as they are made: a long list is not held a
    // second time as its bytes.
    const QString text = window.listText();
    return fw::writeFileAtomically(fw::FolderItem(path), [&text](QIODevice& out) {
      writer::SavedBytes bytes(writer::savedEncodingFor(LastOpenEncoding, text), &out);
      bytes.append(text);
      bytes.finish();
      return bytes.ok();
    });
  } catch (...) {
    return false;
  }
}

}  // namespace

void bSaveAsDialog() {
  // Without a result window there is no list to save.
  QPointer<Window3> window = Window3::ifOpen();
  if (!window) return;

  const QString path = fw::dialogs().saveFile(
      SprachModul::kSaDlg_Title(), SprachModul::kSaDlg_PromtText(), window->title(), myAbsPfad);
  if (!window) return;
  if (path.isEmpty()) {
    myModified = true;
    PunktImPunkt();
    window->UpdateNow();
    return;
  }

  bool saved = false;
  {
    fw::WaitCursor wait;
    saved = writeList(*window, path);
  }
  if (!saved) {
    fw::dialogs().beep();
    fw::dialogs().messageBox(SprachModul::kSaDlg_Error());
    return;
  }
  myModified = false;
  PunktImPunkt();
  window->setTitle(fw::FolderItem(path).name());
  window->UpdateNow();
}

void PunktImPunkt() {
  // During the window's own Open event ifOpen() already yields it.
  if (Window3* window = Window3::ifOpen()) window->setModifiedMark(myModified);
}

bool promptToSaveResult(bool showResultWindow) {
  while (myModified) {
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
        bSaveAsDialog();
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
