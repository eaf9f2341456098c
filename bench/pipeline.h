#pragma once
// The program's own road without windows: the open command reads a list file
// into a list state, Convert counts it at the target rate, the write command
// builds the new list's text and the save command writes that text to a file,
// each called as the windows call it.
#include <QString>

#include "engine/rates/frame_rate.h"
#include "engine/writer/list_writer.h"

struct ListState;

namespace bench {

// The lists are made at 25 fps and converted to 29.97 drop-frame.
inline constexpr rates::FrameRate kSourceRate = rates::FrameRate::Pal25;
inline constexpr rates::FrameRate kTargetRate = rates::FrameRate::Ntsc2997;

// The settings as the import settings dialog and the main window leave them
// for a UTF-8 list at 25 fps with 29.97 chosen as the target.
void chooseSettings(ListState& state);

// The open command on a list file, taken into the state; false (and why on
// the error output) when it was not read.
bool openList(ListState& state, const QString& path);

// Convert on the loaded list, the tape offset not applied.
void convertList(ListState& state);

// The write command's new list (fixed clock and locale, so every run writes
// the same header).
writer::ListResult writeList(const ListState& state);

// The save command writing text to path in the state's encoding; false (and
// why on the error output) when it was not written.
bool saveList(const ListState& state, const QString& text, const QString& path);

// The four in a row; false when one of them failed.
bool openConvertWriteSave(ListState& state, const QString& path, const QString& savePath);

}  // namespace bench
