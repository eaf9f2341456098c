#pragma once
// The program's state for one run. Every operation of the engine works on
// these properties directly. At program start every number is 0, every
// Boolean false, every text empty and every array empty; StartUp then sets
// the start values.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/model/text_column.h"
#include "engine/reader/read_report.h"

namespace Module1 {

// Arrays are indexed from 0 with a known upper bound; -1 is empty.
template <class T>
qint64 ubound(const QList<T>& a) {
  return a.size() - 1;
}
// Resizing keeps the elements held and fills new ones with the zero value.
template <class T>
void redim(QList<T>& a, qint64 upperBound) {
  a.resize(upperBound < -1 ? 0 : upperBound + 1);
}
inline qint64 ubound(const model::TextColumn& a) { return a.size() - 1; }
inline void redim(model::TextColumn& a, qint64 upperBound) {
  a.resize(upperBound < -1 ? 0 : upperBound + 1);
}

// Settings.
inline qint32 LastOpenEncoding = 0;
// While a list whose byte-order mark overruled the chosen encoding is loaded,
// LastOpenEncoding holds the mark's encoding (so Save writes what the list
// is) and this the encoding that had been chosen, in which the next list
// without a mark is read. An import-settings dialog's OK forgets it.
struct EncodingBeforeMark {
  qint32 marked = 0;  // what the mark decided
  qint32 chosen = 0;  // what had been chosen
};
inline std::optional<EncodingBeforeMark> encodingBeforeMark;
inline qint32 LastOpenFormat = 0;
inline double LastOpenFrameRate = 0.0;
inline qint32 LastOpenFrameRateIndex = 0;
inline double LastConvertFrameRate = 0.0;
inline qint32 LastConvertFrameRateIndex = 0;
inline QString AppendixName;
inline bool showImportSettings = false;
inline qint32 myTrennZeichen = 0;
inline bool addOffset = false;

// Document and list state.
inline bool myModified = false;
inline qint32 maxZeilen = 0;
inline QString myCompleteString;
inline QString myDateiName;
inline QString myAbsPfad;  // folder of the loaded list; empty when unset
inline QByteArray myTempDropString;
inline QString myTempDropDateiname;
// The source rate the loaded list was counted at by the list reader; 0
// while no list has been read.
inline double loadedListRate = 0.0;
// What reading the loaded list could not take as it stands.
inline reader::ListReport loadedListReport;

// Tape offset.
inline std::uint64_t readTapeOffsetAsFrames = 0;
inline std::uint64_t MaxOffsetAsFrames = 0;
inline qint32 readTapeOffsetAsNumString = 0;
inline QString readTapeOffsetString;
inline QString newTapeOffsetString;

// ListLine: one element per line of the loaded list, 0..maxZeilen. The
// texts are mostly slices of myCompleteString (see TextColumn).
inline model::TextColumn readZeilen;
inline model::TextColumn outZeilen;
inline model::TextColumn readTcIn;
inline model::TextColumn readTcOut;
inline model::TextColumn readSubtitleText;
inline QList<qint32> readTCInAsNumString;
inline QList<qint32> readTCOutAsNumString;
inline QList<std::uint64_t> readTCInAsFrames;
inline QList<std::uint64_t> readTCOutAsFrames;
inline QList<std::uint64_t> outTCInAsFrames;
inline QList<std::uint64_t> outTCOutAsFrames;
inline model::TextColumn outTcIn;
inline model::TextColumn outTcOut;

// Puts every property back to its program-start value (for tests and for a
// second run in one process).
void resetToProgramStart();

// Shows the main window. The window layer installs it; the model stays free
// of windows. StartUp skips the step while it is unset.
inline std::function<void()> showMainWindowHook;

// Empties every ListLine array except readZeilen (which the reader replaces
// whole).
void emptyListArraysButReadZeilen();

// Sets the start values, empties every list array but readZeilen, shows the
// main window (whose target-rate popup then sets LastConvertFrameRate and
// AppendixName) and sets the 24-hour limit of the start source rate.
void StartUp();

}  // namespace Module1
