// Pure conversions the forms layer needs: twips and pixels, font heights, VB-style rounding.
#pragma once

#include <cstdint>
#include <string>

namespace forms {

// 1440 twips to the inch; at 96 dpi that is 15 twips to a pixel.
constexpr int kTwipsPerInch = 1440;

constexpr int TwipsPerPixel(int dpi) { return kTwipsPerInch / dpi; }

// Twips to pixels, rounded to nearest: designed values are whole pixels at 96 dpi.
int TwipsToPixels(int twips, int dpi = 96);
int PixelsToTwips(int pixels, int dpi = 96);

// Font height for CreateFont (negative: character height) from a size in points.
int FontHeightPixels(double points, int dpi = 96);

// Round to nearest, an exact half to the even neighbour ("banker's" rounding).
double RoundHalfEven(double value);

}  // namespace forms
