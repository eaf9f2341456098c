#pragma once
// What the user sees of the two ways a list comes in, the open dialog and a
// dropped or desktop-opened file: the progress window, the messages, and the
// main window filled with the list read by the open-and-read command.
#include <QString>

struct ListState;

namespace windows {

// Before a list comes in over an unsaved result: the save-changes prompt,
// answered without closing the result window. False on Cancel: nothing is
// to be loaded. Save and Don't Save let the result go, but its window closes
// only once openListWithDialog or loadDroppedList has read and taken a new
// list: a list refused, cancelled or without room on the way leaves it open,
// marked unsaved (or as a save left it). Asks nothing without an unsaved
// result.
bool mayLoadOverResult(ListState& state);
// The same for a dropped or handed-over file, known before the prompt: what
// can be known of it unread (there, a regular file, readable, not larger
// than the largest list) is looked at first, and a file that will not do is
// refused with the message readPendingDrop gives, nothing asked. False then
// as on Cancel.
bool mayLoadDroppedFile(ListState& state, const QString& path);

// Asks for a list file, reads it whole in the encoding chosen (or the one its
// byte-order mark names, which then becomes the list's encoding for Save)
// and loads it, with the progress window from the first byte read. A file
// that cannot be read leaves the loaded list as it was (message
// openDialogError, or that a missing file does not exist, with the file and the
// reason below), as does a file larger than the largest list (refused unread,
// with a message naming both sizes), a list of more lines than the longest
// list (refused once they are counted, with a message naming both counts),
// a list the list field finds no memory for (the message that memory ran
// short) and a load the user cancels in the progress window (no message).
// A result let go by mayLoadOverResult closes once the list is taken.
// Always ends with the main window shown, the focus on its Convert button and
// ImportDialog closed.
void openListWithDialog(ListState& state);
// Loads the pending dropped bytes (pendingDrop.bytes), taken as text in the
// encoding chosen (or, as above, in the one their mark names), under the name
// pendingDrop.fileName. Nothing pending: nothing is loaded. Cancelled in the
// progress window, refused for its lines or without memory for the list
// field (each said as above), the loaded list stays and the pending bytes go.
// A result let go by mayLoadOverResult closes once the list is taken.
// Always ends with the main window shown, the focus on its Convert button and
// DropImportDialog closed. Called while a list is being read, converted or
// written (a list dropped or handed over while that lets events run), it
// runs after that.
void loadDroppedList(ListState& state);

// Reads a dropped or handed-over file into the pending drop (see
// commands::readPendingDrop), the progress window showing the read and its
// Cancel ending it. A file larger than the largest list is refused unread
// with a message naming both sizes; a cancelled read says nothing; anything
// else shows "Die ausgewählte Datei ist keine Textdatei." (a missing file:
// that it was not found), with the file and the reason below. Each returns
// false, leaving nothing pending.
bool readPendingDrop(ListState& state, const QString& path, bool useDisplayName);

// Keeps the loaded list counted at the source rate in force: when an
// import-settings dialog changed settings.sourceRate since the list was read,
// counts it again at the new rate (the tape offset stays), with the progress
// window, and then says what the new reading did not take as it stands in
// the message a load shows. Its name, folder and list field stay. Nothing
// happens while no list is loaded or while it is counted at the rate in
// force; called while a list is being read, it runs after that.
void countLoadedListAtSourceRate(ListState& state);

// True while a list is read or taken into the state: the reader's steps let
// timers and sockets run, so a document handed over meanwhile must wait for
// the read to end.
bool isReadingList();

}  // namespace windows
