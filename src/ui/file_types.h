#pragma once
// The file types the program declares at start: the open dialog filters by
// "text/plain", the main window's list field accepts "text" in a drop.
#include <QStringList>

#include "framework/files.h"

namespace FileTypes1 {

// Declares the three types with the framework, in the order pTextPlain,
// pText, pAny; safe to call again.
void declare();

fw::FileType pTextPlain();  // "text/plain", ".txt;.text;.stl"
fw::FileType pText();       // "text", no extensions
fw::FileType pAny();        // "any", no extensions

// The open dialog's name filters: the subtitle lists by the "text/plain"
// extensions ("Subtitle lists (*.txt *.text *.stl)"), then all files.
QStringList openDialogFilters();

}  // namespace FileTypes1
