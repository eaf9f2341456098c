#include "engine/reader/list_reader_core.h"

#include <QStringView>
#include <algorithm>
#include <cstring>

#include "engine/reader/subtitle_line.h"
#include "engine/text/text.h"

namespace reader {

namespace {

// The text with 0, 1 and 2 deleted and every line end a CR, and its number of
// line ends. A text that needs no change is handed back as it is; one that
// is not shared with anybody is changed in place (the text can be tens of
// megabytes).
QString normaliseListText(QString text, qsizetype* lineEnds) {
  const qsizetype n = text.size();
  const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
  qsizetype ends = 0;
  qsizetype first = 0;
  for (; first < n; ++first) {
    const char16_t u = s[first];
    if (u > u'\r') continue;
    if (u == u'\r')
      ++ends;
    else if (u == u'\n' || u <= 2)
      break;
  }
  if (first == n) {
    *lineEnds = ends;
    return text;
  }

  QString norm;
  const QChar* src;
  if (text.isDetached()) {
    norm = std::move(text);
    src = norm.constData();
  } else {
    norm.resize(n);
    src = text.constData();
    std::memcpy(static_cast<void*>(norm.data()), src, size_t(first) * sizeof(QChar));
  }
  QChar* const begin = norm.data();  // no copy: norm is this function's own
  const QChar* const end = src + n;
  QChar* dst = begin + first;
  src += first;
  bool afterCr = first > 0 && s[first - 1] == u'\r';
  // Only line ends and the codes 0, 1 and 2 need a look of their own; the
  // runs of other characters between them are moved whole.
  const auto ordinary = [](char16_t u) { return u > u'\r' || (u > 2 && u != u'\n' && u != u'\r'); };
  while (src < end) {
    const QChar* run = src;
    while (run < end && ordinary(run->unicode())) ++run;
    if (run != src) {
      std::memmove(static_cast<void*>(dst), src, size_t(run - src) * sizeof(QChar));
      dst += run - src;
      src = run;
      afterCr = false;
      continue;
    }
    const char16_t u = (src++)->unicode();
    if (u <= 2) continue;  // deleted before the line ends are looked at
    if (u == u'\n' && afterCr) {
      afterCr = false;  // CR LF is one line end
      continue;
    }
    *dst++ = QChar(u'\r');
    ++ends;
    afterCr = u == u'\r';
  }
  norm.resize(dst - begin);
  *lineEnds = ends;
  return norm;
}

// Without leading blanks and tabs.
QStringView leftTrimmed(QStringView s) {
  qsizetype i = 0;
  while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
  return s.sliced(i);
}

// outZeilen keeps a line as split unless it is a comment or a plain tag,
// which lose their indent. A subtitle line without a pair of timecodes is
// written exactly as read, so it keeps its indent even when it looks like a
// comment ("12 // remark").
bool keepsItsIndent(const LineKinds& kinds, QStringView trimmed) {
  if (kinds.subtitle && !hasTimecodePair(trimmed)) return true;
  return !kinds.comment && !kinds.tag;
}

// Calls f(i, line) for every line of a normalised text, the last one too
// (empty after a final line end).
template <class F>
void forEachLine(QStringView norm, F&& f) {
  qsizetype start = 0;
  for (qsizetype i = 0;; ++i) {
    const qsizetype end = norm.indexOf(u'\r', start);
    if (end < 0) {
      f(i, norm.sliced(start));
      return;
    }
    f(i, norm.sliced(start, end - start));
    start = end + 1;
  }
}

}  // namespace

SplitText splitListText(const QString& text) {
  SplitText out;
  qsizetype lineEnds = 0;
  out.normalisedText = normaliseListText(text, &lineEnds);
  out.lines.reserve(lineEnds + 1);
  forEachLine(out.normalisedText,
              [&](qsizetype, QStringView line) { out.lines.append(line.toString()); });
  return out;
}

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
    if (fw::InStr(tag, QStringLiteral("TapeOffset")) > 0) {
      const bool flag =
          fw::InStr(tag, QStringLiteral("false")) > 0 || fw::InStr(tag, QStringLiteral("true")) > 0;
      k.tapeOffsetFlag = flag;
      k.tapeOffsetTimecode = !flag;
    } else {
      k.tag = true;
    }
  }
  k.subtitle = isSubtitleLine(line);
  return k;
}

LineRead readLine(QStringView asSplit, double sourceRate) {
  LineRead r;
  r.trimmed = fw::LTrim(asSplit.toString());
  r.kinds = classifyLine(r.trimmed);
  if (keepsItsIndent(r.kinds, r.trimmed)) {
    r.outZeile.reserve(asSplit.size() + 1);
    r.outZeile.append(asSplit).append(QChar(u'\r'));
  } else {
    r.outZeile = r.trimmed + QChar(u'\r');
  }
  if (r.kinds.tapeOffsetTimecode) {
    r.tapeOffset = readTapeOffsetTag(r.trimmed, sourceRate);
    if (r.tapeOffset) r.outZeile = r.tapeOffset->outLine;
  }
  if (r.kinds.subtitle) r.subtitle = readSubtitleFields(r.trimmed, sourceRate);
  return r;
}

