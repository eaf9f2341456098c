/*
 * Puts each Module1 variable named here back to its start value: numbers to zero, flags to false,
 * texts and lists emptied.
 */
#include "model/module1.h"

namespace Module1 {

// Afterwards nothing read, dropped or converted earlier remains in these variables; the two stored
// frame rates go back to 0.0.
void resetToProgramStart() {
  LastOpenEncoding = 0;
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
  // The three tape-offset numbers are zeroed together and both of its texts emptied below.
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

}  // namespace Module1
