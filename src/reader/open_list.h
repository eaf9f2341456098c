#pragma once
// The two ways a list comes in: the open dialog, and the pending bytes of a
// dropped or desktop-opened file.
#include <QString>
#include <QtGlobal>

struct ListState;

namespace Module1 {

// The largest file taken as a list, 128 MiB: a thousand times a feature
// film's list and half again the longest list the program is measured with
// (1,000,000 lines, 86 MB), while a list of that size loaded through the
// windows takes a few GB of memory. A larger file is refused before it is
// read (see README, "Largest list").
inline constexpr qint64 kLargestListBytes = qint64(128) * 1024 * 1024;

// Asks for a list file, reads it whole in settings.encoding (or the encoding
// its byte-order mark names, which then becomes settings.encoding, the list's
// encoding for Save) and loads it through the list reader, with the progress
// window from the first byte read. A file that cannot be read leaves the
// loaded list as it was (message kOpnDlg_Error, or that a missing file does
// not exist, with the file and the reason below), as does a file larger than
// kLargestListBytes (refused unread, with a message naming both sizes) and a
// load the user cancels in the progress window (no message). Always
// ends with the main window shown, the focus on its Convert button and
// Window2 closed.
void OpenDialog(ListState& state);
// Empties the list field and every line of the list.
void ResetVariables(ListState& state);
// Loads the pending dropped bytes (pendingDrop.bytes), taken as text in
// settings.encoding (or, as above, in the one their mark names), under the
// name pendingDrop.fileName. Nothing pending: nothing is loaded. Cancelled in
// the progress window, the loaded list stays and the pending bytes go. Always ends
// with the main window shown, the focus on its Convert button and
// WindowDropAbfrage closed. Called while a list is being read, converted or
// written (a list dropped or handed over while that lets events run), it
// runs after that.
void DropInTextFeld(ListState& state);

// Reads a dropped or handed-over file into the pending drop: clears
// pendingDrop.bytes and pendingDrop.fileName first; then, for a regular
// readable file, stores its bytes in pendingDrop.bytes, its name (the display
// name when useDisplayName) in pendingDrop.fileName and its folder in
// listFolder, and returns true. The progress window shows the read, and its
// Cancel ends it. A file larger than kLargestListBytes is refused unread
// with a message naming both sizes; a cancelled read says nothing; anything
// else shows "Die ausgewählte Datei ist keine Textdatei." (a missing file:
// that it was not found), with the file and the reason below. Each returns
// false, leaving nothing pending.
bool readPendingDrop(ListState& state, const QString& path, bool useDisplayName);

// Keeps the loaded list counted at the source rate in force: when an
// import-settings dialog changed settings.sourceRate since the list was read,
// reads it again at the new rate (TCsToFramesAgain: the tape offset stays).
// Its name, folder and list field stay. Nothing happens while no list is
// loaded or while it is counted at the rate in force.
void ReadLoadedListAgain(ListState& state);

}  // namespace Module1
