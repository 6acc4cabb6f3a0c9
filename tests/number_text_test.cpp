// The standard text of a single-precision number.
#include <gtest/gtest.h>

#include <string>

#include "forms/number_text.h"

namespace {

TEST(SingleToText, SevenSignificantDigitsInPlainPositionalForm) {
  struct Case {
    float value;
    const wchar_t* text;
  };
  for (const Case c : {
           Case{0, L"0"},
           Case{-0.0f, L"0"},
           Case{1395, L"1395"},
           Case{-120, L"-120"},
           Case{15.5f, L"15.5"},
           Case{0.1f, L"0.1"},  // the float's tail beyond 7 digits is not shown
           Case{1234567, L"1234567"},
           Case{9999999.6f, L"10000000"},  // rounds up across a digit
           Case{12345678, L"12345680"},    // digits alone beyond 7 digits too, no exponent
           Case{0.000001234f, L"0.000001234"},
           Case{1234568.5f, L"1234568"},  // a tie goes to the even digit
           Case{9705, L"9705"},
           Case{-1500, L"-1500"},
           Case{12.5f, L"12.5"},
           Case{-0.25f, L"-0.25"},
           Case{1.0f / 3, L"0.3333333"},
           Case{123.4567f, L"123.4567"},
           Case{1e20f, L"100000000000000000000"},
           Case{-3.4028235e38f, L"-340282300000000000000000000000000000000"},
           Case{1e-45f, L"0.000000000000000000000000000000000000000000001401298"},
       })
    EXPECT_EQ(forms::SingleToText(c.value, L"."), c.text) << c.value;
}

TEST(SingleToText, TheGivenDecimalSeparatorAndOnlyBeforeAFraction) {
  EXPECT_EQ(forms::SingleToText(15.5f, L","), L"15,5");
  EXPECT_EQ(forms::SingleToText(-0.000001234f, L","), L"-0,000001234");
  EXPECT_EQ(forms::SingleToText(-3000, L","), L"-3000");
  EXPECT_EQ(forms::SingleToText(1.5f, L"\x066B"), L"1\x066B" L"5");  // not a single-byte character
}

}  // namespace
