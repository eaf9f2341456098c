#pragma once
// The file types the program declares at start: the open dialog filters by
// "text/plain", the main window's list field accepts "text" in a drop.
#include <QStringList>

#include "framework/dialogs.h"

namespace ProgramFileTypes {

// Declares the three types with the framework, in the order textPlainType,
// textType, anyType; safe to call again.
void declare();

fw::FileType textPlainType();  // "text/plain", ".txt;.text;.stl"
fw::FileType textType();       // "text", no extensions
fw::FileType anyType();        // "any", no extensions

// The open dialog's name filters: the subtitle lists by the "text/plain"
// extensions ("Subtitle lists (*.txt *.text *.stl)"), then all files.
QStringList openDialogFilters();

}  // namespace ProgramFileTypes
