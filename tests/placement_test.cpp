// The stored placement: its entries, their order and texts, and writes that fail.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/placement.h"

namespace {

using Writes = std::vector<std::pair<std::wstring, std::wstring>>;

TEST(WritePlacement, FourEntriesInTheirOrderAsNumberText) {
  Writes writes;
  const auto record = [&](const wchar_t* key, const std::wstring& text) {
    writes.emplace_back(key, text);
    return ERROR_SUCCESS;
  };
  const LSTATUS result = board::WritePlacement({-45, 585, 9705, 7575}, record);
  EXPECT_EQ(result, ERROR_SUCCESS);
  EXPECT_EQ(writes, (Writes{{L"MainLeft", L"-45"}, {L"MainTop", L"585"}, {L"MainWidth", L"9705"},
                            {L"MainHeight", L"7575"}}));
}

TEST(WritePlacement, GoesOnPastFailuresAndReportsTheFirst) {
  std::vector<std::wstring> tried;
  const LSTATUS result = board::WritePlacement({1, 2, 3, 4}, [&](const wchar_t* key, const std::wstring&) -> LSTATUS {
    tried.emplace_back(key);
    if (tried.size() == 2) return ERROR_ACCESS_DENIED;
    if (tried.size() == 3) return ERROR_OUTOFMEMORY;
    return ERROR_SUCCESS;
  });
  EXPECT_EQ(result, ERROR_ACCESS_DENIED);
  EXPECT_EQ(tried, (std::vector<std::wstring>{L"MainLeft", L"MainTop", L"MainWidth", L"MainHeight"}));
}

}  // namespace
