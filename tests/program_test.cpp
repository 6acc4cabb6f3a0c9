// The real program as its own process: a fault while the desktop is locked down.
#include <gtest/gtest.h>

#include <cstdint>

#include "board/Module1.h"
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

}  // namespace
