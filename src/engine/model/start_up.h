#pragma once
// Program start-up.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/model/text_column.h"
#include "engine/rates/frame_rate.h"
#include "engine/reader/read_report.h"
#include "engine/state/list_state.h"

namespace program {

// The source and target rate at start, and the target rate the main window
// shows each time it opens.
inline constexpr rates::FrameRate kStartFrameRate = rates::FrameRate::Pal25;

// Shows the main window. The window layer installs it; the model stays free
// of windows. startUp skips the step while it is unset.
inline std::function<void(ListState&)> showMainWindowHook;

// Sets the start settings, empties the lines, shows the main window (whose
// target-rate popup then sets the target rate and its tag) and sets the
// 24-hour limit of the start source rate.
void startUp(ListState& state);

}  // namespace program
