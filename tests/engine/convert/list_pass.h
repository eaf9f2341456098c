#pragma once
// Timecodes run through the Convert or the Conform pass over the list
// arrays, one subtitle line each, as the program converts a loaded list.
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

#include "engine/convert/conversion.h"
#include "engine/convert/conversion_steps.h"
#include "engine/timecode/timecode.h"
#include "support/conform_count.h"
#include "support/label_number_text.h"
#include "support/label_text.h"

namespace listpass {

enum class Pass { Convert, Conform };

struct Read {
  std::uint64_t count = 0;
  qint32 labelNumber = -1;  // the label as read, -1 when not known
};

struct Result {
  std::uint64_t count = 0;
  QString text;  // the timecode text written for it
  // The text as a label number (hhmmssff), whatever mark stands before the frames.
  qint32 labelNumber() const { return support::labelNumberOfText(text); }
};

struct Line {
  Result in, out;
};

// Each pair of timecodes as a line of its own, in lists of at most 65536
// lines.
inline std::vector<Line> runLines(Pass pass, const std::vector<std::pair<Read, Read>>& reads,
                                  const convert::ConversionSettings& s) {
  std::vector<Line> results;
  results.reserve(reads.size());
  constexpr std::size_t kLines = 65536;
  for (std::size_t first = 0; first < reads.size(); first += kLines) {
    const qsizetype n = qsizetype(std::min(kLines, reads.size() - first));
    model::ListLines lines;
    lines.trimmed = model::TextColumn(n);
    lines.inCount.resize(n);
    lines.outCount.resize(n);
    lines.inLabelNumber.resize(n);
    lines.outLabelNumber.resize(n);
    lines.resultInCount = QList<std::uint64_t>(n, 0);
    lines.resultOutCount = QList<std::uint64_t>(n, 0);
    lines.resultInText = model::TextColumn(n);
    lines.resultOutText = model::TextColumn(n);
    for (qsizetype i = 0; i < n; ++i) {
      const auto& [in, out] = reads[first + std::size_t(i)];
      lines.trimmed.set(i, u"00:00:00:00,00:00:00:01,text");
      lines.inCount[i] = in.count;
      lines.outCount[i] = out.count;
      lines.inLabelNumber[i] = in.labelNumber;
      lines.outLabelNumber[i] = out.labelNumber;
    }
    if (pass == Pass::Convert)
      convert::convertListLines(lines, n - 1, s);
    else
      convert::conformListLines(lines, n - 1, s);
    for (qsizetype i = 0; i < n; ++i)
      results.push_back({{lines.resultInCount[i], lines.resultInText[i]},
                         {lines.resultOutCount[i], lines.resultOutText[i]}});
  }
  return results;
}

// Each timecode as both points of a line of its own.
inline std::vector<Result> run(Pass pass, const std::vector<Read>& reads,
                               const convert::ConversionSettings& s) {
  std::vector<std::pair<Read, Read>> pairs;
  pairs.reserve(reads.size());
  for (const Read& r : reads) pairs.emplace_back(r, r);
  std::vector<Result> results;
  results.reserve(reads.size());
  for (const Line& line : runLines(pass, pairs, s)) results.push_back(line.in);
  return results;
}

inline Line line(Pass pass, Read in, Read out, const convert::ConversionSettings& s) {
  return runLines(pass, {{in, out}}, s).front();
}

// One timecode as the passes treat a subtitle line's, without a list: the
// kept count (rescaled by Convert) printed at the target rate, or at 23.98 to
// 23.98 the label kept. Cheap enough for sweeps over every label of a day;
// TheOneTimecodeFormIsThePass checks it against the passes.
inline Result single(Pass pass, std::uint64_t count, qint32 labelNumber,
                     const convert::ConversionSettings& s) {
  if (convert::keepsLabels(s)) {
    const convert::ConvertedTimecode t = convert::keptLabel(count, labelNumber, s);
    return {t.count, support::labelText(t.fields)};
  }
  const std::uint64_t n = pass == Pass::Convert ? convert::convertCount(count, s, labelNumber)
                                                : support::conformCount(count, s, labelNumber);
  return {n, support::labelText(n, s.targetRate)};
}

}  // namespace listpass
