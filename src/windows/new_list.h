#pragma once
// Convert and Conform as the user starts them: the command run on the loaded
// list, the new list written and shown in the result window.
#include <QDateTime>
#include <QLocale>
#include <functional>

struct ListState;
class TestSeams;

namespace windows {

// When and in which locale the header of a new list says it was written: now,
// in the system's locale.
class HeaderTime {
 public:
  static QDateTime now() { return s_clock ? s_clock() : QDateTime::currentDateTime(); }
  static QLocale locale() { return s_locale ? s_locale() : QLocale::system(); }

 private:
  // Tests fix both, so a written list can be compared byte for byte.
  friend class ::TestSeams;
  static inline std::function<QDateTime()> s_clock;
  static inline std::function<QLocale()> s_locale;
};

// Convert (or Conform) every line of the loaded list, the tape offset
// applied or not (the main window's tape-offset box), then show the new list
// as showConvertedList (showConformedList) does. An index past the end of a
// list array throws std::out_of_range.
void convertAndShowList(ListState& state, bool offsetApplied);
void conformAndShowList(ListState& state, bool offsetApplied);

// Write the new list from the loaded lines and the result timecodes as they
// stand (the write command), put it into the result window, titled with the
// list's name and settings.targetRateTag with the rates in its status line,
// and show it. With the offset applied the header quotes the offset held,
// labelled at the source rate, whatever the offset field may show. The two
// differ only in header line 2 ("Converted from" / "Conformed from").
void showConvertedList(ListState& state, bool offsetApplied);
void showConformedList(ListState& state, bool offsetApplied);

}  // namespace windows
