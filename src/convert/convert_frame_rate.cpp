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
  return {readZeilen,      readTCInAsFrames,     readTCOutAsFrames,
          outTCInAsFrames, outTCOutAsFrames,     outTcIn,
          outTcOut,        &readTCInAsNumString, &readTCOutAsNumString};
}

convert::ConversionSettings loadedListSettings() {
  const Window1* mainWindow = Window1::ifOpen();
  const bool withOffset = mainWindow && mainWindow->CheckBox1->isChecked();
  return {LastOpenFrameRate, LastConvertFrameRate, withOffset, readTapeOffsetAsFrames,
          readTapeOffsetAsNumString};
}

void ConvertFrameRate() {
  // Without a row for both rates there is nothing to divide by or to
  // multiply with: the results stay as they are.
  convert::convertListLines(loadedListArrays(), maxZeilen, loadedListSettings(), &fw::yieldPoint);

  MakeNewSTL();
}

}  // namespace Module1
