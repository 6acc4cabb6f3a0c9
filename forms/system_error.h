// The system's own words for an error code, to tell the user why something failed.
#pragma once

#include <windows.h>

#include <string>

namespace forms {

// The system's message for the code in the user's language, without its closing line break;
// "error <code>" when the system has no text for it.
std::wstring SystemErrorText(DWORD code);

}  // namespace forms
