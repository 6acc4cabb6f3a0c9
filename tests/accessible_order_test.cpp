// The order in which assistive technology meets a form's controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/frmMain.h"
#include "forms/accessibility.h"

namespace {

using forms::ControlDef;
using forms::Kind;

ControlDef Def(Kind kind, int tabIndex) {
  ControlDef c;
  c.kind = kind;
  c.tabIndex = tabIndex;
  return c;
}

TEST(AccessibleOrder, FocusTakersByTabIndexThenTheOthersAsDefined) {
  const std::vector<ControlDef> defs{
      Def(Kind::Label, forms::kNoTabStop),    // 0
      Def(Kind::CommandButton, 7),            // 1
      Def(Kind::PictureBox, 2),               // 2: a tab index, but it takes no focus
      Def(Kind::TextBox, 3),                  // 3
      Def(Kind::CommandButton, forms::kNoTabStop),  // 4
      Def(Kind::CommandButton, 3),            // 5: same index as 3, defined later
      Def(Kind::Image, forms::kNoTabStop),    // 6
  };
  EXPECT_EQ(forms::AccessibleOrder(defs), (std::vector<std::size_t>{3, 5, 1, 0, 2, 4, 6}));
  EXPECT_TRUE(forms::AccessibleOrder({}).empty());
}

TEST(AccessibleOrder, TheBoardStartsWithTheLogoAndTheNoteAndListsEveryControlOnce) {
  const auto& defs = board::MainFormDef().controls;
  const auto order = forms::AccessibleOrder(defs);
  ASSERT_EQ(order.size(), defs.size());
  EXPECT_STREQ(defs[order[0]].name, L"Command13");
  EXPECT_STREQ(defs[order[1]].name, L"Text1");
  EXPECT_STREQ(defs[order[2]].name, L"Command1");    // tab index 5
  EXPECT_STREQ(defs[order[58]].name, L"Command60");  // the last of 59 that take the focus
  EXPECT_STREQ(defs[order[59]].name, L"Label7");     // then the drawn controls as defined
  auto sorted = order;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i], i);
}

}  // namespace
