// Twips, font heights, rounding and number text.
#include <gtest/gtest.h>

#include "forms/units.h"

namespace {

TEST(Units, TwipsAndPixelsAt96Dpi) {
  EXPECT_EQ(forms::TwipsToPixels(9615), 641);
  EXPECT_EQ(forms::TwipsToPixels(7215), 481);
  EXPECT_EQ(forms::TwipsToPixels(1395), 93);
  EXPECT_EQ(forms::TwipsToPixels(915), 61);
  EXPECT_EQ(forms::PixelsToTwips(641), 9615);
  EXPECT_EQ(forms::TwipsToPixels(1440, 120), 120);
}

TEST(Units, FontHeightsFromPoints) {
  struct Case { double points; int pixels; };
  for (const Case c : {Case{9.75, -13}, Case{8.25, -11}, Case{6.75, -9}, Case{36, -48}, Case{21.75, -29},
                       Case{12, -16}, Case{13.5, -18}, Case{20.25, -27}})
    EXPECT_EQ(forms::FontHeightPixels(c.points), c.pixels) << c.points;
}

TEST(Units, RoundsHalvesToEven) {
  struct Case { double in, out; };
  for (const Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{-3.5, -4}, Case{102.5, 102},
                       Case{151.5, 152}, Case{137.5, 138}, Case{2.4999, 2}, Case{2.5001, 3}})
    EXPECT_EQ(forms::RoundHalfEven(c.in), c.out) << c.in;
}

TEST(Units, SingleAsText) {
  struct Case { float value; const char* text; };
  for (const Case c : {Case{0, "0"}, Case{9705, "9705"}, Case{-1500, "-1500"}, Case{1350, "1350"},
                       Case{12.5f, "12.5"}, Case{-0.25f, "-0.25"}, Case{1234567, "1234567"},
                       Case{1.0f / 3, "0.3333333"}, Case{123.4567f, "123.4567"}})
    EXPECT_EQ(forms::FormatSingle(c.value), c.text) << c.value;
  EXPECT_EQ(forms::FormatSingle(12.5f, ","), "12,5");
  EXPECT_EQ(forms::FormatSingle(1e20f), "1E+20");
}

}  // namespace
