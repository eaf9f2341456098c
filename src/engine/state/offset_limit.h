#pragma once
// The 24-hour limit of the tape offset at the source rate.

struct ListState;

namespace liststate {

// Sets the offset's day limit to the 24-hour limit of the source rate.
void setOffsetDayLimit(ListState& state);

}  // namespace liststate
