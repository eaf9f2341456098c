#pragma once
// What reading the loaded list could not take as it stands: kept for the
// result window's status line and said once, in a message, after the list
// is loaded.
#include "engine/reader/read_report.h"

struct ListState;

namespace Module1 {

// The report of the list loaded last is loadedListReport.
// The subtitle lines kept as read of the list just read (also when the
// loaded list is read again at another source rate).
void setLoadedListLines(ListState& state, const reader::LinesReport& lines);
// After a list was loaded: its report is the encoding part given with the
// lines the reader counted; when not all was taken as it stands, one
// message says so. Convert and Conform stay open to the user.
void reportListRead(ListState& state, const reader::ListReport& encodingPart);

}  // namespace Module1
