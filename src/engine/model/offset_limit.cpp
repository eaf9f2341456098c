#include "engine/model/offset_limit.h"

#include "engine/state/list_state.h"

namespace Module1 {

void CalculateMaxOffset(ListState& state) {
  state.offset.dayLimit = state.settings.sourceRate.dayLimit();
}

}  // namespace Module1
