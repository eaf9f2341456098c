#pragma once
// The reader, the conversion and the writer without windows, as the
// program's shells run them: the same cores, the same rates, the same order.
#include <QString>

#include "engine/rates/frame_rate.h"
#include "engine/reader/list_reader_core.h"
#include "engine/writer/list_writer_core.h"

namespace bench {

// The lists are made at 25 fps and converted to 29.97 drop-frame.
inline constexpr rates::FrameRate kSourceRate = rates::FrameRate::Pal25;
inline constexpr rates::FrameRate kTargetRate = rates::FrameRate::Ntsc2997;

reader::ReadResult readList(QString text);

// What the convert command does to the list's line arrays before it hands
// over to the writer: result counts of every subtitle line, then their
// target-rate timecode texts.
void convertList(reader::ReadResult& list);

// The writer's inputs for a converted list, as the writer's shell gathers
// them (fixed clock and account name, so every run writes the same header).
writer::ListInputs writerInputs(const reader::ReadResult& list);

// The three in a row; the written list.
QString readConvertWrite(const QString& text);

}  // namespace bench
