#include "engine/model/offset_limit.h"

#include "engine/model/module1.h"
#include "engine/model/rates.h"

namespace Module1 {

void CalculateMaxOffset() {
  const int index = rates::frameRateIndexOf(LastOpenFrameRate);
  if (index >= 0) MaxOffsetAsFrames = rates::DayLimit[index];
}

}  // namespace Module1
