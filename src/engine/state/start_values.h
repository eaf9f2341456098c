#pragma once
// The values a list state holds when the program starts.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "engine/model/text_column.h"
#include "engine/rates/frame_rate.h"
#include "engine/reader/read_report.h"
#include "engine/state/list_state.h"

namespace liststate {

// The source and target rate at start, and the target rate the main window
// shows each time it opens.
inline constexpr rates::FrameRate kStartFrameRate = rates::FrameRate::Pal25;

// Sets the start settings and empties the lines: what the program holds
// before its first window opens (the window reads the rates as it opens).
void setStartValues(ListState& state);

}  // namespace liststate
