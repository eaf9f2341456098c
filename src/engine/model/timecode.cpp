#include "engine/model/timecode.h"

#include <algorithm>
#include <limits>

#include "engine/model/rates.h"
#include "engine/text/text.h"

namespace timecode {

namespace {

constexpr qint32 kMaxNumString = 99999999;  // 99:99:99:99, eight digits

// Drop-frame constants: frames in ten minutes, frames in a minute with
// skipped labels, labels in ten minutes, labels in a minute, labels skipped.
struct DropFrame {
  std::int64_t b, m, lb, lm, d;
};
constexpr DropFrame kDf2997{17982, 1798, 18000, 1800, 2};
constexpr DropFrame kDf5994{35964, 3596, 36000, 3600, 4};

// Beyond this the label count would not fit in 64 bits; it lies far past any
// day, so larger frame numbers are treated as this one.
constexpr std::int64_t kMaxFrameNumber = std::numeric_limits<std::int64_t>::max() / 2;

std::int64_t dropFrameLabelCount(std::int64_t n, const DropFrame& k) {
  n = std::clamp<std::int64_t>(n, 0, kMaxFrameNumber);  // frame numbers have no sign
  const std::int64_t blocks = n / k.b;
  const std::int64_t rest = n % k.b;
  std::int64_t label = k.lb * blocks + k.lm * (rest / k.m) + rest % k.m;
  // The last d frames of each minute were counted into the next step; the
  // first d frames of a block need no correction.
  if (rest % k.m < k.d && rest > k.d - 1) label -= k.d;
  return label;
}

// Label count to the NumString of its label at `perSecond` labels a second.
// The quotients are whole parts of successive Double divisions.
qint32 labelCountToNumString(std::int64_t label, qint32 perSecond) {
  const qint32 ff = static_cast<qint32>(label % perSecond);
  const double seconds = static_cast<double>(label) / perSecond;
  const double minutes = seconds / 60;
  const double hours = minutes / 60;
  const qint32 ss = fw::toInt32Sat(seconds) % 60;
  const qint32 mm = fw::toInt32Sat(minutes) % 60;
  const qint32 hh = fw::toInt32Sat(hours) % 24;
  return buildNumString(hh, mm, ss, ff);
}

}  // namespace

Fields splitNumString(qint32 n) {
  // A timecode has no sign: a negative NumString reads as 00:00:00:00, so no
  // field and no count derived from it is ever negative.
  if (n < 0) return {};
  Fields f;
  f.ff = n % 100;
  f.ss = (n / 100) % 100;
  f.mm = (n / 10000) % 100;
  f.hh = (n / 1000000) % 24;
  return f;
}

qint32 buildNumString(qint32 hh, qint32 mm, qint32 ss, qint32 ff) {
  const auto inTwoDigits = [](qint32 v) { return v >= 0 && v <= 99; };
  if (inTwoDigits(hh) && inTwoDigits(mm) && inTwoDigits(ss) && inTwoDigits(ff))
    return hh * 1000000 + mm * 10000 + ss * 100 + ff;  // what the joined text reads as
  // Wider fields shift the digits of the joined text, as they always have.
  const QString pattern = QStringLiteral("00");
  const QString joined = fw::Format(hh, pattern) + fw::Format(mm, pattern) +
                         fw::Format(ss, pattern) + fw::Format(ff, pattern);
  return std::max(0, fw::toInt32Sat(fw::Val(joined)));
}

// Marks between the fields: ':' and the drop-frame ';', and '.' as some
// subtitle tools put it before the frames (hh:mm:ss.ff).
static bool isFieldMark(char16_t c) { return c == u':' || c == u';' || c == u'.'; }

bool isTimecodeText(QStringView field) {
  const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  qsizetype begin = 0, end = field.size();
  while (begin < end && blank(field[begin])) ++begin;
  while (end > begin && blank(field[end - 1])) --end;
  bool digit = false;
  for (qsizetype i = begin; i < end; ++i) {
    const char16_t c = field[i].unicode();
    if (c >= u'0' && c <= u'9')
      digit = true;
    else if (!isFieldMark(c))
      return false;
  }
  return digit;
}

// The common case, digits and marks after optional blanks, read without the
// text copies and the locale number parser (a list has two timecodes a line).
// Anything that could read differently goes the general way (-1).
static qint32 parsePlainTimecode(QStringView text) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
  qint64 value = 0;
  bool digits = false;
  for (; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c >= u'0' && c <= u'9') {
      value = std::min<qint64>(value * 10 + (c - u'0'), qint64(kMaxNumString) + 1);
      digits = true;
    } else if (!isFieldMark(c)) {
      break;
    }
  }
  if (!digits) return -1;
  if (i < n) {
    const char16_t c = text[i].unicode();
    if (c == u'e' || c == u'E') return -1;  // an exponent
  }
  return static_cast<qint32>(std::min<qint64>(value, kMaxNumString));
}

