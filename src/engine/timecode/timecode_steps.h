#pragma once
// An inner step of the timecode module (timecode.h), checked on its own.
#include <cstdint>

#include "engine/rates/frame_rate.h"

namespace timecode {

// Standard drop-frame labelling: actual frame number to its label's count as
// if no label were skipped, at 29.97 (2 skipped) or 59.94 (4 skipped); at a
// rate without drop-frame the frame number itself. A negative frame number
// counts as 0; numbers past 2^62 (far beyond any day) count as 2^62, so the
// result never overflows.
std::int64_t dropFrameLabelCount(std::int64_t frame, FrameRate rate);

}  // namespace timecode
