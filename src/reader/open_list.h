#pragma once
// The two ways a list comes in: the open dialog, and the pending bytes of a
// dropped or desktop-opened file.
#include <QString>

namespace Module1 {

// Asks for a list file, reads it whole in LastOpenEncoding (or the encoding
// its byte-order mark names, which then becomes LastOpenEncoding, the list's
// encoding for Save) and loads it through the list reader. A file that cannot
// be read leaves the loaded list as it was (message kOpnDlg_Error, or that a
// missing file does not exist, with the file and the reason below). Always
// ends with the main window shown, the focus on its Convert button and
// Window2 closed.
void OpenDialog();
// Empties the list field and every ListLine array but readZeilen.
void ResetVariables();
// Loads the pending dropped bytes (myTempDropString), taken as text in
// LastOpenEncoding (or, as above, in the one their mark names), under the
// name myTempDropDateiname. Nothing pending: nothing is loaded. Always ends
// with the main window shown, the focus on its Convert button and
// WindowDropAbfrage closed. Called while a list is being read, converted or
// written (a list dropped or handed over while that lets events run), it
// runs after that.
void DropInTextFeld();

// Reads a dropped or handed-over file into the pending drop: clears
// myTempDropString and myTempDropDateiname first; then, for a regular
// readable file, stores its bytes in myTempDropString, its name (the display
// name when useDisplayName) in myTempDropDateiname and its folder in
// myAbsPfad, and returns true. Anything else shows "Die ausgewählte Datei ist
// keine Textdatei." (a missing file: that it was not found), with the file
// and the reason below, and returns false, leaving nothing pending.
bool readPendingDrop(const QString& path, bool useDisplayName);

// Keeps the loaded list counted at the source rate in force: when an
// import-settings dialog changed LastOpenFrameRate since the list was read,
// reads it again at the new rate (TCsToFramesAgain: the tape offset stays).
// Its name, folder and list field stay. Nothing happens while no list is
// loaded or while it is counted at the rate in force.
void ReadLoadedListAgain();

}  // namespace Module1