qint32 parseNumString(QStringView text) {
  if (const qint32 plain = parsePlainTimecode(text); plain >= 0) return plain;
  return parseNumString(text.toString());
}

qint32 parseNumString(const QString& text) {
  if (const qint32 plain = parsePlainTimecode(text); plain >= 0) return plain;
  QString digits = fw::ReplaceAll(text, QStringLiteral(":"), QString());
  digits = fw::ReplaceAll(digits, QStringLiteral(";"), QString());
  digits = fw::ReplaceAll(digits, QStringLiteral("."), QString());
  const double v = std::clamp(fw::Val(digits), 0.0, static_cast<double>(kMaxNumString));
  return fw::toInt32Sat(v);
}

QString formatTimecode(qint32 hh, qint32 mm, qint32 ss, qint32 ff, bool dropFrame) {
  // Fields of 0..99 are by far the common case: two digits each, written
  // straight into an 11-character text, as Format "00" would give them.
  auto twoDigits = [](qint32 v) { return v >= 0 && v <= 99; };
  if (twoDigits(hh) && twoDigits(mm) && twoDigits(ss) && twoDigits(ff)) {
    QString out(11, Qt::Uninitialized);
    QChar* c = out.data();
    const qint32 fields[4] = {hh, mm, ss, ff};
    for (int i = 0; i < 4; ++i) {
      c[i * 3] = QChar(u'0' + fields[i] / 10);
      c[i * 3 + 1] = QChar(u'0' + fields[i] % 10);
      if (i < 3) c[i * 3 + 2] = (i == 2 && dropFrame) ? u';' : u':';
    }
    return out;
  }
  const QString pattern = QStringLiteral("00");
  return fw::Format(hh, pattern) + u':' + fw::Format(mm, pattern) + u':' + fw::Format(ss, pattern) +
         (dropFrame ? u';' : u':') + fw::Format(ff, pattern);
}

Fields existingDropFrameLabel(Fields f, qint32 skipped) {
  if (skipped > 0 && f.mm % 10 != 0 && f.ss == 0 && f.ff < skipped) f.ff = skipped;
  return f;
}

std::optional<std::uint64_t> countOfLabel(qint32 numString, double rate) {
  // The timecode functions hand counts over as signed numbers; a count is
  // never below 0.
  const auto count = [](qint64 v) { return static_cast<std::uint64_t>(std::max<qint64>(v, 0)); };
  const auto nominal = [&](qint64 r) {
    // The nominal count of the non-drop label as typed.
    const Fields f = splitNumString(numString);
    return count(qint64(f.hh) * 3600 * r + qint64(f.mm) * 60 * r + qint64(f.ss) * r +
                 qint64(f.ff));
  };
  switch (rates::frameRateIndexOf(rate)) {
    case 0:
      return fw::toUInt64Sat(fw::Round(Module1::TC_2398_ToFrames(numString)));
    case 1:
      return count(Module1::TC_2400_ToFrames(numString));
    case 2:
      return count(Module1::TC_2500_ToFrames(numString));
    case 3:
      return count(Module1::TC_2997_ToFrames(numString));
    case 4:
      return nominal(30);
    case 5:
      return count(Module1::TC_5000_ToFrames(numString));
    case 6:
      return count(Module1::TC_5994_ToFrames(numString));
    case 7:
      return nominal(60);
  }
  return std::nullopt;
}

