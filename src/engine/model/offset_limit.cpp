#include "engine/model/offset_limit.h"

#include "engine/model/rates.h"
#include "engine/state/list_state.h"

namespace Module1 {

void CalculateMaxOffset(ListState& state) {
  const int index = rates::frameRateIndexOf(state.settings.sourceRate);
  if (index >= 0) state.offset.dayLimit = rates::DayLimit[index];
}

}  // namespace Module1
