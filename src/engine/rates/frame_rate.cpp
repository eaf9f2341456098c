/*
 * Formats a rate's decimal value as its shortest decimal text.
 */
#include "engine/rates/frame_rate.h"

#include <QLocale>

namespace rates {

QString FrameRate::decimalText() const {
  // Shortest round-trip 'g' output gives "23.98" for 23.98 and "24" for 24.0.
  return QString::number(decimalValue(), 'g', QLocale::FloatingPointShortest);
}

}  // namespace rates
