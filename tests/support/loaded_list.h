#pragma once
// Fills Module1 as the reader leaves a list, for the conversion and conform
// tests: each line's read counts, result texts set to kUntouched, and result
// counts either as read or, with staleOutCount, set to that marker, so that
// elements an operation leaves alone show.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "engine/model/module1.h"
#include "engine/reader/subtitle_fields_core.h"
#include "engine/reader/subtitle_line.h"

namespace testsupport {

inline const QString kUntouched = QStringLiteral("untouched");

inline void loadList(const QStringList& lines, double sourceRate,
                     std::optional<std::uint64_t> staleOutCount = std::nullopt) {
  Module1::resetToProgramStart();
  Module1::LastOpenFrameRate = sourceRate;
  Module1::maxZeilen = qint32(lines.size()) - 1;
  for (const QString& line : lines) {
    Module1::readZeilen.append(line);
    reader::SubtitleFields f;
    if (reader::isSubtitleLine(line)) f = reader::readSubtitleFields(line, sourceRate);
    Module1::readTCInAsFrames.append(f.tcInFrames);
    Module1::readTCOutAsFrames.append(f.tcOutFrames);
    Module1::outTCInAsFrames.append(staleOutCount.value_or(f.tcInFrames));
    Module1::outTCOutAsFrames.append(staleOutCount.value_or(f.tcOutFrames));
    Module1::outTcIn.append(kUntouched);
    Module1::outTcOut.append(kUntouched);
  }
}

}  // namespace testsupport
