#include "engine/model/offset_limit.h"

#include "engine/model/module1.h"
#include "engine/model/rates.h"

namespace Module1 {

void CalculateMaxOffset() {
  const int index = rates::frameRateIndexOf(listState().settings.sourceRate);
  if (index >= 0) listState().offset.dayLimit = rates::DayLimit[index];
}

}  // namespace Module1
