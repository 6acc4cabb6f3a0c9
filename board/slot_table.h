// The 53 choices of the board: 48 quarter hours from 8:15 to 8:00 and five statuses.
#pragma once

#include <array>

namespace board {

struct Slot {
  const wchar_t* control;  // the button's name on the main window
  const wchar_t* caption;
  const wchar_t* file;     // the graphic, a bare name resolved against the working folder
  int left, top, width, height;  // twips
  int tabIndex;
  bool status;             // a status rather than a time
};

extern const std::array<Slot, 53> kSlots;

// Time grid geometry in twips: six rows of eight.
constexpr int kGridRows = 6;
constexpr int kGridColumns = 8;
constexpr std::array<int, kGridRows> kRowTops{2880, 3240, 3600, 3960, 4320, 4680};
constexpr std::array<int, kGridColumns> kColumnLefts{480, 1680, 2880, 3960, 5040, 6120, 7200, 8280};
constexpr int ColumnWidth(int column) { return column < 2 ? 1095 : 975; }  // column counted from 0
constexpr int kTimeHeight = 375;
constexpr int kStatusWidth = 1335;
constexpr int kStatusHeight = 495;
constexpr unsigned kTimeFace = 0x00C0C0FF;
constexpr unsigned kStatusFace = 0x00FFFF80;

}  // namespace board
