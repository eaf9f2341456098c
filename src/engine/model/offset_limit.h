#pragma once
// The 24-hour limit of the tape offset at the source rate.

struct ListState;

namespace Module1 {

// Sets the offset's day limit to the 24-hour limit of the source rate.
void CalculateMaxOffset(ListState& state);

}  // namespace Module1
