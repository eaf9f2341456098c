#pragma once
// Write: the new list's text, title and status line from the loaded list and
// its result timecodes.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>

#include "engine/writer/list_writer.h"

struct ListState;

namespace commands {

// What the header says beyond the list state.
struct NewListHeader {
  // Header line 2: writer::kConvertedFrom or writer::kConformedFrom.
  QString opening = writer::kConvertedFrom;
  bool offsetApplied = false;  // the tape offset was applied
  QString offsetText;          // the offset applied as the header quotes it
  QDateTime clock;             // the time the header is dated with
  QLocale locale;              // gives the long date and long time forms
  // The status line's words, in the language of the window that shows it.
  QString sourceRateWords;  // before the source rate: "Original Framerate: "
  QString targetRateWords;  // before the target rate: " | New Framerate: "
  QString keptAsReadWords;  // before the count of lines kept as read
  QString outOfRangeWords;  // before the count of timecodes out of range
};

// Builds the new list from the loaded lines as the reader left them (the
// stored lines are never rewritten, so every run starts from the list as
// read), the result timecodes and the separator of the state, with the header
// block, titled with the list's name and settings.targetRateTag
// (writer::resultFileName) and with the rates in its status line. yield
// (when set) is called once a line.
writer::ListResult writeNewList(const ListState& state, const NewListHeader& header,
                                const std::function<void()>& yield = {});

}  // namespace commands
