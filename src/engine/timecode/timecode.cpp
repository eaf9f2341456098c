#include "engine/timecode/timecode.h"

#include <algorithm>
#include <limits>

#include "engine/text/text.h"
#include "engine/timecode/timecode_steps.h"

namespace timecode {

namespace {

// Beyond this the label count would not fit in 64 bits; it lies far past any
// day, so larger frame numbers are treated as this one.
constexpr std::int64_t kMaxFrameNumber = std::numeric_limits<std::int64_t>::max() / 2;

// The 23.98 count at which a whole second of labels starts: the seconds at
// 23.976 frames a second, cut to a whole frame. In integers, so a product
// that is whole (every 125 seconds) is never cut one frame short.
constexpr std::uint64_t secondStart2398(std::uint64_t seconds) { return seconds * 23976 / 1000; }

// The count of a 23.98 label: where its second starts plus its frames as
// they stand.
std::uint64_t realTimeCount2398(qint32 labelNumber) {
  const Fields f = splitLabelNumber(labelNumber);
  // Split fields lie in 0..23 and 0..99: no sign, no overflow.
  const auto seconds = static_cast<std::uint64_t>(f.hh) * 3600 +
                       static_cast<std::uint64_t>(f.mm) * 60 + static_cast<std::uint64_t>(f.ss);
  return secondStart2398(seconds) + static_cast<std::uint64_t>(f.ff);
}

// Drop-frame label to frame number: the label count less the labels skipped
// in every minute that is not a multiple of ten. A skipped label is counted
// as the next label that exists, so no label counts before one that comes
// earlier in the day.
std::uint64_t dropFrameCount(qint32 labelNumber, std::int64_t perSecond, std::int64_t skipped) {
  const Fields f =
      existingDropFrameLabel(splitLabelNumber(labelNumber), static_cast<qint32>(skipped));
  const std::int64_t labels =
      f.hh * 3600 * perSecond + f.mm * 60 * perSecond + f.ss * perSecond + f.ff;
  const std::int64_t minutes = 60 * f.hh + f.mm;
  return static_cast<std::uint64_t>(
      std::max<std::int64_t>(0, labels - skipped * (minutes - minutes / 10)));
}

// Fields of a label count (or a 23.98 label index) at `perSecond` labels a
// second; hours wrap at 24. The one place labels become fields.
Label fieldsAt(std::uint64_t labels, std::uint64_t perSecond) {
  const std::uint64_t seconds = labels / perSecond;
  Label t;
  t.ff = static_cast<qint32>(labels % perSecond);
  t.ss = static_cast<qint32>(seconds % 60);
  t.mm = static_cast<qint32>(seconds / 60 % 60);
  t.hh = static_cast<qint32>(seconds / 3600 % 24);
  return t;
}

// "hh:mm:ss:ff" (";" before the frames of a drop-frame label) into 11
// characters; every field is 0..99. The one place a label's characters are
// written, whether into a column or a text of its own.
void writeText(QChar* c, const Label& t) {
  const qint32 fields[4] = {t.hh, t.mm, t.ss, t.ff};
  for (int i = 0; i < 4; ++i) {
    c[i * 3] = QChar(u'0' + fields[i] / 10);
    c[i * 3 + 1] = QChar(u'0' + fields[i] % 10);
    if (i < 3) c[i * 3 + 2] = QChar(i == 2 && t.dropFrame ? u';' : u':');
  }
}

}  // namespace

Fields splitLabelNumber(qint32 n) {
  // A timecode has no sign: a negative label number reads as 00:00:00:00, so no
  // field and no count derived from it is ever negative.
  if (n < 0) return {};
  Fields f;
  f.ff = n % 100;
  f.ss = (n / 100) % 100;
  f.mm = (n / 10000) % 100;
  f.hh = (n / 1000000) % 24;
  return f;
}

qint32 buildLabelNumber(qint32 hh, qint32 mm, qint32 ss, qint32 ff) {
  const auto inTwoDigits = [](qint32 v) { return v >= 0 && v <= 99; };
  if (inTwoDigits(hh) && inTwoDigits(mm) && inTwoDigits(ss) && inTwoDigits(ff))
    return hh * 1000000 + mm * 10000 + ss * 100 + ff;  // what the joined text reads as
  // Wider fields shift the digits of the joined text, as they always have.
  const QString pattern = QStringLiteral("00");
  const QString joined = text::formatNumber(hh, pattern) + text::formatNumber(mm, pattern) +
                         text::formatNumber(ss, pattern) + text::formatNumber(ff, pattern);
  return std::max(0, text::toInt32Sat(text::leadingNumber(joined)));
}

QString formatTimecode(qint32 hh, qint32 mm, qint32 ss, qint32 ff, bool dropFrame) {
  // Fields of 0..99 are by far the common case: two digits each, written
  // straight into an 11-character text, as formatNumber "00" would give them.
  auto twoDigits = [](qint32 v) { return v >= 0 && v <= 99; };
  if (twoDigits(hh) && twoDigits(mm) && twoDigits(ss) && twoDigits(ff)) {
    QString out(11, Qt::Uninitialized);
    writeText(out.data(), Label{{hh, mm, ss, ff}, dropFrame});
    return out;
  }
  const QString pattern = QStringLiteral("00");
  return text::formatNumber(hh, pattern) + u':' + text::formatNumber(mm, pattern) + u':' +
         text::formatNumber(ss, pattern) + (dropFrame ? u';' : u':') +
         text::formatNumber(ff, pattern);
}

Fields existingDropFrameLabel(Fields f, qint32 skipped) {
  if (skipped > 0 && f.mm % 10 != 0 && f.ss == 0 && f.ff < skipped) f.ff = skipped;
  return f;
}

std::uint64_t countOfLabel(qint32 labelNumber, FrameRate rate) {
  if (rate.is2398()) return realTimeCount2398(labelNumber);
  const std::int64_t perSecond = rate.labelsPerSecond();
  if (rate.isDropFrame()) return dropFrameCount(labelNumber, perSecond, rate.skippedLabels());
  // Split fields lie in 0..23 and 0..99, so the count is never negative.
  const Fields f = splitLabelNumber(labelNumber);
  return static_cast<std::uint64_t>(f.hh * 3600 * perSecond + f.mm * 60 * perSecond +
                                    f.ss * perSecond + f.ff);
}

std::int64_t dropFrameLabelCount(std::int64_t frame, FrameRate rate) {
  const std::int64_t n = std::clamp<std::int64_t>(frame, 0, kMaxFrameNumber);
  const std::int64_t d = rate.skippedLabels();
  if (d == 0) return n;
  // Labels a minute and in ten minutes, frames in a minute with skipped
  // labels and in ten minutes.
  const std::int64_t lm = 60 * std::int64_t(rate.labelsPerSecond());
  const std::int64_t lb = 10 * lm;
  const std::int64_t m = lm - d;
  const std::int64_t b = lb - 9 * d;
  const std::int64_t blocks = n / b;
  const std::int64_t rest = n % b;
  std::int64_t label = lb * blocks + lm * (rest / m) + rest % m;
  // The last d frames of each minute were counted into the next step; the
  // first d frames of a block need no correction.
  if (rest % m < d && rest > d - 1) label -= d;
  return label;
}

Label labelOfCount(std::uint64_t count, FrameRate rate) {
  if (rate.is2398()) return fieldsAt(ntsc2398::labelIndexOfCount(count), 24);
  const auto perSecond = static_cast<std::uint64_t>(rate.labelsPerSecond());
  if (!rate.isDropFrame()) return fieldsAt(count, perSecond);
  // One day of frames labels exactly 24 hours, so a count and the same count
  // less whole days carry the same label.
  const auto frame = static_cast<std::int64_t>(count % rate.dayLength());
  Label t = fieldsAt(static_cast<std::uint64_t>(dropFrameLabelCount(frame, rate)), perSecond);
  t.dropFrame = true;
  return t;
}

void writeLabelText(model::TextColumn& column, qsizetype i, const Label& label) {
  QChar text[11];
  writeText(text, label);
  column.set(i, QStringView(text, 11));
}

namespace ntsc2398 {

std::uint64_t labelIndex(qint32 labelNumber) {
  const Fields f = splitLabelNumber(labelNumber);
  return static_cast<std::uint64_t>(f.hh) * 86400 + static_cast<std::uint64_t>(f.mm) * 1440 +
         static_cast<std::uint64_t>(f.ss) * 24 + static_cast<std::uint64_t>(f.ff);
}

qint32 labelNumberOfLabelIndex(std::uint64_t index) {
  return buildLabelNumber(fieldsAt(index, 24));
}

std::uint64_t countOfLabelIndex(std::uint64_t index) {
  return realTimeCount2398(labelNumberOfLabelIndex(index));
}

std::uint64_t labelIndexOfCount(std::uint64_t count) {
  const std::uint64_t c = count % kCountsPerDay;
  // The last second that starts at or before the count: second s starts at
  // or before c while s x 23976 < (c + 1) x 1000. Seconds are 23 or 24
  // counts long, so the frames lie in 0..23; where a second is 23 counts
  // long its last label shares the next second's first count, and the next
  // second's label, the later one, is taken.
  const std::uint64_t second = std::min<std::uint64_t>(((c + 1) * 1000 - 1) / 23976, 86399);
  const std::uint64_t frames = std::min<std::uint64_t>(c - secondStart2398(second), 23);
  return second * 24 + frames;
}

std::uint64_t offsetLabels(std::uint64_t stored, qint32 shownLabelNumber) {
  const std::uint64_t o = stored % kCountsPerDay;
  if (shownLabelNumber >= 0) {
    const std::uint64_t index = labelIndex(shownLabelNumber) % kLabelsPerDay;
    const std::uint64_t count = countOfLabelIndex(index);
    if (count == o) return index;
    if ((o + count) % kCountsPerDay == 0) return (kLabelsPerDay - index) % kLabelsPerDay;
  }
  return labelIndexOfCount(o);
}

}  // namespace ntsc2398

}  // namespace timecode
