#pragma once
// The rate of a decimal value that a test's table names (23.98, 25, 29.97,
// ...); a value that is no rate throws, failing the test that names it.
#include "engine/rates/frame_rate.h"

inline rates::FrameRate rateOf(double decimal) {
  return rates::FrameRate::fromDecimal(decimal).value();
}
