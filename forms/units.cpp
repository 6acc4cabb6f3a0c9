// Pure conversions: twips and pixels, font heights, rounding and number text.
#include "units.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace forms {

int TwipsToPixels(int twips, int dpi) {
  return static_cast<int>(std::lround(static_cast<double>(twips) * dpi / kTwipsPerInch));
}

int PixelsToTwips(int pixels, int dpi) {
  return static_cast<int>(std::lround(static_cast<double>(pixels) * kTwipsPerInch / dpi));
}

int FontHeightPixels(double points, int dpi) {
  return -static_cast<int>(std::lround(points * dpi / 72.0));
}

double RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double diff = value - floor;
  if (diff < 0.5) return floor;
  if (diff > 0.5) return floor + 1.0;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

std::string FormatSingle(float value, const std::string& decimalSeparator) {
  if (value == 0.0f) return "0";
  char buffer[64];
  const double magnitude = std::fabs(static_cast<double>(value));
  if (magnitude >= 1e15 || magnitude < 1e-15) {
    // Exponent form: mantissa with up to 7 digits, "E+NN".
    std::snprintf(buffer, sizeof buffer, "%.6E", static_cast<double>(value));
    std::string text = buffer;
    const auto e = text.find('E');
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    if (mantissa.find('.') != std::string::npos) {
      while (mantissa.back() == '0') mantissa.pop_back();
      if (mantissa.back() == '.') mantissa.pop_back();
    }
    const char sign = exponent[0];
    int digits = std::atoi(exponent.c_str() + 1);
    std::snprintf(buffer, sizeof buffer, "%c%02d", sign, digits);
    const auto dot = mantissa.find('.');
    if (dot != std::string::npos) mantissa.replace(dot, 1, decimalSeparator);
    return mantissa + "E" + buffer;
  }
  // Seven significant digits, fixed notation, trailing zeros dropped.
  const int integerDigits = magnitude >= 1.0 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 0;
  int decimals = 7 - integerDigits;
  if (magnitude < 1.0) {
    // Leading zeros after the point don't count as significant.
    decimals = 7 + static_cast<int>(-std::floor(std::log10(magnitude))) - 1;
  }
  if (decimals < 0) decimals = 0;
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
  std::string text = buffer;
  if (integerDigits > 7) {
    // Beyond 7 significant digits the tail is noise: round it away.
    const double scale = std::pow(10.0, integerDigits - 7);
    std::snprintf(buffer, sizeof buffer, "%.0f", std::round(static_cast<double>(value) / scale) * scale);
    text = buffer;
  }
  const auto dot = text.find('.');
  if (dot != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    const auto point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, decimalSeparator);
  }
  if (text == "-0") text = "0";
  return text;
}

}  // namespace forms
