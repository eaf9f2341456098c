// Convert as a named operation: reads the main window's check box and writes the result window.
#include "convert/convert_frame_rate.h"

#include <QCheckBox>

#include "engine/convert/conversion.h"
#include "engine/model/module1.h"
#include "framework/yield.h"
#include "windows/main_window.h"
#include "writer/list_writer.h"

namespace Module1 {

convert::ConversionArrays loadedListArrays(ListState& state) {
  return {state.lines.trimmed,       state.lines.inCount,        state.lines.outCount,
          state.lines.resultInCount, state.lines.resultOutCount, state.lines.resultInText,
          state.lines.resultOutText, &state.lines.inLabelNumber, &state.lines.outLabelNumber};
}

convert::ConversionSettings loadedListSettings(const ListState& state) {
  const Window1* mainWindow = Window1::ifOpen();
  const bool withOffset = mainWindow && mainWindow->CheckBox1->isChecked();
  return {state.settings.sourceRate, state.settings.targetRate, withOffset,
          state.offset.storedFrames, state.offset.labelNumber};
}

void ConvertFrameRate(ListState& state) {
  // Without a row for both rates there is nothing to divide by or to
  // multiply with: the results stay as they are.
  convert::convertListLines(loadedListArrays(state), state.lastLineIndex, loadedListSettings(state),
                            &fw::yieldPoint);

  MakeNewSTL(state);
}

}  // namespace Module1
