#pragma once
// Timecode arithmetic: timecode text <-> NumString (hhmmssff as one Int32)
// <-> frame counts at a rate. Pure functions.
#include <QString>
#include <cstdint>

namespace timecode {

struct Fields {
  qint32 hh = 0, mm = 0, ss = 0, ff = 0;
};

// NumString split (hours wrap at 24, other fields taken as they stand).
Fields splitNumString(qint32 n);
// NumString build from four fields, each formatted "00".
qint32 buildNumString(qint32 hh, qint32 mm, qint32 ss, qint32 ff);
// Timecode text parse: ':' and ';' deleted, the leading number taken,
// clamped to 0..99999999 (a timecode has no sign and at most eight digits).
qint32 parseNumString(const QString& text);
// "hh:mm:ss:ff" (or with ';' before the frames when dropFrame), fields "00".
QString formatTimecode(qint32 hh, qint32 mm, qint32 ss, qint32 ff, bool dropFrame);

// Standard drop-frame labelling: actual frame number to drop-frame label
// count at 29.97 (d=2) or 59.94 (d=4).
std::int64_t dropFrameLabelCount2997(std::int64_t frame);
std::int64_t dropFrameLabelCount5994(std::int64_t frame);

}  // namespace timecode

namespace Module1 {

qint32 TC_2400_ToFrames(qint32 numString);
qint32 TC_2500_ToFrames(qint32 numString);
qint32 TC_5000_ToFrames(qint32 numString);
qint32 TC_2997_ToFrames(qint32 numString);
qint32 TC_5994_ToFrames(qint32 numString);
double TC_2398_ToFrames(qint32 numString);
qint32 TC_3000_ToFrames(qint32 numString);
qint32 TC_6000_ToFrames(qint32 numString);
qint32 FramesToTC_2997(qint32 frame);
qint32 FramesToTC_5994(qint32 frame);

}  // namespace Module1
