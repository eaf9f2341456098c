#include "engine/convert/target_timecode.h"

#include <utility>

#include "engine/convert/label_2398.h"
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
  if (x <= 0xFFFFFFFFu && perSecond <= 0xFFFFu) {
    // Below 2^32 frames the Doubles' rounding never reaches the next whole
    // number, so their whole parts are the integer quotients: the same
    // fields, without three divisions a timecode on a long list.
    const auto v = std::uint32_t(x);
    const auto r = std::uint32_t(perSecond);
    const std::uint32_t seconds = v / r;
    t.ff = static_cast<qint32>(v - seconds * r);
    t.ss = static_cast<qint32>(seconds % 60);
    t.mm = static_cast<qint32>(seconds / 60 % 60);
    t.hh = static_cast<qint32>(seconds / 3600 % 24);
    return t;
  }
  t.ff = static_cast<qint32>(x % perSecond);
  const double seconds = static_cast<double>(x) / static_cast<double>(perSecond);
  const double minutes = seconds / 60.0;
  const double hours = minutes / 60.0;
  t.ss = fw::toInt32Sat(seconds) % 60;
  t.mm = fw::toInt32Sat(minutes) % 60;
  t.hh = fw::toInt32Sat(hours) % 24;
  return t;
}

// 23.98: the label that the list reader reads back as the count (the later
// of two that share it), counted 24 labels a second. Every count of a day
// gets its own label, and the labels rise with the counts.
TimecodeFields fields2398(std::uint64_t n) {
  const std::uint64_t index = label2398::labelIndexOfCount(n);
  TimecodeFields t;
  t.ff = static_cast<qint32>(index % 24);
  t.ss = static_cast<qint32>(index / 24 % 60);
  t.mm = static_cast<qint32>(index / 1440 % 60);
  t.hh = static_cast<qint32>(index / 86400 % 24);
  return t;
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
                                                   double /*divisor2398*/) {
  switch (rates::frameRateIndexOf(targetRate)) {
    case 0:
      return fields2398(count);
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
      // 30 (60): frames that run at 29.97 (59.94), labelled non-drop.
      return fieldsAt(count, 30);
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
      return fieldsAt(count, 60);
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

QString timecodeText(const TimecodeFields& fields) {
  QString text(11, Qt::Uninitialized);
  writeText(text.data(), fields);
  return text;
}

void setTimecodeText(model::TextColumn& column, qsizetype i, const TimecodeFields& fields) {
  QChar text[11];
  writeText(text, fields);
  column.set(i, QStringView(text, 11));
}

bool writeTargetTimecodeText(model::TextColumn& column, qsizetype i, std::uint64_t count,
                             double targetRate, double divisor2398) {
  const auto fields = targetTimecodeFields(count, targetRate, divisor2398);
  if (!fields) return false;
  setTimecodeText(column, i, *fields);
  return true;
}

void assignTargetTimecodeText(model::TextColumn& column, qsizetype i, std::uint64_t count,
                              double targetRate, double divisor2398) {
  if (!writeTargetTimecodeText(column, i, count, targetRate, divisor2398))
    column.set(i, QStringView());
}

}  // namespace convert
