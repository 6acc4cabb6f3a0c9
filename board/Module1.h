// Module1: the start-up routine and the routines through which the board acts on the desktop.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace forms {
class Form;
}

namespace board {

// A 16-bit flag: 0 is false, -1 is true; any nonzero value counts as true.
using Flag = std::int16_t;
constexpr Flag kTrue = -1;
constexpr Flag kFalse = 0;

// The program's start routine: starts the sound, creates the main window and shows it.
void Main();

// Starts a WAV file playing and returns at once.
void PlayWave(const std::string& fileName);
// Sets (true) or clears (false) the system's screen-saver-running parameter.
void SetScreenSaverRunning(const Flag& running);
// Shows (true) or hides (false) the desktop window ("Progman").
void ShowDesktopIcons(Flag show);
// Shows (true) or hides (false) the taskbar ("Shell_TrayWnd" with an empty title).
void ShowTaskbar(Flag show);
// Draws rectangles growing from the window's centre to its full size onto the screen in the
// window's back colour, then hides the desktop window.
void ExplodeForm(forms::Form& form, std::int16_t steps);

// Undoes the lock-down in its fixed order: parameter cleared, desktop window shown, taskbar
// shown. Tests nothing first.
void RestoreDesktop();

// Installed as the process's last-chance handler for faults: undoes the desktop lock-down (the
// same restore as the way back to the board), then lets the system end the program as before.
LONG WINAPI RestoreDesktopOnFault(EXCEPTION_POINTERS* fault);

// Installed as the process's terminate handler: an exception that nothing caught (the end of
// the program by abort skips the fault handler) first undoes the lock-down, then ends it.
[[noreturn]] void RestoreDesktopOnTerminate();

// The rectangles ExplodeForm draws for a window rectangle, as left, top, right, bottom.
std::vector<RECT> ExplodeRects(const RECT& window, std::int16_t steps);

}  // namespace board
