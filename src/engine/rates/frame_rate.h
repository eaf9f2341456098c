#pragma once
// The eight frame rates a list can be counted at, and everything a rate
// decides. A rate is made once from a popup row (or from its decimal value
// where outside input gives one) and refused there when it is none of the
// eight; after that code holds a FrameRate and asks it.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace rates {

// Frames per real second as an exact ratio: num / den.
struct FramesPerSecond {
  std::uint64_t num = 1;
  std::uint64_t den = 1;
};

class FrameRate {
 public:
  // The rows of the frame-rate popups, named after the rates' tags.
  enum Row : int { Ntsc2398, Film24, Pal25, Ntsc2997, Ntsc30, Pal50, Ntsc5994, Ntsc60 };
  static constexpr int kRowCount = 8;

  // 25 frames a second, the program's start rate.
  constexpr FrameRate() = default;
  constexpr FrameRate(Row row) : row_(row) {}  // NOLINT: a row names its rate

  // The rate of a popup row; nullopt for a row that is none of the eight.
  static constexpr std::optional<FrameRate> fromRow(int row) {
    if (row < 0 || row >= kRowCount) return std::nullopt;
    return FrameRate(static_cast<Row>(row));
  }
  // The eight, in row order.
  static constexpr std::array<FrameRate, kRowCount> all() {
    return {Ntsc2398, Film24, Pal25, Ntsc2997, Ntsc30, Pal50, Ntsc5994, Ntsc60};
  }

  constexpr int row() const { return row_; }

  // What a count is rescaled by between two rates: 23.98 is counted at 24
  // frames a second; 29.97 and 30 run at 30000/1001, 59.94 and 60 at
  // 60000/1001 (30 and 60 label them non-drop).
  constexpr FramesPerSecond framesPerSecond() const { return kRows[row_].framesPerSecond; }
  // Labels a second: 24 at 23.98 and 24, 30 at 29.97 and 30, 60 at 59.94
  // and 60, else the rate.
  constexpr int labelsPerSecond() const { return kRows[row_].labelsPerSecond; }
  // The largest frames field of a label.
  constexpr int largestFrame() const { return labelsPerSecond() - 1; }
  // 29.97 and 59.94 count drop-frame: ';' before the frames of a label.
  constexpr bool isDropFrame() const { return skippedLabels() > 0; }
  // Labels that drop-frame counting skips at the start of every minute not
  // divisible by ten: frames 00 and 01 at 29.97, 00 to 03 at 59.94.
  constexpr int skippedLabels() const { return kRows[row_].skippedLabels; }
  // 23.98 labels count 24 a second but show time at 23.976: its counts are
  // real time plus the label's frames, and two labels may share one count.
  constexpr bool is2398() const { return row_ == Ntsc2398; }
  // The count of 23:59:59 and the last frame, the largest count of a day: at
  // 23.98 the count of 23:59:59:23; 29.97 and 59.94 count the drop-frame day.
  constexpr std::uint64_t dayLimit() const { return kRows[row_].dayLimit; }
  // Counts of one day (the count of 24:00:00:00); a count and the same count
  // less whole days are the same time of day.
  constexpr std::uint64_t dayLength() const { return dayLimit() + 1; }
  // Labels of one day, labelsPerSecond() a second.
  constexpr std::uint64_t labelsPerDay() const {
    return static_cast<std::uint64_t>(labelsPerSecond()) * 86400;
  }
  // The value the program shows and writes: 23.98, 24, 25, 29.97, ...
  constexpr double decimalValue() const { return kRows[row_].decimal; }
  // The same as the shortest decimal text: "23.98", "24", "29.97".
  QString decimalText() const;
  // Shown in the main window's source-rate field: "23.98", "29.97 (DF)", ...
  QString caption() const { return QString::fromLatin1(kRows[row_].caption); }
  // The rate's row in the import settings' source-rate popup:
  // "29.97 (drop Frame)", "30 (non-drop Frame)", ...
  QString sourcePopupCaption() const { return QString::fromLatin1(kRows[row_].sourcePopup); }
  // The rate's row in the main window's target-rate popup, which names the
  // rate a non-drop count at 30 or 60 may stand for: "30 oder 29.97 (non-drop Frame)".
  QString targetPopupCaption() const { return QString::fromLatin1(kRows[row_].targetPopup); }
  // Names the result list: "NTSC2398", "Film24", "PAL25", ...
  QString tag() const { return QString::fromLatin1(kRows[row_].tag); }

  friend constexpr bool operator==(FrameRate a, FrameRate b) { return a.row_ == b.row_; }

 private:
  struct RowData {
    double decimal;
    FramesPerSecond framesPerSecond;
    int labelsPerSecond;
    int skippedLabels;
    std::uint64_t dayLimit;
    const char* caption;
    const char* tag;
    const char* sourcePopup;
    const char* targetPopup;
  };
  // One row a rate; the 23.98 popup rows end in a blank, as they always have.
  // clang-format off
  static constexpr std::array<RowData, kRowCount> kRows = {{
      {23.98, {24, 1}, 24, 0, 2071525, "23.98", "NTSC2398",
       "23.98 (non-drop Frame) ", "23.98 (non-drop Frame) "},
      {24.0, {24, 1}, 24, 0, 2073599, "24", "Film24", "24", "24"},
      {25.0, {25, 1}, 25, 0, 2159999, "25", "PAL25", "25", "25"},
      {29.97, {30000, 1001}, 30, 2, 2589407, "29.97 (DF)", "NTSC2997",
       "29.97 (drop Frame)", "29.97 (drop Frame)"},
      {30.0, {30000, 1001}, 30, 0, 2591999, "30 (NDF)", "NTSC30",
       "30 (non-drop Frame)", "30 oder 29.97 (non-drop Frame)"},
      {50.0, {50, 1}, 50, 0, 4319999, "50", "PAL50", "50", "50"},
      {59.94, {60000, 1001}, 60, 4, 5178815, "59.94 (DF)", "NTSC5994",
       "59.94 (drop Frame)", "59.94 (drop Frame)"},
      {60.0, {60000, 1001}, 60, 0, 5183999, "60 (NDF)", "NTSC60",
       "60 (non-drop Frame)", "60 oder 59.94 (non-drop Frame)"},
  }};
  // clang-format on

  Row row_ = Pal25;
};

}  // namespace rates
