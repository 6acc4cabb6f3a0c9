// The standard text of a single-precision number, wherever a number becomes text unformatted.
#pragma once

#include <string>
#include <string_view>

namespace forms {

// Rounded to 7 significant digits; '-' before a negative value and nothing before a positive
// one; no grouping; a fraction after the given decimal separator, without trailing zeros; a
// whole number as its digits alone. Never an exponent: 12345678 is "12345680", 0.000001234 is
// "0.000001234". Infinities and NaN, which no caller should hand in, come out as "inf"/"nan".
std::wstring SingleToText(float value, std::wstring_view decimalSeparator);

// The same with the decimal separator of the user's regional settings.
std::wstring SingleToText(float value);

// The user's decimal separator ("." when the settings give none).
std::wstring UserDecimalSeparator();

}  // namespace forms
