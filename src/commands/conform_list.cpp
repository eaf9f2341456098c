/*
 * Hands Conform to convert::conformListLines on the state's lines, up to lastLineIndex.
 */
#include "commands/conform_list.h"

#include "engine/convert/conversion.h"
#include "engine/state/list_state.h"

namespace commands {

void conformList(ListState& state, const convert::ConversionSettings& settings, void (*yield)()) {
  convert::conformListLines(state.lines, state.lastLineIndex, settings, yield);
}

}  // namespace commands
