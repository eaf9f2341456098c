#pragma once
// The reader, the conversion and the writer without windows, as the
// program's shells run them: the same cores, the same rates, the same order.
#include <QString>

#include "engine/reader/list_reader_core.h"
#include "engine/writer/list_writer_core.h"

namespace bench {

// The lists are made at 25 fps and converted to 29.97 drop-frame.
inline constexpr double kSourceRate = 25.0;
inline constexpr int kSourceRateIndex = 2;
inline constexpr double kTargetRate = 29.97;
inline constexpr int kTargetRateIndex = 3;

reader::ReadResult readList(QString text);

// What Module1::ConvertFrameRate does to the ListLine arrays before it hands
// over to the writer: result counts of every subtitle line, then their
// target-rate timecode texts.
void convertList(reader::ReadResult& list);

// The writer's inputs for a converted list, as the writer's shell gathers
// them (fixed clock and account name, so every run writes the same header).
writer::ListInputs writerInputs(const reader::ReadResult& list);

// The three in a row; the written list.
QString readConvertWrite(const QString& text);

}  // namespace bench
