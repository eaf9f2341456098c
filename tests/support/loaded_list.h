#pragma once
// Fills a list state as the reader leaves a list, for the conversion and conform
// tests: each line's read counts, result texts set to kUntouched, and result
// counts either as read or, with staleOutCount, set to that marker, so that
// elements an operation leaves alone show.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "engine/reader/subtitle_fields.h"
#include "engine/reader/subtitle_line.h"
#include "engine/state/start_values.h"
#include "support/line_kind.h"
#include "support/rate_of.h"
#include "support/subtitle_fields.h"

namespace testsupport {

inline const QString kUntouched = QStringLiteral("untouched");

inline void loadList(ListState& state, const QStringList& lines, double sourceRate,
                     std::optional<std::uint64_t> staleOutCount = std::nullopt) {
  state.reset();
  state.settings.sourceRate = rateOf(sourceRate);
  state.lastLineIndex = qint32(lines.size()) - 1;
  for (const QString& line : lines) {
    state.lines.trimmed.append(line);
    state.lines.kind.append(support::lineKindOf(line, rateOf(sourceRate)));
    support::SubtitleFields f;
    if (reader::isSubtitleLine(line)) f = support::readSubtitleFields(line, rateOf(sourceRate));
    state.lines.inCount.append(f.tcInFrames);
    state.lines.outCount.append(f.tcOutFrames);
    state.lines.resultInCount.append(staleOutCount.value_or(f.tcInFrames));
    state.lines.resultOutCount.append(staleOutCount.value_or(f.tcOutFrames));
    state.lines.resultInText.append(kUntouched);
    state.lines.resultOutText.append(kUntouched);
  }
}

}  // namespace testsupport
