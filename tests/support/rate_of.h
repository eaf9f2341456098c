#pragma once
// The rate of a decimal value that a test's table names (23.98, 25, 29.97,
// ...); a value that is no rate throws, failing the test that names it.
#include <optional>
#include <stdexcept>

#include "engine/rates/frame_rate.h"

namespace support {

// The rate whose decimal value is exactly `value` (the program's own
// values, so exact equality tells them apart); nullopt for any other value.
inline std::optional<rates::FrameRate> rateOfDecimal(double value) {
  for (const rates::FrameRate rate : rates::FrameRate::all())
    if (rate.decimalValue() == value) return rate;
  return std::nullopt;
}

}  // namespace support

inline rates::FrameRate rateOf(double decimal) {
  const std::optional<rates::FrameRate> rate = support::rateOfDecimal(decimal);
  if (!rate) throw std::invalid_argument("no frame rate has that decimal value");
  return *rate;
}
