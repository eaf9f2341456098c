#include "reader/tcs_to_frames.h"

namespace Module1 {

void TCsToFrames() {}

}  // namespace Module1
