// The slot table against the board's rules: grid order, captions, file names, places.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/frmMain.h"
#include "board/slot_table.h"

namespace {

std::wstring TimeCaption(int minutesSinceMidnight) {
  int hour = minutesSinceMidnight / 60;
  if (hour > 12) hour -= 12;
  const int minute = minutesSinceMidnight % 60;
  return std::to_wstring(hour) + L":" + (minute < 10 ? L"0" : L"") + std::to_wstring(minute);
}

TEST(SlotTable, TimeGridRunsFromQuarterPastEightToEight) {
  int times = 0;
  for (const board::Slot& slot : board::kSlots) {
    if (slot.status) continue;
    ++times;
    int row = -1, column = -1;
    for (int r = 0; r < board::kGridRows; ++r)
      if (board::kRowTops[r] == slot.top) row = r;
    for (int c = 0; c < board::kGridColumns; ++c)
      if (board::kColumnLefts[c] == slot.left) column = c;
    ASSERT_GE(row, 0) << slot.top;
    ASSERT_GE(column, 0) << slot.left;
    std::wstring caption = TimeCaption(8 * 60 + 15 + 15 * (8 * row + column));
    std::wstring file = caption;
    file.erase(file.find(L':'), 1);
    if (caption == L"9:00") caption = L" 9:00";  // the one caption with a leading blank
    EXPECT_EQ(slot.caption, caption);
    EXPECT_EQ(slot.file, file + L".jpg");
    EXPECT_EQ(slot.width, column < 2 ? 1095 : 975);
    EXPECT_EQ(slot.height, 375);
  }
  EXPECT_EQ(times, 48);
}

TEST(SlotTable, FileNamesOfTheEdgeCases) {
  struct Case { const wchar_t* control; const wchar_t* caption; const wchar_t* file; };
  for (const Case c : {Case{L"Command7", L" 9:00", L"900.jpg"}, Case{L"Command9", L"Off Today", L"OffToday.jpg"},
                       Case{L"Command27", L"1:00", L"100.jpg"}, Case{L"Command23", L"12:00", L"1200.jpg"},
                       Case{L"Command5", L"7:15", L"715.jpg"}, Case{L"Command6", L"8:00", L"800.jpg"},
                       Case{L"Command55", L"Client", L"Client.jpg"}}) {
    const board::Slot* slot = board::SlotOf(c.control);
    ASSERT_NE(slot, nullptr) << c.control;
    EXPECT_STREQ(slot->caption, c.caption);
    EXPECT_STREQ(slot->file, c.file);
  }
  EXPECT_EQ(board::SlotOf(L"Command13"), nullptr);
  EXPECT_EQ(board::SlotOf(L"Command54"), nullptr);
}

TEST(SlotTable, NamesTabIndexesAndStatusBlock) {
  std::set<std::wstring> names, captions;
  std::set<int> tabs;
  for (const board::Slot& slot : board::kSlots) {
    names.insert(slot.control);
    captions.insert(slot.caption);
    tabs.insert(slot.tabIndex);
  }
  EXPECT_EQ(names.size(), 53u);
  EXPECT_EQ(captions.size(), 53u);
  // Tab indexes 5 to 48, 50 to 57 and 61, shared with the window's other controls.
  std::set<int> expected{61};
  for (int t = 5; t <= 48; ++t) expected.insert(t);
  for (int t = 50; t <= 57; ++t) expected.insert(t);
  EXPECT_EQ(tabs, expected);
  for (int n = 1; n <= 57; ++n) {
    const std::wstring name = L"Command" + std::to_wstring(n);
    const bool other = n == 13 || n == 54 || n == 56 || n == 57;
    EXPECT_EQ(names.count(name), other ? 0u : 1u) << n;
  }
  // The status block: 105 twips between neighbours, "Client" centred over the two below it.
  const board::Slot* client = board::SlotOf(L"Command55");
  const board::Slot* meeting = board::SlotOf(L"Command2");
  const board::Slot* lunch = board::SlotOf(L"Command1");
  EXPECT_EQ(lunch->left - (meeting->left + meeting->width), 105);
  EXPECT_EQ(meeting->top - (client->top + client->height), 105);
  EXPECT_EQ(client->left + client->width / 2, (meeting->left + lunch->left + lunch->width) / 2);
}

}  // namespace
