#pragma once
// Character written on both sides of the two commas of a rebuilt subtitle
// line, as the main window's separator options choose it.

namespace writer {

enum SeparatorCode : int { SeparatorTab = 9, SeparatorSpace = 32, SeparatorNone = 0 };

}  // namespace writer
