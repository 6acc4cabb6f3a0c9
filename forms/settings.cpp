// The per-user settings store over the registry.
#include "settings.h"

namespace forms {

LSTATUS SaveSetting(const std::wstring& application, const std::wstring& section, const std::wstring& key,
                    const std::wstring& value) {
  const std::wstring path = L"Software\\" + application + L"\\" + section;
  HKEY hkey = nullptr;
  // Write access only: the store is never read back by the program.
  LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_SET_VALUE, nullptr, &hkey, nullptr);
  if (status != ERROR_SUCCESS) return status;
  const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  status = RegSetValueExW(hkey, key.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes);
  RegCloseKey(hkey);
  return status;
}

}  // namespace forms
