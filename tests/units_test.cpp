// Twips, font heights and rounding.
#include <gtest/gtest.h>

#include "forms/units.h"

namespace {

// Pins the unit conversions and the rounding to exact values; at 96 DPI a pixel is 15 twips, so
// 9615 twips make 641 pixels.
TEST(Units, TwipsAndPixelsAt96Dpi) {
  EXPECT_EQ(forms::TwipsToPixels(9615), 641);
  EXPECT_EQ(forms::TwipsToPixels(7215), 481);
  EXPECT_EQ(forms::TwipsToPixels(1395), 93);
  EXPECT_EQ(forms::TwipsToPixels(915), 61);
  EXPECT_EQ(forms::PixelsToTwips(641), 9615);
  // 1440 twips are one inch, hence 120 pixels at 120 DPI.
  EXPECT_EQ(forms::TwipsToPixels(1440, 120), 120);
}

TEST(Units, FontHeightsFromPoints) {
  struct Case { double points; int pixels; };
  // Heights are points times 96/72, negated: 9.75 gives -13. A negative height asks Windows for
  // character height, not cell height.
  for (const Case c : {Case{9.75, -13}, Case{8.25, -11}, Case{6.75, -9}, Case{36, -48}, Case{21.75, -29},
                       Case{12, -16}, Case{13.5, -18}, Case{20.25, -27}})
    EXPECT_EQ(forms::FontHeightPixels(c.points), c.pixels) << c.points;
}

TEST(Units, RoundsHalvesToEven) {
  struct Case { double in, out; };
  // 102.5 and 151.5 both go to the even neighbour; 2.4999 and 2.5001 are no ties.
  for (const Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{-3.5, -4}, Case{102.5, 102},
                       Case{151.5, 152}, Case{137.5, 138}, Case{2.4999, 2}, Case{2.5001, 3}})
    EXPECT_EQ(forms::RoundHalfEven(c.in), c.out) << c.in;
}

}  // namespace
