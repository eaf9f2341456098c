#pragma once
// The 24-hour limit of the tape offset at the source rate.

namespace Module1 {

// Sets offset.dayLimit to the 24-hour limit of settings.sourceRate (exact
// equality with one of the eight rates); any other value leaves it unchanged.
void CalculateMaxOffset();

}  // namespace Module1
