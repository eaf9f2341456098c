#include "convert/convert_frame_rate.h"

#include <QCheckBox>

#include "convert/conversion.h"
#include "convert/list_access.h"
#include "convert/target_timecode.h"
#include "framework/yield.h"
#include "mainwindow/window1.h"
#include "model/module1.h"
#include "reader/subtitle_line.h"
#include "writer/list_writer.h"

namespace Module1 {

void ConvertFrameRate() {
  using convert::lineElement;
  // The box lives in the main window; a closed one is not built just to be
  // read (its box would show the design state, unticked).
  const Window1* mainWindow = Window1::ifOpen();
  const bool withOffset = mainWindow && mainWindow->CheckBox1->isChecked();
  const convert::ConversionSettings settings{LastOpenFrameRate, LastConvertFrameRate, withOffset,
                                             readTapeOffsetAsFrames};

  // Without a row for both rates there is nothing to divide by or to
  // multiply with: the results stay as they are.
  if (convert::conversionRatio(settings.sourceRate, settings.targetRate)) {
    for (qint64 i = 0; i <= maxZeilen; ++i) {
      if (reader::isSubtitleLine(lineElement(readZeilen, i))) {
        lineElement(outTCInAsFrames, i) =
            *convert::convertCount(lineElement(readTCInAsFrames, i), settings);
        lineElement(outTCOutAsFrames, i) =
            *convert::convertCount(lineElement(readTCOutAsFrames, i), settings);
      }
      fw::yieldPoint();
    }
    for (qint64 i = 0; i <= maxZeilen; ++i) {
      if (reader::isSubtitleLine(lineElement(readZeilen, i))) {
        lineElement(outTcIn, i) = convert::targetTimecodeText(
            lineElement(outTCInAsFrames, i), LastConvertFrameRate, convert::kConvertDivisor2398);
        lineElement(outTcOut, i) = convert::targetTimecodeText(
            lineElement(outTCOutAsFrames, i), LastConvertFrameRate, convert::kConvertDivisor2398);
      }
      fw::yieldPoint();
    }
  }

  MakeNewSTL();
}

}  // namespace Module1
