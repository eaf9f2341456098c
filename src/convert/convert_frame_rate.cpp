// Convert as a named operation: reads the main window's check box and writes the result window.
#include "convert/convert_frame_rate.h"

#include <QCheckBox>

#include "engine/convert/conversion.h"
#include "engine/model/module1.h"
#include "framework/yield.h"
#include "mainwindow/window1.h"
#include "writer/list_writer.h"

namespace Module1 {

void ConvertFrameRate() {
  // The box lives in the main window; a closed one is not built just to be
  // read (its box would show the design state, unticked).
  const Window1* mainWindow = Window1::ifOpen();
  const bool withOffset = mainWindow && mainWindow->CheckBox1->isChecked();
  const convert::ConversionSettings settings{LastOpenFrameRate, LastConvertFrameRate, withOffset,
                                             readTapeOffsetAsFrames, readTapeOffsetAsNumString};

  // Without a row for both rates there is nothing to divide by or to
  // multiply with: the results stay as they are.
  convert::convertListLines(
      {readZeilen, readTCInAsFrames, readTCOutAsFrames, outTCInAsFrames, outTCOutAsFrames, outTcIn,
       outTcOut, &readTCInAsNumString, &readTCOutAsNumString},
      maxZeilen, settings, &fw::yieldPoint);

  MakeNewSTL();
}

}  // namespace Module1
