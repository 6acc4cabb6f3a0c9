// The rectangles of the growing-window animation.
#include <gtest/gtest.h>

#include "board/Module1.h"

namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ExplodeRects, WorkedExampleRoundsHalvesToEven) {
  const auto rects = board::ExplodeRects(RECT{100, 100, 305, 200}, 4);
  const RECT expected[] = {{177, 138, 228, 163}, {152, 125, 254, 175}, {126, 112, 280, 187}, {100, 100, 305, 200}};
  ASSERT_EQ(rects.size(), 4u);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Same(rects[i], expected[i])) << "step " << i + 1 << ": " << rects[i].left << "," << rects[i].top
                                             << " " << rects[i].right << "," << rects[i].bottom;
}

TEST(ExplodeRects, StepCountsAtTheEdges) {
  const RECT window{10, 20, 651, 520};
  EXPECT_TRUE(board::ExplodeRects(window, 0).empty());
  EXPECT_TRUE(board::ExplodeRects(window, -5).empty());
  const auto one = board::ExplodeRects(window, 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_TRUE(Same(one[0], window));
}

}  // namespace
