// The window side of Convert and Conform: runs the command, writes the new
// list and shows it in the result window.
#include "windows/new_list.h"

#include <QLabel>

#include "commands/conform_list.h"
#include "commands/convert_list.h"
#include "commands/write_list.h"
#include "engine/offset/tape_offset_core.h"
#include "engine/state/list_state.h"
#include "framework/yield.h"
#include "ui/text_constants.h"
#include "windows/result_window.h"
#include "windows/tape_offset_field.h"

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
    header.offsetText = tapeoffset::shownOffset(tapeoffset::shownOffsetCount(
                                                    state, state.settings.addOffset, offsetApplied),
                                                state.offset.labelNumber, state.settings.sourceRate)
                            .text;
  }
  header.clock = headerClock ? headerClock() : QDateTime::currentDateTime();
  header.locale = headerLocale ? headerLocale() : QLocale::system();
  header.sourceRateWords = WindowTexts::resultSourceRate();
  header.targetRateWords = WindowTexts::resultTargetRate();
  header.keptAsReadWords = WindowTexts::resultUnchangedLines();
  header.outOfRangeWords = WindowTexts::resultOutOfRangeLines();
  const writer::ListResult result = commands::writeNewList(state, header, fw::yieldPoint);

  ResultWindow* window = ResultWindow::instance(state);
  window->setListText(result.listText);
  window->setTitle(result.title);
  window->ratesLabel->setText(result.statusLine);
  window->Show();
}

}  // namespace

void convertAndShowList(ListState& state, bool offsetApplied) {
  commands::convertList(state, commands::conversionSettings(state, offsetApplied), &fw::yieldPoint);
  showConvertedList(state, offsetApplied);
}

void conformAndShowList(ListState& state, bool offsetApplied) {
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
