// Module1: start-up and the desktop lock-down routines. None keeps state or reports anything.
#include "Module1.h"

#include <mmsystem.h>

#include <cstdlib>
#include <memory>

#include "frmMain.h"
#include "forms/form.h"
#include "forms/units.h"

namespace board {
namespace {

std::unique_ptr<frmMain> g_frmMain;

int ShowCommand(Flag show) { return show ? SW_SHOW : SW_HIDE; }

std::int16_t Round16(double value) { return static_cast<std::int16_t>(forms::RoundHalfEven(value)); }

}  // namespace

void Main() {
  PlayWave("open.wav");
  g_frmMain = std::make_unique<frmMain>();
  g_frmMain->Show();
}

void PlayWave(const std::string& fileName) {
  sndPlaySoundA(fileName.c_str(), SND_ASYNC);
}

void SetScreenSaverRunning(const Flag& running) {
  BOOL previous = FALSE;  // handed back by the system; not used
  SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, static_cast<UINT>(static_cast<std::int32_t>(running)),
                        &previous, 0);
}

void ShowDesktopIcons(Flag show) {
  HWND desktop = FindWindowExA(nullptr, nullptr, "Progman", nullptr);
  if (!desktop) return;
  ShowWindow(desktop, ShowCommand(show));
}

void ShowTaskbar(Flag show) {
  const int command = ShowCommand(show);
  // "" rather than a null title: only a taskbar window with an empty title matches.
  HWND taskbar = FindWindowA("Shell_TrayWnd", "");
  if (!taskbar) return;
  ShowWindow(taskbar, command);
}

void RestoreDesktop() {
  SetScreenSaverRunning(kFalse);
  ShowDesktopIcons(kTrue);
  ShowTaskbar(kTrue);
}

LONG WINAPI RestoreDesktopOnFault(EXCEPTION_POINTERS*) {
  // A fault must never leave a locked desk.
  RestoreDesktop();
  return EXCEPTION_CONTINUE_SEARCH;
}

void RestoreDesktopOnTerminate() {
  RestoreDesktop();
  std::abort();
}

std::vector<RECT> ExplodeRects(const RECT& window, std::int16_t steps) {
  const auto w = static_cast<std::int16_t>(window.right - window.left);
  const auto h = static_cast<std::int16_t>(window.bottom - window.top);
  std::vector<RECT> rects;
  const std::int16_t n = steps;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double fraction = static_cast<double>(i) / n;
    const std::int16_t cw = Round16(w * fraction);
    const std::int16_t ch = Round16(h * fraction);
    const std::int16_t x = Round16(window.left + static_cast<std::int16_t>(w - cw) / 2.0);
    const std::int16_t y = Round16(window.top + static_cast<std::int16_t>(h - ch) / 2.0);
    rects.push_back(RECT{x, y, static_cast<std::int16_t>(x + cw), static_cast<std::int16_t>(y + ch)});
  }
  return rects;
}

void ExplodeForm(forms::Form& form, std::int16_t steps) {
  RECT window{};
  GetWindowRect(form.Hwnd(), &window);
  HDC screen = GetDC(nullptr);
  HBRUSH brush = CreateSolidBrush(form.BackColor());
  HGDIOBJ previous = SelectObject(screen, brush);
  for (const RECT& r : ExplodeRects(window, steps)) Rectangle(screen, r.left, r.top, r.right, r.bottom);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  DeleteObject(brush);
  ShowDesktopIcons(kFalse);
}

}  // namespace board
