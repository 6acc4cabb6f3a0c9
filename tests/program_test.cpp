// The real program as its own process: a fault while the desktop is locked down, and "EXIT".
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <cstdint>
#include <string>

#include "board/Module1.h"
#include "board/frmMain.h"
#include "forms/settings.h"
#include "board/slot_table.h"
#include "running_program.h"
#include "test_support.h"

namespace {

using test::Program;
using test::PumpUntil;

TEST(Program, AFaultInDisplayModeEndsTheProgramWithTheDesktopRestored) {
  test::FakeShell shell;
  Program program;
  ASSERT_TRUE(program.Started()) << "zolvane.exe not found beside the tests folder";
  ASSERT_TRUE(PumpUntil([&] { return program.Window() != nullptr; }, 15000)) << "the board never showed";

  // A click on the first status button puts the board in display mode.
  const board::Slot& slot = board::kSlots[0];
  const LPARAM at = MAKELPARAM((slot.left + slot.width / 2) / 15, (slot.top + slot.height / 2) / 15);
  PostMessageW(program.Window(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(program.Window(), WM_LBUTTONUP, 0, at);
  // Only the windows are watched from here: Wine keeps the screen-saver-running parameter that a
  // process has read in that process, so another process's change would not show.
  ASSERT_TRUE(PumpUntil([&] { return !shell.TaskbarVisible() && !shell.DesktopVisible(); }, 10000))
      << "the slot click did not lock the desktop down";

  // A thread that starts at an unmapped address: an access violation nobody handles.
  HANDLE fault = CreateRemoteThread(program.Process(), nullptr, 0,
                                    reinterpret_cast<LPTHREAD_START_ROUTINE>(static_cast<std::uintptr_t>(0x10)),
                                    nullptr, 0, nullptr);
  ASSERT_NE(fault, nullptr);
  CloseHandle(fault);
  ASSERT_TRUE(PumpUntil([&] { return program.Ended(); }, 15000)) << "the faulting program did not end";
  DWORD code = 0;
  GetExitCodeProcess(program.Process(), &code);
  EXPECT_NE(code, 0u);

  PumpUntil([&] { return shell.TaskbarVisible(); }, 1000);
  EXPECT_TRUE(shell.DesktopVisible());
  EXPECT_TRUE(shell.TaskbarVisible());
}

TEST(Program, TheFaultHandlerRunsTheWholeRestore) {
  test::FakeShell shell;
  board::SetScreenSaverRunning(board::kTrue);
  board::ShowDesktopIcons(board::kFalse);
  board::ShowTaskbar(board::kFalse);
  EXPECT_EQ(board::RestoreDesktopOnFault(nullptr), EXCEPTION_CONTINUE_SEARCH);  // the system still ends it
  EXPECT_FALSE(test::ScreenSaverRunning());
  EXPECT_TRUE(shell.DesktopVisible());
  EXPECT_TRUE(shell.TaskbarVisible());
}

std::wstring StoredPlacement(const wchar_t* name) {
  wchar_t buffer[64] = {};
  DWORD size = sizeof buffer;
  if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Zolvane\\Settings", name, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
      ERROR_SUCCESS)
    return L"<none>";
  return buffer;
}

TEST(Program, OpensAtItsDesignedPlaceWhateverIsStoredAndExitEndsItWithCodeZero) {
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Zolvane");
  const wchar_t* keys[] = {L"MainLeft", L"MainTop", L"MainWidth", L"MainHeight"};
  for (const wchar_t* key : keys) forms::SaveSetting(L"Zolvane", L"Settings", key, L"4500");
  test::FakeShell shell;
  Program program;
  ASSERT_TRUE(program.Started()) << "zolvane.exe not found beside the tests folder";
  ASSERT_TRUE(PumpUntil([&] { return program.Window() != nullptr; }, 15000)) << "the board never showed";

  const HWND window = program.Window();
  const forms::FormDef& def = board::MainFormDef();
  RECT designed{def.clientLeft / 15, def.clientTop / 15, (def.clientLeft + def.clientWidth) / 15,
                (def.clientTop + def.clientHeight) / 15};
  AdjustWindowRectEx(&designed, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
  RECT frame{};
  GetWindowRect(window, &frame);
  EXPECT_EQ(frame.left, designed.left);
  EXPECT_EQ(frame.top, designed.top);
  EXPECT_EQ(frame.right, designed.right);
  EXPECT_EQ(frame.bottom, designed.bottom);

  // "EXIT": Command56 at 8400, 0, 1215 x 375 twips.
  const LPARAM at = MAKELPARAM((8400 + 1215 / 2) / 15, (375 / 2) / 15);
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(window, WM_LBUTTONUP, 0, at);
  ASSERT_TRUE(PumpUntil([&] { return program.Ended(); }, 15000)) << "EXIT did not end the program";
  DWORD code = 1;
  GetExitCodeProcess(program.Process(), &code);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(StoredPlacement(L"MainLeft"), std::to_wstring(frame.left * 15));
  EXPECT_EQ(StoredPlacement(L"MainTop"), std::to_wstring(frame.top * 15));
  EXPECT_EQ(StoredPlacement(L"MainWidth"), std::to_wstring((frame.right - frame.left) * 15));
  EXPECT_EQ(StoredPlacement(L"MainHeight"), std::to_wstring((frame.bottom - frame.top) * 15));
  EXPECT_TRUE(shell.DesktopVisible());
  EXPECT_TRUE(shell.TaskbarVisible());
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Zolvane");
}

// A stand-in taskbar that says on stderr when it is shown: what a process did just before it ended
// is read from outside.
LRESULT CALLBACK AnnouncingTaskbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SHOWWINDOW && wParam) {
    std::fputs("the taskbar was shown\n", stderr);
    std::fflush(stderr);
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

[[noreturn]] void LockDownAndThrowThroughNoexcept() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = AnnouncingTaskbarProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "Shell_TrayWnd";
  RegisterClassA(&wc);
  // Hidden from the start, as the lock-down leaves it: only the restore shows it.
  CreateWindowExA(WS_EX_TOOLWINDOW, "Shell_TrayWnd", "", WS_POPUP, 0, 0, 4, 4, nullptr, nullptr, wc.hInstance,
                  nullptr);
  board::ShowTaskbar(board::kFalse);
  std::set_terminate(board::RestoreDesktopOnTerminate);  // as the program's entry point does
  // An exception that nothing catches: the end comes through std::terminate and abort, which
  // skip the fault handler.
  void (*volatile fail)() = [] { throw std::runtime_error("nobody catches this"); };
  [fail]() noexcept { fail(); }();
  std::abort();
}

TEST(ProgramDeathTest, AnExceptionNothingCatchesEndsTheProgramWithTheDeskRestored) {
  EXPECT_DEATH(LockDownAndThrowThroughNoexcept(), "the taskbar was shown");
}

}  // namespace
