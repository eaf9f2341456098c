/*
 * Copies the source rate's 24-hour limit into the list state's tape offset.
 */
#include "engine/model/offset_limit.h"

#include "engine/state/list_state.h"

namespace program {

void setOffsetDayLimit(ListState& state) {
  state.offset.dayLimit = state.settings.sourceRate.dayLimit();
}

}  // namespace program
