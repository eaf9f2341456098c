// Conform as a named operation: reads the main window's check box and writes the result window.
#include "conform/conform_frame_rate.h"

#include "convert/convert_frame_rate.h"
#include "engine/conform/conform_count.h"
#include "engine/model/module1.h"
#include "framework/yield.h"
#include "writer/list_writer.h"

namespace Module1 {

void ConformFramRateOldButGood(ListState& state) {
  conform::conformListLines(loadedListArrays(state), state.lastLineIndex, loadedListSettings(state),
                            &fw::yieldPoint);

  MakeNewSTLConform(state);
}

}  // namespace Module1