std::optional<QString> rateLabelText(int rateIndex) {
  static const char* const labels[] = {"@ 23.98 fps", "@ 24 fps", "@ 25 fps",    "@ 29.97 fps",
                                       "@ 30 fps",    "@ 50 fps", "@ 59.94 fps", "@ 60 fps"};
  if (rateIndex < 0 || rateIndex > 7) return std::nullopt;
  return QString::fromLatin1(labels[rateIndex]);
}

bool isProgressStep(qint64 i, qint64 maxZeilen) { return i % 10 == 0 || i > maxZeilen - 10; }

QList<qint32> progressSchedule(qint32 maxZeilen) {
  QList<qint32> steps;
  for (qint32 i = 0; i <= maxZeilen && i >= 0; ++i) {
    if (isProgressStep(i, maxZeilen)) steps.append(i);
    if (i == maxZeilen) break;  // no overflow at the top of the range
  }
  return steps;
}

ReadResult readList(QString text, double sourceRate, int rateIndex, const ReadProgress& progress) {
  ReadResult r;
  qsizetype lineEnds = 0;
  r.normalisedText = normaliseListText(std::move(text), &lineEnds);
  const qsizetype count = lineEnds + 1;
  r.maxZeilen = fw::toInt32Sat(qint64(count) - 1);
  if (progress.linesSplit) progress.linesSplit(r.maxZeilen);

  // The texts of a line are slices of the normalised text wherever they can
  // be: a line read costs no allocation of its own.
  const QString& norm = r.normalisedText;
  r.readZeilen = model::TextColumn(count, norm);
  r.outZeilen = model::TextColumn(count, norm);
  r.readTcIn = model::TextColumn(count, norm);
  r.readTcOut = model::TextColumn(count, norm);
  r.readSubtitleText = model::TextColumn(count, norm);
  r.outTcIn = model::TextColumn(count, norm);
  r.outTcOut = model::TextColumn(count, norm);
  r.readTCInAsNumString.resize(count);
  r.readTCOutAsNumString.resize(count);
  r.readTCInAsFrames.resize(count);
  r.readTCOutAsFrames.resize(count);
  r.outTCInAsFrames.resize(count);
  r.outTCOutAsFrames.resize(count);
  r.rateLabel = rateLabelText(rateIndex);

  // The arrays are this function's own and sized once: plain pointers spare
  // a detach check per element.
  qint32* const readTCInAsNumString = r.readTCInAsNumString.data();
  qint32* const readTCOutAsNumString = r.readTCOutAsNumString.data();
  std::uint64_t* const readTCInAsFrames = r.readTCInAsFrames.data();
  std::uint64_t* const readTCOutAsFrames = r.readTCOutAsFrames.data();
  std::uint64_t* const outTCInAsFrames = r.outTCInAsFrames.data();
  std::uint64_t* const outTCOutAsFrames = r.outTCOutAsFrames.data();
  const QChar* const normEnd = norm.constData() + norm.size();

  forEachLine(norm, [&](qsizetype i, QStringView asSplit) {
    if (progress.lineStep && isProgressStep(i, r.maxZeilen))
      progress.lineStep(fw::toInt32Sat(qint64(i)));

    const QStringView trimmed = leftTrimmed(asSplit);
    const LineKinds kinds = classifyLine(trimmed);
    r.readZeilen.set(i, trimmed);

    // outZeilen: comments and tags without their indent, every other line
    // as read, each with its CR. In the normalised text the CR follows every
    // line but the last.
    const QStringView kept = keepsItsIndent(kinds, trimmed) ? asSplit : trimmed;
    const QChar* const keptEnd = reinterpret_cast<const QChar*>(kept.data()) + kept.size();
    if (!kept.isNull() && keptEnd < normEnd)
      r.outZeilen.set(i, QStringView(kept.data(), kept.size() + 1));
    else
      r.outZeilen.set(i, kept.toString() + QChar(u'\r'));

    if (kinds.tapeOffsetTimecode) {
      if (std::optional<TapeOffsetTag> tag = readTapeOffsetTag(trimmed.toString(), sourceRate)) {
        r.outZeilen.set(i, tag->outLine);
        r.tapeOffset = std::move(tag);  // the last tag with a timecode wins
      }
    }
    if (kinds.subtitle) {
      const SubtitleFieldViews f = readSubtitleFieldViews(trimmed, sourceRate);
      r.readTcIn.set(i, f.tcIn);
      readTCInAsNumString[i] = f.tcInNumString;
      readTCInAsFrames[i] = f.tcInFrames;
      outTCInAsFrames[i] = f.tcInFrames;
      r.readTcOut.set(i, f.tcOut);
      readTCOutAsNumString[i] = f.tcOutNumString;
      readTCOutAsFrames[i] = f.tcOutFrames;
      outTCOutAsFrames[i] = f.tcOutFrames;
      r.readSubtitleText.set(i, f.text);
    }

    if (progress.yieldPoint) progress.yieldPoint();
  });
  return r;
}

}  // namespace reader
