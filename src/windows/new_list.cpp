// The window side of Convert and Conform: runs the command, writes the new
// list and shows it in the result window.
#include "windows/new_list.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <new>

#include "commands/conform_list.h"
#include "commands/convert_list.h"
#include "commands/write_list.h"
#include "engine/offset/tape_offset.h"
#include "engine/state/list_state.h"
#include "framework/dialogs.h"
#include "framework/yield.h"
#include "ui/text_constants.h"
#include "windows/main_window_offset.h"
#include "windows/result_window.h"

namespace windows {

namespace {

void showNewList(ListState& state, const QString& headerOpening, bool offsetApplied) {
  commands::NewListHeader header;
  header.opening = headerOpening;
  header.offsetApplied = offsetApplied;
  // The header names the offset applied, labelled at the source rate,
  // whatever the field may show; at 23.98 the label held for it, as one
  // count may stand for two labels.
  if (offsetApplied) {
    header.offsetText = tapeoffset::shownOffset(mainwindowoffset::shownOffsetCount(
                                                    state, state.settings.addOffset, offsetApplied),
                                                state.offset.labelNumber, state.settings.sourceRate)
                            .text;
  }
  header.clock = HeaderTime::now();
  header.locale = HeaderTime::locale();
  header.sourceRateWords = WindowTexts::resultSourceRate();
  header.targetRateWords = WindowTexts::resultTargetRate();
  header.keptAsReadWords = WindowTexts::resultUnchangedLines();
  header.outOfRangeWords = WindowTexts::resultOutOfRangeLines();
  const writer::ListResult result = commands::writeNewList(state, header, fw::yieldPoint);

  const bool wasOpen = ResultWindow::isOpen();
  ResultWindow* window = ResultWindow::instance(state);
  try {
    window->setListText(result.listText);
  } catch (const std::bad_alloc&) {
    // A window opened for this list showed nothing yet: it goes again
    // without a question. The handler entry says that memory ran short.
    if (!wasOpen) {
      state.resultModified = false;
      ResultWindow::closeIfOpen();
    }
    throw;
  }
  window->setTitle(result.title);
  window->setStatusLine(result.statusLine);
  window->showWindow();
  // Convert and Conform clear the focus to commit an offset being typed;
  // the keys go into the new list, also when the command came from this
  // window, which stays the active one and would keep no focused control.
  window->listField->setFocus(Qt::OtherFocusReason);
}

// A file without a subtitle line gives no new list: a header around the
// bytes of a picture or a model would be no list either.
bool saidNothingToConvert(const ListState& state) {
  const reader::LinesReport& lines = state.loadedListReport.lines;
  if (!lines.noSubtitleLine) return false;
  // Lines that look like subtitle lines are named so, as the read message
  // named them.
  const bool unreadable = lines.notTimecodes + lines.blanksInside + lines.signedFields > 0;
  fw::dialogs().messageBox(unreadable ? WindowTexts::nothingReadableToConvert()
                                      : WindowTexts::nothingToConvert());
  return true;
}

}  // namespace

void convertAndShowList(ListState& state, bool offsetApplied) {
  if (saidNothingToConvert(state)) return;
  commands::convertList(state, commands::conversionSettings(state, offsetApplied), &fw::yieldPoint);
  showConvertedList(state, offsetApplied);
}

void conformAndShowList(ListState& state, bool offsetApplied) {
  if (saidNothingToConvert(state)) return;
  commands::conformList(state, commands::conversionSettings(state, offsetApplied), &fw::yieldPoint);
  showConformedList(state, offsetApplied);
}

void showConvertedList(ListState& state, bool offsetApplied) {
  showNewList(state, writer::kConvertedFrom, offsetApplied);
}

void showConformedList(ListState& state, bool offsetApplied) {
  showNewList(state, writer::kConformedFrom, offsetApplied);
}

}  // namespace windows
