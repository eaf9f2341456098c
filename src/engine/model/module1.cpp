#include "engine/model/module1.h"

#include "engine/model/offset_limit.h"

namespace Module1 {

void resetToProgramStart() {
  LastOpenEncoding = 0;
  encodingBeforeMark.reset();
  LastOpenFormat = 0;
  LastOpenFrameRate = 0.0;
  LastOpenFrameRateIndex = 0;
  LastConvertFrameRate = 0.0;
  LastConvertFrameRateIndex = 0;
  AppendixName.clear();
  showImportSettings = false;
  myTrennZeichen = 0;
  addOffset = false;
  myModified = false;
  maxZeilen = 0;
  myCompleteString.clear();
  myDateiName.clear();
  myAbsPfad.clear();
  myTempDropString.clear();
  myTempDropDateiname.clear();
  loadedListRate = 0.0;
  loadedListReport = {};
  readTapeOffsetAsFrames = 0;
  MaxOffsetAsFrames = 0;
  readTapeOffsetAsNumString = 0;
  readTapeOffsetString.clear();
  newTapeOffsetString.clear();
  readZeilen.clear();
  outZeilen.clear();
  readTcIn.clear();
  readTcOut.clear();
  readSubtitleText.clear();
  readTCInAsNumString.clear();
  readTCOutAsNumString.clear();
  readTCInAsFrames.clear();
  readTCOutAsFrames.clear();
  outTCInAsFrames.clear();
  outTCOutAsFrames.clear();
  outTcIn.clear();
  outTcOut.clear();
}

void emptyListArraysButReadZeilen() {
  redim(readTcIn, -1);
  redim(readTcOut, -1);
  redim(readSubtitleText, -1);
  redim(outTcIn, -1);
  redim(outTcOut, -1);
  redim(outZeilen, -1);
  redim(readTCInAsFrames, -1);
  redim(readTCOutAsFrames, -1);
  redim(outTCInAsFrames, -1);
  redim(outTCOutAsFrames, -1);
  redim(readTCInAsNumString, -1);
  redim(readTCOutAsNumString, -1);
}

void StartUp() {
  LastOpenEncoding = 0;  // MacRoman
  encodingBeforeMark.reset();
  LastOpenFormat = 0;
  LastOpenFrameRate = 25.0;
  // Both indexes must be set before the main window opens: its Open event
  // reads them.
  LastOpenFrameRateIndex = 2;
  LastConvertFrameRateIndex = 2;
  AppendixName = QStringLiteral("PAL25");
  showImportSettings = true;
  myTrennZeichen = 9;  // tab
  addOffset = true;

  // readZeilen is still empty at program start.
  emptyListArraysButReadZeilen();

  if (showMainWindowHook) showMainWindowHook();

  // The tape offset's limit is never 0, even before the first import
  // settings are confirmed: a subtracted offset would otherwise wrap.
  CalculateMaxOffset();
}

}  // namespace Module1
