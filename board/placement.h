// The main window's frame as "EXIT" stores it, and what the user is told when it can't be.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace board {

// The outer frame, title bar and border included, in twips.
struct Placement {
  float left, top, width, height;
};

// Keeps one entry's text in the section "Settings"; returns ERROR_SUCCESS or the error code.
using SettingWriter = std::function<LSTATUS(const wchar_t* key, const std::wstring& text)>;

// Writes "MainLeft", "MainTop", "MainWidth" and "MainHeight" in that order, each as the
// standard number text. A failed write does not stop the ones after it: whatever can be kept
// is. Returns the first failure's code, or ERROR_SUCCESS.
LSTATUS WritePlacement(const Placement& placement, const SettingWriter& write);

// The message for a placement that could not be saved, with the system's reason.
std::wstring PlacementNotSavedMessage(LSTATUS error);

}  // namespace board