std::int64_t dropFrameLabelCount2997(std::int64_t frame) {
  return dropFrameLabelCount(frame, kDf2997);
}

std::int64_t dropFrameLabelCount5994(std::int64_t frame) {
  return dropFrameLabelCount(frame, kDf5994);
}

}  // namespace timecode

namespace Module1 {

namespace {

// Split fields lie in 0..23 and 0..99, so every count below fits in 32 bits.
qint32 nominalFrames(qint32 numString, qint32 rate) {
  const timecode::Fields f = timecode::splitNumString(numString);
  return f.hh * 3600 * rate + f.mm * 60 * rate + f.ss * rate + f.ff;
}

// Drop-frame label to frame number: the label count less the labels skipped
// in every minute that is not a multiple of ten. A skipped label is counted
// as the next label that exists, so no label counts before one that comes
// earlier in the day.
qint32 dropFrameFrames(qint32 numString, qint32 perSecond, std::int64_t skipped) {
  const timecode::Fields f = timecode::existingDropFrameLabel(timecode::splitNumString(numString),
                                                              static_cast<qint32>(skipped));
  const qint32 labels = f.hh * 3600 * perSecond + f.mm * 60 * perSecond + f.ss * perSecond + f.ff;
  const std::int64_t minutes = 60 * f.hh + f.mm;
  const std::int64_t dropped = skipped * (minutes - minutes / 10);
  return fw::toInt32Sat(labels - dropped);
}

// Nominal count of a non-drop label, the frames added in Double.
std::int64_t nonDropFrameNumber(qint32 numString, qint32 perSecond) {
  const timecode::Fields f = timecode::splitNumString(numString);
  const qint32 whole = 3600 * perSecond * f.hh + 60 * perSecond * f.mm + perSecond * f.ss;
  return fw::toInt64Sat(static_cast<double>(whole) + static_cast<double>(f.ff));
}

}  // namespace

qint32 TC_2400_ToFrames(qint32 numString) { return nominalFrames(numString, 24); }
qint32 TC_2500_ToFrames(qint32 numString) { return nominalFrames(numString, 25); }
qint32 TC_5000_ToFrames(qint32 numString) { return nominalFrames(numString, 50); }
qint32 TC_2997_ToFrames(qint32 numString) { return dropFrameFrames(numString, 30, 2); }
qint32 TC_5994_ToFrames(qint32 numString) { return dropFrameFrames(numString, 60, 4); }

double TC_2398_ToFrames(qint32 numString) {
  const timecode::Fields f = timecode::splitNumString(numString);
  const double hh = f.hh, mm = f.mm, ss = f.ss, ff = f.ff;
  // Real time at 23.976 frames a second, the label's frames as they stand.
  const double a = ((hh * 60) * 60) * 23.976;
  const double b = (mm * 60) * 23.976;
  const double e = ((a + b) + ss * 23.976) + ff;
  return static_cast<double>(fw::toUInt64Sat(e));
}

qint32 TC_3000_ToFrames(qint32 numString) {
  return fw::toInt32Sat(timecode::dropFrameLabelCount2997(nonDropFrameNumber(numString, 30)));
}

qint32 TC_6000_ToFrames(qint32 numString) {
  return fw::toInt32Sat(timecode::dropFrameLabelCount5994(nonDropFrameNumber(numString, 60)));
}

qint32 FramesToTC_2997(qint32 frame) {
  return timecode::labelCountToNumString(timecode::dropFrameLabelCount2997(frame), 30);
}

qint32 FramesToTC_5994(qint32 frame) {
  return timecode::labelCountToNumString(timecode::dropFrameLabelCount5994(frame), 60);
}

}  // namespace Module1
