#pragma once
// Saving the result list, and the result window's unsaved-changes mark.

namespace Module1 {

// Asks for a file and saves the result window's list there: LF line ends,
// the bytes by LastOpenEncoding, written atomically. Saved: myModified false,
// the window titled with the file's name. Dialog cancelled: myModified true.
// A failed write beeps and shows the error message, leaves the flag, the
// title and any file already at that place as they were. Does nothing while
// no result window is open. Never throws.
void bSaveAsDialog();

// Shows myModified as the result window's unsaved-changes mark (nothing when
// no result window is open).
void PunktImPunkt();

}  // namespace Module1
