/*
 * Builds conversion settings from the list state and runs Convert over its lines.
 */
#include "commands/convert_list.h"

#include "engine/state/list_state.h"

namespace commands {

// Braced in the declaration order of ConversionSettings's fields, so reordering those fields
// breaks this.
convert::ConversionSettings conversionSettings(const ListState& state, bool offsetApplied) {
  return {state.settings.sourceRate, state.settings.targetRate, offsetApplied,
          state.offset.storedFrames, state.offset.labelNumber};
}

void convertList(ListState& state, const convert::ConversionSettings& settings, void (*yield)()) {
  convert::convertListLines(state.lines, state.lastLineIndex, settings, yield);
}

}  // namespace commands
