#include "engine/convert/target_timecode.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/model/rates.h"
#include "engine/model/timecode.h"
#include "engine/text/text.h"

namespace convert {

namespace {

// Fields of a frame (or label) count at a whole rate: the frames are an
// integer remainder, the seconds, minutes and hours whole parts of
// successive Double divisions.
TimecodeFields fieldsAt(std::uint64_t x, std::uint64_t perSecond) {
  TimecodeFields t;
  t.ff = static_cast<qint32>(x % perSecond);
  const double seconds = static_cast<double>(x) / static_cast<double>(perSecond);
  const double minutes = seconds / 60.0;
  const double hours = minutes / 60.0;
  t.ss = fw::toInt32Sat(seconds) % 60;
  t.mm = fw::toInt32Sat(minutes) % 60;
  t.hh = fw::toInt32Sat(hours) % 24;
  return t;
}

// 23.98: the seconds are real time at the divisor; the frames are what is
// left of the count after the whole seconds, so that reading the label back
// (seconds times the divisor plus frames) lands on the count again.
TimecodeFields fields2398(std::uint64_t n, double divisor) {
  TimecodeFields t;
  const double seconds = static_cast<double>(n) / divisor;
  const double minutes = seconds / 60.0;
  const double hours = minutes / 60.0;
  const std::uint64_t secondStart = fw::toUInt64Sat(std::trunc(seconds) * divisor);
  t.ff = secondStart >= n ? 0 : static_cast<qint32>(std::min<std::uint64_t>(n - secondStart, 23));
  t.ss = fw::toInt32Sat(seconds) % 60;
  t.mm = fw::toInt32Sat(minutes) % 60;
  t.hh = fw::toInt32Sat(hours) % 24;
  return t;
}

struct DropFrameInverse {
  std::uint64_t labelsPerBlock, labelsPerMinute, framesPerBlock, framesPerMinute, dropped,
      perSecond;
};
constexpr DropFrameInverse kInverse30{18000, 1800, 17982, 1798, 2, 30};
constexpr DropFrameInverse kInverse60{36000, 3600, 35964, 3596, 4, 60};

// A drop-frame label count at 29.97 (59.94) to the number of the frame that
// carries it. The labels skipped at the start of a minute that is not a
// multiple of ten name no frame; they all go to the frame just before the
// minute's first frame, so that rising counts never print falling times.
std::uint64_t frameOfLabel(std::uint64_t n, const DropFrameInverse& k) {
  const std::uint64_t blocks = n / k.labelsPerBlock;
  const std::uint64_t rest = n % k.labelsPerBlock;
  const std::uint64_t minute = rest / k.labelsPerMinute;
  std::uint64_t label = rest % k.labelsPerMinute;
  if (minute > 0 && label < k.dropped - 1) label = k.dropped - 1;
  return k.framesPerBlock * blocks + k.framesPerMinute * minute + label;
}

// One day of frames at 29.97 (59.94) labels exactly 24 hours, so a count
// and the same count less whole days carry the same label.
constexpr std::uint64_t kDropDay2997 = 144 * 17982;
constexpr std::uint64_t kDropDay5994 = 144 * 35964;

// "hh:mm:ss:ff" (";" before the frames of a drop-frame rate) into 11
// characters; every field is 0..59.
void writeText(QChar* c, const TimecodeFields& t) {
  const qint32 fields[4] = {t.hh, t.mm, t.ss, t.ff};
  for (int i = 0; i < 4; ++i) {
    c[i * 3] = QChar(u'0' + fields[i] / 10);
    c[i * 3 + 1] = QChar(u'0' + fields[i] % 10);
    if (i < 3) c[i * 3 + 2] = QChar(i == 2 && t.dropFrame ? u';' : u':');
  }
}

}  // namespace

std::optional<TimecodeFields> targetTimecodeFields(std::uint64_t count, double targetRate,
                                                   double divisor2398) {
  switch (rates::frameRateIndexOf(targetRate)) {
    case 0:
      if (!(divisor2398 > 0.0)) return std::nullopt;
      return fields2398(count, divisor2398);
    case 1:
      return fieldsAt(count, 24);
    case 2:
      return fieldsAt(count, 25);
    case 3: {
      const auto frame = static_cast<std::int64_t>(count % kDropDay2997);
      TimecodeFields t =
          fieldsAt(static_cast<std::uint64_t>(timecode::dropFrameLabelCount2997(frame)), 30);
      t.dropFrame = true;
      return t;
    }
    case 4:
      return fieldsAt(frameOfLabel(count, kInverse30), 30);
    case 5:
      return fieldsAt(count, 50);
    case 6: {
      const auto frame = static_cast<std::int64_t>(count % kDropDay5994);
      TimecodeFields t =
          fieldsAt(static_cast<std::uint64_t>(timecode::dropFrameLabelCount5994(frame)), 60);
      t.dropFrame = true;
      return t;
    }
    case 7:
      return fieldsAt(frameOfLabel(count, kInverse60), 60);
    default:
      return std::nullopt;
  }
}

std::optional<TargetTimecode> formatTargetTimecode(std::uint64_t count, double targetRate,
                                                   double divisor2398) {
  const auto fields = targetTimecodeFields(count, targetRate, divisor2398);
  if (!fields) return std::nullopt;
  TargetTimecode t;
  static_cast<TimecodeFields&>(t) = *fields;
  t.text = QString(11, Qt::Uninitialized);
  writeText(t.text.data(), t);
  return t;
}

QString targetTimecodeText(std::uint64_t count, double targetRate, double divisor2398) {
  auto t = formatTargetTimecode(count, targetRate, divisor2398);
  return t ? std::move(t->text) : QString();
}

bool writeTargetTimecodeText(QString& text, std::uint64_t count, double targetRate,
                             double divisor2398) {
  const auto fields = targetTimecodeFields(count, targetRate, divisor2398);
  if (!fields) return false;
  if (text.size() != 11 || !text.isDetached()) text = QString(11, Qt::Uninitialized);
  writeText(text.data(), *fields);
  return true;
}

void assignTargetTimecodeText(QString& text, std::uint64_t count, double targetRate,
                              double divisor2398) {
  if (!writeTargetTimecodeText(text, count, targetRate, divisor2398)) text = QString();
}

bool writeTargetTimecodeText(model::TextColumn& column, qsizetype i, std::uint64_t count,
                             double targetRate, double divisor2398) {
  const auto fields = targetTimecodeFields(count, targetRate, divisor2398);
  if (!fields) return false;
  QChar text[11];
  writeText(text, *fields);
  column.set(i, QStringView(text, 11));
  return true;
}

void assignTargetTimecodeText(model::TextColumn& column, qsizetype i, std::uint64_t count,
                              double targetRate, double divisor2398) {
  if (!writeTargetTimecodeText(column, i, count, targetRate, divisor2398))
    column.set(i, QStringView());
}

}  // namespace convert
