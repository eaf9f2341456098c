// Says what reading a list could not take as it stands, through the dialogs.
#include "reader/read_report_message.h"

#include "engine/model/module1.h"
#include "engine/writer/list_writer_core.h"
#include "framework/dialogs.h"

namespace Module1 {

void setLoadedListLines(const reader::LinesReport& lines) { loadedListReport.lines = lines; }

void reportListRead(const reader::ListReport& encodingPart) {
  const reader::LinesReport lines = loadedListReport.lines;
  loadedListReport = encodingPart;
  loadedListReport.lines = lines;
  const QString message =
      reader::reportMessage(loadedListReport, writer::rateText(LastOpenFrameRate));
  if (!message.isEmpty()) fw::dialogs().messageBox(message);
}

}  // namespace Module1
