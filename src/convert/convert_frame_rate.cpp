// Convert as a named operation: reads the main window's check box and writes the result window.
#include "convert/convert_frame_rate.h"

#include <QCheckBox>

#include "engine/convert/conversion.h"
#include "engine/model/module1.h"
#include "framework/yield.h"
#include "mainwindow/window1.h"
#include "writer/list_writer.h"

namespace Module1 {

convert::ConversionArrays loadedListArrays() {
  return {listState().lines.trimmed,        listState().lines.inCount,
          listState().lines.outCount,       listState().lines.resultInCount,
          listState().lines.resultOutCount, listState().lines.resultInText,
          listState().lines.resultOutText,  &listState().lines.inLabelNumber,
          &listState().lines.outLabelNumber};
}

convert::ConversionSettings loadedListSettings() {
  const Window1* mainWindow = Window1::ifOpen();
  const bool withOffset = mainWindow && mainWindow->CheckBox1->isChecked();
  return {listState().settings.sourceRate, listState().settings.targetRate, withOffset,
          listState().offset.storedFrames, listState().offset.labelNumber};
}

void ConvertFrameRate() {
  // Without a row for both rates there is nothing to divide by or to
  // multiply with: the results stay as they are.
  convert::convertListLines(loadedListArrays(), listState().lastLineIndex, loadedListSettings(),
                            &fw::yieldPoint);

  MakeNewSTL();
}

}  // namespace Module1
