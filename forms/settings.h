// The per-user settings store: text values under HKEY_CURRENT_USER\Software\<application>\<section>.
#pragma once

#include <windows.h>

#include <string>

namespace forms {

// Keeps a text value under the key, creating the application's key and the section where
// they are missing and replacing an earlier value. Returns ERROR_SUCCESS or the system's error
// code for what failed.
LSTATUS SaveSetting(const std::wstring& application, const std::wstring& section, const std::wstring& key,
                    const std::wstring& value);

}  // namespace forms
