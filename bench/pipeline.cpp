/*
 * Calls the program's commands in the order the windows do: the settings chosen, the file read and
 * taken into the state, the list converted, and the new list written with a fixed header and
 * saved. openConvertWriteSave chains the last four and stops at the first failure.
 */
#include "pipeline.h"

#include <QDateTime>
#include <QLocale>
#include <cstdio>
#include <utility>
#include <variant>

#include "commands/convert_list.h"
#include "commands/open_list.h"
#include "commands/save_list.h"
#include "commands/write_list.h"
#include "engine/state/list_state.h"
#include "engine/text/encodings.h"

namespace bench {

void chooseSettings(ListState& state) {
  state.settings.encoding = text::TextEncoding::UTF8;
  state.settings.sourceRate = kSourceRate;
  state.settings.targetRate = kTargetRate;
  state.settings.targetRateTag = kTargetRate.tag();
}

bool openList(ListState& state, const QString& path) {
  // The encoding and source rate come from the state's settings, so chooseSettings or the caller
  // must set them first.
  commands::ReadListOutcome outcome =
      commands::readListFile(path, commands::encodingToReadIn(state.settings),
                             state.settings.sourceRate, commands::ReadListProgress());
  // Only a read list is moved into the state; on failure this function leaves the state as it was.
  if (commands::ReadList* list = std::get_if<commands::ReadList>(&outcome)) {
    commands::takeReadList(state, std::move(*list));
    return true;
  }
  std::fprintf(stderr, "bench: %s was not read: %s\n", qPrintable(path),
               qPrintable(std::get<commands::ReadFailure>(outcome).reason));
  return false;
}

void convertList(ListState& state) {
  commands::convertList(state, commands::conversionSettings(state, false));
}

writer::ListResult writeList(const ListState& state) {
  commands::NewListHeader header;
  header.clock = QDateTime(QDate(2024, 5, 17), QTime(14, 30, 0));
  header.locale = QLocale::c();
  return commands::writeNewList(state, header);
}

bool saveList(const ListState& state, const QString& text, const QString& path) {
  const commands::SaveResult saved =
      commands::saveList(text, path, state.settings.encoding, [](const QString&) { return true; });
  if (saved.outcome == files::WriteOutcome::Written) return true;
  std::fprintf(stderr, "bench: %s was not saved: %s\n", qPrintable(path), qPrintable(saved.reason));
  return false;
}

bool openConvertWriteSave(ListState& state, const QString& path, const QString& savePath) {
  if (!openList(state, path)) return false;
  convertList(state);
  // The written result is a temporary that lives until this statement ends, so its text stays
  // valid while saveList writes it.
  return saveList(state, writeList(state).listText, savePath);
}

}  // namespace bench
