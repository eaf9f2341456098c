#include "commands/conform_list.h"

#include "engine/conform/conform_count.h"
#include "engine/state/list_state.h"

namespace commands {

void conformList(ListState& state, const convert::ConversionSettings& settings, void (*yield)()) {
  conform::conformListLines(state.lines, state.lastLineIndex, settings, yield);
}

}  // namespace commands
