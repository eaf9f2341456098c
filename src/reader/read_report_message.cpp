// Says what reading a list could not take as it stands, through the dialogs.
#include "reader/read_report_message.h"

#include "engine/model/module1.h"
#include "engine/writer/list_writer_core.h"
#include "framework/dialogs.h"

namespace Module1 {

void setLoadedListLines(ListState& state, const reader::LinesReport& lines) {
  state.loadedListReport.lines = lines;
}

void reportListRead(ListState& state, const reader::ListReport& encodingPart) {
  const reader::LinesReport lines = state.loadedListReport.lines;
  state.loadedListReport = encodingPart;
  state.loadedListReport.lines = lines;
  const QString message =
      reader::reportMessage(state.loadedListReport, writer::rateText(state.settings.sourceRate));
  if (!message.isEmpty()) fw::dialogs().messageBox(message);
}

}  // namespace Module1
