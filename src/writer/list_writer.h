#pragma once
// The list writers: rebuild the loaded list with its header block into the
// result window and show it.
#include <QDateTime>
#include <QLocale>
#include <functional>

struct ListState;

namespace writer {

// Where the writers read the time and the locale of the header; the system
// clock and locale while unset (tests set their own).
inline std::function<QDateTime()> clockSource;
inline std::function<QLocale()> localeSource;

}  // namespace writer

namespace Module1 {

// Build the new list from the loaded lines as the reader left them (the
// stored lines are never rewritten, so every run starts from the list as
// read), the result timecodes, the separator and the main window's
// tape-offset box and field, then put it into the result window, titled
// with the list's name and settings.targetRateTag (writer::resultFileName) with the
// rates in its status line, and show it. They differ only in header line 2 ("Converted from" /
// "Conformed from").
void MakeNewSTL(ListState& state);
void MakeNewSTLConform(ListState& state);

}  // namespace Module1
