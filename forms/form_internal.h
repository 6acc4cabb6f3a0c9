// What the form files share and nobody else needs: window class names, twips arithmetic and the
// report of a failure.
#pragma once

#include <windows.h>

#include <exception>

namespace forms {

inline constexpr wchar_t kFormClass[] = L"ZolvaneForm";
inline constexpr wchar_t kPictureBoxClass[] = L"ZolvanePictureBox";

// Posted by the accessible object: run the default action of the child (wParam) from the loop.
inline constexpr UINT kDefaultActionMessage = WM_APP + 0x0A11;

// Posted when the shell took the activation from a form that had just been activated again.
inline constexpr UINT kReactivateMessage = WM_APP + 0x0AC7;
// How long after Activate a late activation of the taskbar or the desktop window is undone.
inline constexpr DWORD kKeepActiveMs = 1000;

// The taskbar, the shell's desktop window or the system's, or a window they own.
bool IsShellWindow(HWND hwnd);

// A rectangle in client pixels from a place and size in twips.
RECT TwipsRect(int left, int top, int width, int height, int dpi);

// Tells the user calmly that something failed, in a message box; never throws.
void ReportFailure(const std::exception_ptr& failure) noexcept;

// The window procedure of picture boxes.
LRESULT CALLBACK PictureBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace forms
