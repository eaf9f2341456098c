#include "engine/rates/frame_rate.h"

#include <QLocale>

namespace rates {

std::optional<FrameRate> FrameRate::fromDecimal(double value) {
  // The decimal values are the program's own, so exact equality is what
  // tells them apart.
  for (const FrameRate rate : all())
    if (rate.decimalValue() == value) return rate;
  return std::nullopt;
}

QString FrameRate::decimalText() const {
  return QString::number(decimalValue(), 'g', QLocale::FloatingPointShortest);
}

}  // namespace rates
