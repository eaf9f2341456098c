#pragma once
// Saving the result window's list, the save-changes prompt, and the result
// window's unsaved-changes mark.

struct ListState;

namespace windows {

// Asks for a file and saves the result window's list there through the
// save command (LF line ends, the bytes by settings.encoding, written
// atomically). Saved: resultModified false, the window titled with the
// file's name. Dialog cancelled: nothing changes. A failed write beeps and
// shows the error message with the file and the system's reason below it,
// and leaves the flag, the title and any file already at that place as they
// were. A file whose owner, group or permissions the new one cannot keep is
// replaced only after the user agrees to a prompt; Cancel there changes
// nothing. Does nothing while no result window is open. Never throws.
void saveResultAs(ListState& state);

// The save-changes prompt about the result list, asked until the answer
// settles it: Save saves (a save that did not happen, dialog cancelled or
// write failed, asks again), Don't Save gives false, Cancel gives true (the
// window that is closing stays open). With showResultWindow the result
// window comes to the front before each question.
bool promptToSaveResult(ListState& state, bool showResultWindow);

// Shows resultModified as the result window's unsaved-changes mark (nothing
// when no result window is open).
void showUnsavedMark(const ListState& state);

}  // namespace windows
