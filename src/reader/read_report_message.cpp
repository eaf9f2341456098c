// Says what reading a list could not take as it stands, through the dialogs.
#include "reader/read_report_message.h"

#include "engine/model/module1.h"
#include "engine/writer/list_writer_core.h"
#include "framework/dialogs.h"

namespace Module1 {

void setLoadedListLines(const reader::LinesReport& lines) {
  listState().loadedListReport.lines = lines;
}

void reportListRead(const reader::ListReport& encodingPart) {
  const reader::LinesReport lines = listState().loadedListReport.lines;
  listState().loadedListReport = encodingPart;
  listState().loadedListReport.lines = lines;
  const QString message = reader::reportMessage(listState().loadedListReport,
                                                writer::rateText(listState().settings.sourceRate));
  if (!message.isEmpty()) fw::dialogs().messageBox(message);
}

}  // namespace Module1
