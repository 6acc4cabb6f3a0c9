// A registry value's data as text, and the command line that starts a batch file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "about/registry_value.h"
#include "forms/shell.h"

namespace {

using Bytes = std::vector<unsigned char>;

std::optional<std::string> Decode(DWORD type, const Bytes& data) { return about::DecodeRegistryValue(type, data); }

TEST(RegistryValue, DecodesTextAndNumbers) {
  struct Case {
    DWORD type;
    Bytes data;
    std::string text;
  } cases[] = {
      {REG_SZ, {'a', 'b', 'c', 0}, "abc"},    // the terminator is dropped
      {REG_SZ, {'a', 'b', 'c'}, "abc"},       // none stored: taken whole
      {REG_SZ, {'a', 0, 0}, std::string("a\0", 2)},  // only one terminator is dropped
      {REG_SZ, {0}, ""},
      {REG_SZ, {0xE9}, "\xE9"},               // ANSI bytes pass as they are
      {REG_DWORD, {0x00, 0x01, 0x00, 0x00}, "256"},
      {REG_DWORD, {0x0A, 0x01, 0x00, 0x00}, "266"},  // every byte two digits: 0x10A, not 0x1A
      {REG_DWORD, {0x00, 0x00, 0x00, 0x00}, "0"},
      {REG_DWORD, {0x01, 0x02, 0x03, 0x04}, "67305985"},
      {REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}, "4294967295"},  // top bit set: unsigned
      {REG_DWORD, {0x00, 0x00, 0x00, 0x80}, "2147483648"},
      {REG_DWORD, {0x2A}, "42"},
  };
  for (const Case& c : cases) {
    const auto text = Decode(c.type, c.data);
    ASSERT_TRUE(text.has_value()) << c.text;
    EXPECT_EQ(*text, c.text);
  }
}

TEST(RegistryValue, OtherTypesAreNotConverted) {
  for (DWORD type : {REG_EXPAND_SZ, REG_MULTI_SZ, REG_BINARY, REG_QWORD, REG_NONE}) {
    EXPECT_FALSE(Decode(type, {'a', 0}).has_value()) << type;
  }
}

TEST(RegistryValue, DataThatCannotBeDecodedIsAnError) {
  EXPECT_THROW(Decode(REG_SZ, {}), about::EmptyValueError);
  EXPECT_THROW(Decode(REG_DWORD, {}), about::EmptyValueError);
  EXPECT_THROW(Decode(REG_EXPAND_SZ, {}), about::EmptyValueError);
  EXPECT_THROW(Decode(REG_DWORD, {1, 2, 3, 4, 5}), std::range_error);
  EXPECT_EQ(Decode(REG_DWORD, {1, 2, 3, 4, 0}), "67305985");  // a stray terminator is dropped
}

TEST(BatchCommandLine, QuotesThePlainNameInTheCurrentFolder) {
  EXPECT_EQ(forms::shell::BatchCommandLine(L"C:\\Windows\\system32\\cmd.exe", L"Update.bat"),
            L"\"C:\\Windows\\system32\\cmd.exe\" /d /s /c \"\".\\Update.bat\"\"");
  EXPECT_EQ(forms::shell::BatchCommandLine(L"cmd.exe", L"My Update (2).bat"),
            L"\"cmd.exe\" /d /s /c \"\".\\My Update (2).bat\"\"");
}

TEST(BatchCommandLine, RefusesNamesTheInterpreterWouldActOn) {
  for (const wchar_t* name : {L"", L".", L"..", L"a&calc.bat", L"a\"&calc&\".bat", L"%COMSPEC%.bat", L"a^b.bat",
                              L"a|b.bat", L"a>b.bat", L"..\\Update.bat", L"C:\\Update.bat", L"a!b.bat", L"a\nb.bat"}) {
    EXPECT_THROW(forms::shell::BatchCommandLine(L"cmd.exe", name), std::invalid_argument) << name;
  }
}

}  // namespace
