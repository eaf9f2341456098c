#include "commands/convert_list.h"

#include "engine/state/list_state.h"

namespace commands {

convert::ConversionSettings conversionSettings(const ListState& state, bool offsetApplied) {
  return {state.settings.sourceRate, state.settings.targetRate, offsetApplied,
          state.offset.storedFrames, state.offset.labelNumber};
}

convert::ConversionArrays conversionArrays(ListState& state) {
  return {state.lines.trimmed,       state.lines.inCount,        state.lines.outCount,
          state.lines.resultInCount, state.lines.resultOutCount, state.lines.resultInText,
          state.lines.resultOutText, &state.lines.inLabelNumber, &state.lines.outLabelNumber};
}

void convertList(ListState& state, const convert::ConversionSettings& settings, void (*yield)()) {
  convert::convertListLines(conversionArrays(state), state.lastLineIndex, settings, yield);
}

}  // namespace commands
