/*
 * Gathers the list writer's inputs from the loaded list state and the header's words, then has
 * writer::buildList make the new list; the state is only read, never changed.
 */
#include "commands/write_list.h"

#include "engine/reader/read_report.h"
#include "engine/state/list_state.h"

namespace commands {

writer::ListResult writeNewList(const ListState& state, const NewListHeader& header,
                                const std::function<void()>& yield) {
  writer::ListInputs in =
      writer::listInputsFromState(state, header.opening, header.offsetApplied, header.offsetText);
  in.clock = header.clock;
  in.locale = header.locale;
  in.statusOldRate = header.sourceRateWords;
  in.statusNewRate = header.targetRateWords;
  in.statusKeptAsRead = header.keptAsReadWords;
  in.statusOutOfRange = header.outOfRangeWords;
  // The status line's report part comes from the state's own read report, not from the header.
  in.statusReadReport = reader::reportStatus(state.loadedListReport);
  in.yieldPoint = yield;
  return writer::buildList(in);
}

}  // namespace commands
