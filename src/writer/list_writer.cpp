// Writes the list as a named operation: reads the main window and fills the result window.
#include "writer/list_writer.h"

#include <QCheckBox>
#include <QLabel>

#include "engine/model/module1.h"
#include "engine/offset/tape_offset_core.h"
#include "engine/writer/list_writer_core.h"
#include "framework/yield.h"
#include "windows/tape_offset_field.h"
#include "windows/main_window.h"
#include "reader/read_report_message.h"
#include "ui/text_constants.h"
#include "writer/result_window.h"

namespace {

void writeNewList(ListState& state, const QString& headerOpening) {
  // The tape-offset box lives in the main window. A closed main window is
  // not built just to be read: its box is then unticked.
  const Window1* main = Window1::ifOpen();
  const bool offsetApplied = main && main->CheckBox1->isChecked();
  // The header names the offset applied, labelled at the source rate,
  // whatever the field may show; at 23.98 the label held for it, as one
  // count may stand for two labels.
  const QString offsetFieldText =
      offsetApplied ? tapeoffset::shownOffset(tapeoffset::shownOffsetCount(
                                                  state, state.settings.addOffset, offsetApplied),
                                              state.offset.labelNumber, state.settings.sourceRate)
                          .text
                    : QString();

  writer::ListInputs in =
      writer::listInputsFromState(state, headerOpening, offsetApplied, offsetFieldText);
  if (writer::clockSource) in.clock = writer::clockSource();
  if (writer::localeSource) in.locale = writer::localeSource();
  in.statusOldRate = SprachModul::W3_ST_alteFrameRate();
  in.statusNewRate = SprachModul::W3_ST_neueFrameRate();
  in.statusKeptAsRead = SprachModul::W3_ST_unveraenderteZeilen();
  in.statusOutOfRange = SprachModul::W3_ST_ausserhalbZeilen();
  in.statusReadReport = reader::reportStatus(state.loadedListReport);
  in.yieldPoint = fw::yieldPoint;
  const writer::ListResult result = writer::buildList(in);

  Window3* window = Window3::instance(state);
  window->setListText(result.listText);
  window->setTitle(result.title);
  window->StaticText1->setText(result.statusLine);
  window->Show();
}

}  // namespace

namespace Module1 {

void MakeNewSTL(ListState& state) { writeNewList(state, writer::kConvertedFrom); }

void MakeNewSTLConform(ListState& state) { writeNewList(state, writer::kConformedFrom); }

}  // namespace Module1
