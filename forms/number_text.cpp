// Number text: seven significant digits laid out in plain positional form.
#include "number_text.h"

#include <windows.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace forms {

std::wstring SingleToText(float value, std::wstring_view decimalSeparator) {
  if (std::isnan(value)) return L"nan";
  if (std::isinf(value)) return value < 0 ? L"-inf" : L"inf";
  if (value == 0.0f) return L"0";  // -0 too

  // Correctly rounded 7 digits and the power of ten of the first one, from the exact value:
  // "d.dddddde+NN". No C runtime involved, so every build rounds alike.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
  const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const bool negative = scientific.front() == '-';
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
    if (c != '.') digits.push_back(c);
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::wstring whole, fraction;
  if (exponent >= 0) {
    const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    for (std::size_t i = 0; i < wholeDigits; ++i) whole.push_back(i < digits.size() ? wchar_t(digits[i]) : L'0');
    for (std::size_t i = wholeDigits; i < digits.size(); ++i) fraction.push_back(wchar_t(digits[i]));
  } else {
    whole = L"0";
    fraction.assign(static_cast<std::size_t>(-exponent - 1), L'0');
    for (char c : digits) fraction.push_back(wchar_t(c));
  }
  std::wstring text = negative ? L"-" : L"";
  text += whole;
  if (!fraction.empty()) text.append(decimalSeparator).append(fraction);
  return text;
}

std::wstring SingleToText(float value) { return SingleToText(value, UserDecimalSeparator()); }

std::wstring UserDecimalSeparator() {
  wchar_t buffer[8] = {};  // the system allows at most three characters and the terminator
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8) > 0 && buffer[0]) return buffer;
  return L".";
}

}  // namespace forms
