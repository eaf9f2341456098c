#include "engine/state/start_values.h"

namespace liststate {

void setStartValues(ListState& state) {
  ListSettings& settings = state.settings;
  settings.encoding = text::TextEncoding::MacRoman;
  settings.encodingBeforeMark.reset();
  settings.listFormat = 0;
  // Both rates must be set before the main window opens: its opened handler
  // reads them.
  settings.sourceRate = kStartFrameRate;
  settings.targetRate = kStartFrameRate;
  settings.targetRateTag = QStringLiteral("PAL25");
  settings.showImportSettings = true;
  settings.separator = 9;  // tab
  settings.addOffset = true;

  state.clearLines();
}

}  // namespace liststate
