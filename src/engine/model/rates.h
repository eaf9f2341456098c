#pragma once
// The program's fixed tables, indexed by FrameRateIndex (0..7) or by
// ListEncoding (0..5). Every part of the program uses these, never a copy.
#include <QString>
#include <array>
#include <cstdint>

namespace rates {

inline constexpr int kRateCount = 8;

// Stored as the decimal value shown and always compared for exact equality.
inline constexpr std::array<double, kRateCount> FrameRate = {23.98, 24.0, 25.0,  29.97,
                                                             30.0,  50.0, 59.94, 60.0};

// Names the result list: the list's name + "-" + tag + ".stl".
inline constexpr std::array<const char*, kRateCount> RateTag = {
    "NTSC2398", "Film24", "PAL25", "NTSC2997", "NTSC30", "PAL50", "NTSC5994", "NTSC60"};

// Shown in the main window's source-rate field.
inline constexpr std::array<const char*, kRateCount> RateCaption = {
    "23.98", "24", "25", "29.97 (DF)", "30 (NDF)", "50", "59.94 (DF)", "60 (NDF)"};

// Frames of 24 hours minus one at each rate: at 23.98 the count of
// 23:59:59:23 (a 23.98 count is real time at 23.976 frames a second plus the
// label's frames); 29.97 and 59.94 count the drop-frame day.
inline constexpr std::array<std::uint64_t, kRateCount> DayLimit = {
    2071525, 2073599, 2159999, 2589407, 2591999, 4319999, 5178815, 5183999};

// Index of a rate by exact equality, -1 when it is none of the eight.
constexpr int frameRateIndexOf(double rate) {
  for (int i = 0; i < kRateCount; ++i)
    if (FrameRate[i] == rate) return i;
  return -1;
}

constexpr bool isDropFrame(double rate) { return rate == 29.97 || rate == 59.94; }

// Labels that drop-frame counting skips at the start of every minute not
// divisible by ten: frames 00 and 01 at 29.97, 00 to 03 at 59.94; none at
// the other rates.
inline constexpr std::array<int, kRateCount> SkippedLabels = {0, 0, 0, 2, 0, 0, 4, 0};
constexpr int skippedLabels(double rate) {
  const int i = frameRateIndexOf(rate);
  return i < 0 ? 0 : SkippedLabels[i];
}

// The row of 23.98, whose labels count 24 a second but show time at 23.976.
inline constexpr int kRateIndex2398 = 0;
constexpr bool is2398(double rate) { return frameRateIndexOf(rate) == kRateIndex2398; }

inline QString rateTag(int index) {
  return index >= 0 && index < kRateCount ? QString::fromLatin1(RateTag[index]) : QString();
}
inline QString rateCaption(int index) {
  return index >= 0 && index < kRateCount ? QString::fromLatin1(RateCaption[index]) : QString();
}

// Text encodings of a list, in the rows of the import-settings dialogs.
enum ListEncoding : int {
  MacRoman = 0,
  UTF8 = 1,
  UTF16 = 2,
  DOSLatin1 = 3,
  ISOLatin1 = 4,
  WindowsLatin1 = 5,
};
inline constexpr int kEncodingCount = 6;
inline constexpr std::array<const char*, kEncodingCount> ListEncodingName = {
    "MacRoman", "UTF-8", "UTF-16", "DOS Latin 1", "ISO Latin 1", "Windows Latin 1"};

// Character written on both sides of the two commas of a rebuilt subtitle line.
enum SeparatorCode : int { SeparatorTab = 9, SeparatorSpace = 32, SeparatorNone = 0 };

}  // namespace rates
