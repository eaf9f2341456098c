#include "engine/reader/list_reader.h"

#include <QStringView>
#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/memory.h"
#include "engine/reader/subtitle_line.h"
#include "engine/text/line_ends.h"
#include "engine/text/text.h"

namespace reader {

namespace {

#if defined(__SSE2__)
// Eight characters at a time: bit pairs of the characters that are LF or one
// of the codes 0, 1 and 2, and of those that are CR.
struct Marks {
  unsigned stop;
  unsigned cr;
};
inline Marks marksOf(const char16_t* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i lowCode =
      _mm_cmpeq_epi16(_mm_subs_epu16(v, _mm_set1_epi16(2)), _mm_setzero_si128());
  const __m128i lf = _mm_cmpeq_epi16(v, _mm_set1_epi16(u'\n'));
  const __m128i cr = _mm_cmpeq_epi16(v, _mm_set1_epi16(u'\r'));
  return {unsigned(_mm_movemask_epi8(_mm_or_si128(lowCode, lf))), unsigned(_mm_movemask_epi8(cr))};
}
#endif

// The first character from p on that is a line end or one of the codes 0, 1
// and 2; end when there is none.
const char16_t* nextSpecial(const char16_t* p, const char16_t* end) {
#if defined(__SSE2__)
  for (; end - p >= 8; p += 8) {
    const Marks m = marksOf(p);
    if (m.stop | m.cr) return p + (std::countr_zero(m.stop | m.cr) >> 1);
  }
#endif
  while (p < end && *p != u'\n' && *p != u'\r' && !text::isDeletedCode(*p)) ++p;
  return p;
}

// The first LF or code 0, 1 or 2 of [p, end) (end when there is none), and
// the CRs before it added to *crs.
const char16_t* firstLfOrCode(const char16_t* p, const char16_t* end, qsizetype* crs) {
#if defined(__SSE2__)
  for (; end - p >= 8; p += 8) {
    const Marks m = marksOf(p);
    if (m.stop) {
      const int at = std::countr_zero(m.stop);
      *crs += std::popcount(m.cr & ((1u << at) - 1)) / 2;
      return p + (at >> 1);
    }
    *crs += std::popcount(m.cr) / 2;
  }
#endif
  for (; p < end; ++p) {
    if (*p == u'\r')
      ++*crs;
    else if (*p == u'\n' || text::isDeletedCode(*p))
      break;
  }
  return p;
}

// The text with 0, 1 and 2 deleted and every line end a CR, and its number of
// line ends. A text that needs no change is handed back as it is; one that
// is not shared with anybody is changed in place (the text can be tens of
// megabytes).
QString normaliseListText(QString text, qsizetype* lineEnds) {
  const qsizetype n = text.size();
  const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
  qsizetype ends = 0;
  const qsizetype first = firstLfOrCode(s, s + n, &ends) - s;
  if (first == n) {
    *lineEnds = ends;
    return text;
  }

  QString norm;
  const char16_t* src;
  if (text.isDetached()) {
    norm = std::move(text);
    src = reinterpret_cast<const char16_t*>(norm.constData());
  } else {
    norm.resize(n);
    src = s;
    std::memcpy(static_cast<void*>(norm.data()), src, size_t(first) * sizeof(QChar));
  }
  char16_t* const begin = reinterpret_cast<char16_t*>(norm.data());  // norm is this function's own
  const char16_t* const end = src + n;
  char16_t* dst = begin + first;
  src += first;
  // The characters before `first` hold no code and no LF: of them, only the
  // last one tells whether an LF right at `first` ends a line.
  text::LineEnds walk;
  if (first > 0) walk.take(s[first - 1]);
  // Only line ends and the codes 0, 1 and 2 need a look of their own; the
  // runs of other characters between them are moved whole.
  while (src < end) {
    const char16_t* run = nextSpecial(src, end);
    if (run != src) {
      std::memmove(static_cast<void*>(dst), src, size_t(run - src) * sizeof(char16_t));
      dst += run - src;
      src = run;
      walk.take(run[-1]);
      continue;
    }
    if (walk.take(*src++) == text::LineEnds::Step::LineEnd) {
      *dst++ = u'\r';
      ++ends;
    }
  }
  norm.resize(dst - begin);
  *lineEnds = ends;
  return norm;
}

// The number of lines of a normalised text with that many line ends: a
// final line end ends the last line and starts none; an empty text is one
// empty line.
qsizetype lineCount(QStringView norm, qsizetype lineEnds) {
  return norm.endsWith(u'\r') ? lineEnds : lineEnds + 1;
}

// Calls f(i, line) for every line of a normalised text (lineCount of them).
template <class F>
void forEachLine(QStringView norm, F&& f) {
  const char16_t* const text = norm.utf16();
  const char16_t* const end = text + norm.size();
  const char16_t* start = text;
  for (qsizetype i = 0;; ++i) {
    const char16_t* const cr = nextSpecial(start, end);  // only CRs are left
    if (cr == end) {
      if (start != end || i == 0) f(i, norm.sliced(start - text));
      return;
    }
    f(i, norm.sliced(start - text, cr - start));
    start = cr + 1;
  }
}

// Counts one line of a kind that is reported: n lines, the first at index.
void countLine(qint64& n, qint64& first, qsizetype index) {
  if (n++ == 0) first = qint64(index) + 1;
}

// Counts a subtitle line that was not taken as it stands.
void countSubtitleLine(LinesReport& report, const SubtitleFieldViews& f, qsizetype index) {
  if (f.skippedLabel) countLine(report.skippedLabels, report.firstSkippedLabels, index);
  if (f.verdict == SubtitleVerdict::KeptOutOfRange) {
    countLine(report.outOfRange, report.firstOutOfRange, index);
  } else if (f.verdict == SubtitleVerdict::KeptNotTimecodes) {
    switch (f.notTimecode) {
      case timecode::TextVerdict::Signed:
        countLine(report.signedFields, report.firstSignedFields, index);
        break;
      case timecode::TextVerdict::BlanksInside:
        countLine(report.blanksInside, report.firstBlanksInside, index);
        break;
      default:
        countLine(report.notTimecodes, report.firstNotTimecodes, index);
        break;
    }
  }
}

}  // namespace

LineKinds classifyLine(const QString& line) { return classifyLine(QStringView(line)); }

LineKinds classifyLine(QStringView line) {
  LineKinds k;
  // Only a "//" starting within the first 24 characters counts; a later one
  // never needs to be looked for.
  const qsizetype commentEnd = std::min<qsizetype>(24, line.size() - 1);
  const QChar* c = line.constData();
  for (qsizetype j = 0; j < commentEnd && !k.comment; ++j)
    k.comment = c[j] == u'/' && c[j + 1] == u'/';
  if (!line.isEmpty() && line[0] == u'$') {
    const QString tag = line.toString();
    if (text::positionOf(tag, QStringLiteral("TapeOffset")) > 0) {
      const bool flag = text::positionOf(tag, QStringLiteral("false")) > 0 ||
                        text::positionOf(tag, QStringLiteral("true")) > 0;
      k.tapeOffsetFlag = flag;
      k.tapeOffsetTimecode = !flag;
    } else {
      k.tag = true;
    }
  }
  k.subtitle = isSubtitleLine(line);
  return k;
}

model::LineKind lineKindOf(const LineKinds& kinds, SubtitleVerdict verdict, bool tagSetOffset) {
  using model::LineKind;
  if (kinds.subtitle) {
    switch (verdict) {
      case SubtitleVerdict::Rebuilt:
        return LineKind::Subtitle;
      case SubtitleVerdict::KeptNoTimecodes:
        return LineKind::KeptNoTimecodes;
      case SubtitleVerdict::KeptNotTimecodes:
        return LineKind::KeptNotTimecodes;
      case SubtitleVerdict::KeptOutOfRange:
        return LineKind::KeptOutOfRange;
    }
  }
  if (kinds.tapeOffsetTimecode && tagSetOffset) return LineKind::TapeOffsetSet;
  if (kinds.tapeOffsetFlag) return LineKind::TapeOffsetFlag;
  return LineKind::Other;
}

QString rateLabelText(rates::FrameRate rate) {
  return QStringLiteral("@ ") + rate.decimalText() + QStringLiteral(" fps");
}

bool isProgressStep(qint64 i, qint64 lastLineIndex) {
  return i % 10 == 0 || i > lastLineIndex - 10;
}

ReadResult readList(QString text, rates::FrameRate sourceRate, const ReadProgress& progress) {
  ReadResult r;
  qsizetype lineEnds = 0;
  r.normalisedText = normaliseListText(std::move(text), &lineEnds);
  const qsizetype count = lineCount(r.normalisedText, lineEnds);
  r.lastLineIndex = text::toInt32Sat(qint64(count) - 1);
  if (progress.linesSplit) progress.linesSplit(r.lastLineIndex);

  // The texts of a line are slices of the normalised text wherever they can
  // be: a line read costs no allocation of its own. Every array gets its
  // room at once and is filled a line at a time, its fresh pages faulted in
  // ahead of the filling on a thread of their own (a long list's arrays are
  // some 100 MB).
  const QString& norm = r.normalisedText;
  model::ListLines& lines = r.lines;
  model::TextColumn* const columns[] = {&lines.trimmed, &lines.output, &lines.subtitleText,
                                        &lines.resultInText, &lines.resultOutText};
  for (model::TextColumn* c : columns) {
    *c = model::TextColumn(0, norm);
    c->reserve(count);
  }
  lines.inLabelNumber.reserve(count);
  lines.outLabelNumber.reserve(count);
  lines.inCount.reserve(count);
  lines.outCount.reserve(count);
  lines.resultInCount.reserve(count);
  lines.resultOutCount.reserve(count);
  lines.kind.reserve(count);
  const auto room = [](const auto& list) {
    return memory::MemoryRoom{list.constData(),
                              std::size_t(list.capacity()) * sizeof(list.front())};
  };
  memory::PageWarmer warmer;
  warmer.start({lines.trimmed.elementRoom(), lines.output.elementRoom(),
                lines.subtitleText.elementRoom(), lines.resultInText.elementRoom(),
                lines.resultOutText.elementRoom(), room(lines.inLabelNumber),
                room(lines.outLabelNumber), room(lines.inCount), room(lines.outCount),
                room(lines.resultInCount), room(lines.resultOutCount), room(lines.kind)});
  const QChar* const normEnd = norm.constData() + norm.size();
  bool timecodePairs = false;

  forEachLine(norm, [&](qsizetype i, QStringView asSplit) {
    if (progress.lineStep && isProgressStep(i, r.lastLineIndex))
      progress.lineStep(text::toInt32Sat(qint64(i)));

    const QStringView trimmed = text::trimStart(asSplit);
    const LineKinds kinds = classifyLine(trimmed);
    lines.trimmed.append(trimmed);
    const SubtitleFieldViews f =
        kinds.subtitle ? readSubtitleFieldViews(trimmed, sourceRate) : SubtitleFieldViews{};

    // output: comments and tags without their indent, every other line
    // as read, each with its CR. In the normalised text the CR follows every
    // line but the last. A subtitle line without a pair of timecodes is
    // written exactly as read, so it keeps its indent even when it looks
    // like a comment ("12 // remark").
    const bool keepIndent = (kinds.subtitle && !f.timecodePair) || (!kinds.comment && !kinds.tag);
    if (kinds.subtitle) {
      if (f.skippedLabel && r.report.skippedLabels == 0) {
        // The message names the first such label; read once more, for it only.
        const TimecodePair p = readTimecodePair(trimmed, sourceRate);
        const timecode::Fields& read = p.in.skippedLabel ? p.in.fields : p.out.fields;
        r.report.firstSkippedLabelText = (p.in.skippedLabel ? f.tcIn : f.tcOut).toString();
        r.report.firstSkippedLabelReadAs =
            timecode::formatTimecode(read.hh, read.mm, read.ss, read.ff, true);
      }
      countSubtitleLine(r.report, f, i);
      if (f.verdict == SubtitleVerdict::Rebuilt || f.verdict == SubtitleVerdict::KeptOutOfRange)
        timecodePairs = true;
    }
    const QStringView kept = keepIndent ? asSplit : trimmed;
    const QChar* const keptEnd = reinterpret_cast<const QChar*>(kept.data()) + kept.size();
    if (!kept.isNull() && keptEnd < normEnd)
      lines.output.append(QStringView(kept.data(), kept.size() + 1));
    else
      lines.output.append(kept.toString() + QChar(u'\r'));

    bool tagSetOffset = false;
    if (kinds.tapeOffsetTimecode) {
      if (std::optional<TapeOffsetTag> tag = readTapeOffsetTag(trimmed.toString(), sourceRate)) {
        tagSetOffset = true;
        if (tag->skippedLabel && r.report.skippedLabels == 0) {
          r.report.firstSkippedLabelText = tapeOffsetValue(trimmed).value_or(QString());
          r.report.firstSkippedLabelReadAs = tag->text;
        }
        if (tag->skippedLabel) countLine(r.report.skippedLabels, r.report.firstSkippedLabels, i);
        lines.output.set(i, tag->outLine);
        r.tapeOffset = std::move(tag);  // the last tag with a timecode wins
      } else {
        // Kept as read; the offset stays as it was.
        countLine(r.report.offsetTagsNotSet, r.report.firstOffsetTagNotSet, i);
      }
    }
    lines.kind.append(lineKindOf(kinds, f.verdict, tagSetOffset));
    // Fields that only subtitle lines have are null or 0 elsewhere.
    lines.inLabelNumber.append(f.inLabelNumber);
    lines.inCount.append(f.tcInFrames);
    lines.resultInCount.append(f.tcInFrames);
    lines.outLabelNumber.append(f.outLabelNumber);
    lines.outCount.append(f.tcOutFrames);
    lines.resultOutCount.append(f.tcOutFrames);
    lines.subtitleText.append(f.text);
    lines.resultInText.append(QStringView());
    lines.resultOutText.append(QStringView());

    if (progress.yieldPoint) progress.yieldPoint();
  });
  r.report.noSubtitleLine = !timecodePairs;
  if (r.report.skippedLabels > 0) r.report.nonDropRate = sourceRate.labelsPerSecond();
  return r;
}

}  // namespace reader
