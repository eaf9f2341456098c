/*
 * Copies the source rate's 24-hour day limit into the tape offset state.
 */
#include "engine/state/offset_limit.h"

#include "engine/state/list_state.h"

namespace liststate {

void setOffsetDayLimit(ListState& state) {
  state.offset.dayLimit = state.settings.sourceRate.dayLimit();
}

}  // namespace liststate
