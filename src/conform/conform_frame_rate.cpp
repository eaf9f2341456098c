// Conform as a named operation: reads the main window's check box and writes the result window.
#include "conform/conform_frame_rate.h"

#include <QCheckBox>

#include "engine/conform/conform_count.h"
#include "engine/convert/list_access.h"
#include "engine/model/module1.h"
#include "engine/reader/subtitle_line.h"
#include "framework/yield.h"
#include "mainwindow/window1.h"
#include "writer/list_writer.h"

namespace Module1 {

void ConformFramRateOldButGood() {
  using convert::lineElement;
  // The box lives in the main window; a closed one is not built just to be
  // read (its box would show the design state, unticked).
  const Window1* mainWindow = Window1::ifOpen();
  const bool withOffset = mainWindow && mainWindow->CheckBox1->isChecked();

  for (qint64 i = 0; i <= maxZeilen; ++i) {
    if (reader::isSubtitleLine(readZeilen.view(convert::lineIndex(readZeilen, i)))) {
      lineElement(outTCInAsFrames, i) = conform::conformCount(
          lineElement(readTCInAsFrames, i), LastOpenFrameRate, withOffset, readTapeOffsetAsFrames);
      lineElement(outTCOutAsFrames, i) = conform::conformCount(
          lineElement(readTCOutAsFrames, i), LastOpenFrameRate, withOffset, readTapeOffsetAsFrames);
    }
    fw::yieldPoint();
  }

  // Every line gets texts; only those of subtitle lines are ever shown.
  outTcIn.reserveStore(11 * outTcIn.size());
  outTcOut.reserveStore(11 * outTcOut.size());
  for (qint64 i = 0; i <= maxZeilen; ++i) {
    // A list conformed again keeps its text buffers; a rate without a row
    // leaves the texts as they are.
    conform::assignConformText(outTcIn, convert::lineIndex(outTcIn, i),
                               lineElement(outTCInAsFrames, i), LastConvertFrameRate);
    conform::assignConformText(outTcOut, convert::lineIndex(outTcOut, i),
                               lineElement(outTCOutAsFrames, i), LastConvertFrameRate);
    fw::yieldPoint();
  }

  MakeNewSTLConform();
}

}  // namespace Module1
