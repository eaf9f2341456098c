// Conform as a named operation: reads the main window's check box and writes the result window.
#include "conform/conform_frame_rate.h"

#include <QCheckBox>

#include "engine/conform/conform_count.h"
#include "engine/model/module1.h"
#include "framework/yield.h"
#include "mainwindow/window1.h"
#include "writer/list_writer.h"

namespace Module1 {

void ConformFramRateOldButGood() {
  // The box lives in the main window; a closed one is not built just to be
  // read (its box would show the design state, unticked).
  const Window1* mainWindow = Window1::ifOpen();
  const bool withOffset = mainWindow && mainWindow->CheckBox1->isChecked();
  const convert::ConversionSettings settings{LastOpenFrameRate, LastConvertFrameRate, withOffset,
                                             readTapeOffsetAsFrames, readTapeOffsetAsNumString};

  conform::conformListLines(
      {readZeilen, readTCInAsFrames, readTCOutAsFrames, outTCInAsFrames, outTCOutAsFrames, outTcIn,
       outTcOut, &readTCInAsNumString, &readTCOutAsNumString},
      maxZeilen, settings, &fw::yieldPoint);

  MakeNewSTLConform();
}

}  // namespace Module1
