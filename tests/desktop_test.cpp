// The desktop lock-down routines against real windows and the real system parameter.
#include <gtest/gtest.h>

#include <chrono>

#include "board/Module1.h"
#include "forms/form.h"
#include "test_support.h"

namespace {

using board::kFalse;
using board::kTrue;

TEST(ShowTaskbar, HidesAndShowsTheEmptyTitledTaskbarEvenWhenAlreadySo) {
  test::FakeShell shell;
  board::ShowTaskbar(kFalse);
  EXPECT_FALSE(shell.TaskbarVisible());
  board::ShowTaskbar(kFalse);
  EXPECT_FALSE(shell.TaskbarVisible());
  board::ShowTaskbar(kTrue);
  EXPECT_TRUE(shell.TaskbarVisible());
  board::ShowTaskbar(kTrue);
  EXPECT_TRUE(shell.TaskbarVisible());
  board::ShowTaskbar(1);  // any nonzero flag counts as true
  EXPECT_TRUE(shell.TaskbarVisible());
  EXPECT_TRUE(shell.DesktopVisible());  // the taskbar routine leaves the desktop alone
}

TEST(ShowTaskbar, ATitledTrayWindowIsNotTheTaskbar) {
  test::FakeShell shell(false, true);
  // Newer than the taskbar, so a search that ignored the title would find it first.
  HWND titled = test::CreateTopLevel("Shell_TrayWnd", "Not the taskbar");
  board::ShowTaskbar(kFalse);
  EXPECT_TRUE(IsWindowVisible(titled));
  EXPECT_FALSE(shell.TaskbarVisible());
  board::ShowTaskbar(kTrue);
  EXPECT_TRUE(shell.TaskbarVisible());
  DestroyWindow(titled);
}

TEST(ShowDesktopIcons, FindsProgmanWhateverItsTitle) {
  test::FakeShell shell;
  board::ShowDesktopIcons(kFalse);
  EXPECT_FALSE(shell.DesktopVisible());
  EXPECT_TRUE(shell.TaskbarVisible());
  board::ShowDesktopIcons(kTrue);
  EXPECT_TRUE(shell.DesktopVisible());

  HWND other = test::CreateTopLevel("Progman", "");
  board::ShowDesktopIcons(kFalse);  // the first in the window order: the newest
  EXPECT_FALSE(IsWindowVisible(other));
  board::ShowDesktopIcons(kTrue);
  DestroyWindow(other);
}

TEST(ShowDesktopIcons, WithNoDesktopWindowChangesNothing) {
  // Wine has no "Progman" of its own; with none of ours either there is nothing to change.
  test::FakeShell shell(false, true);
  ASSERT_EQ(FindWindowExA(nullptr, nullptr, "Progman", nullptr), nullptr);
  // Neither a window titled like the desktop nor the system's own desktop is taken for it.
  HWND lookalike = test::CreateTopLevel("ProgmanLike", "Program Manager");
  board::ShowDesktopIcons(kFalse);
  EXPECT_TRUE(IsWindowVisible(lookalike));
  EXPECT_TRUE(IsWindowVisible(GetDesktopWindow()));
  EXPECT_TRUE(shell.TaskbarVisible());
  ShowWindow(lookalike, SW_HIDE);
  board::ShowDesktopIcons(kTrue);
  EXPECT_FALSE(IsWindowVisible(lookalike));
  DestroyWindow(lookalike);
}

TEST(SetScreenSaverRunning, SetsAndClearsTheSystemParameter) {
  board::SetScreenSaverRunning(kTrue);
  EXPECT_TRUE(test::ScreenSaverRunning());
  board::SetScreenSaverRunning(kTrue);
  EXPECT_TRUE(test::ScreenSaverRunning());
  board::SetScreenSaverRunning(kFalse);
  EXPECT_FALSE(test::ScreenSaverRunning());
  board::SetScreenSaverRunning(kFalse);
  EXPECT_FALSE(test::ScreenSaverRunning());
  const board::Flag other = 1;
  board::SetScreenSaverRunning(other);
  EXPECT_TRUE(test::ScreenSaverRunning());
  board::SetScreenSaverRunning(kFalse);
}

TEST(PlayWave, ReturnsAtOnceForAMissingFile) {
  test::TempFolder empty;
  const auto start = std::chrono::steady_clock::now();
  board::PlayWave("open.wav");
  board::PlayWave("no such sound.wav");
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, std::chrono::milliseconds(500));
}

class ExplodeFormTest : public testing::Test {
 protected:
  forms::FormDef def_ = [] {
    forms::FormDef d;
    d.caption = L"explode";
    d.clientLeft = 1500, d.clientTop = 1500, d.clientWidth = 3000, d.clientHeight = 1500;
    d.backColor = 0x00FF8080;
    return d;
  }();
};

TEST_F(ExplodeFormTest, AnyStepCountEndsWithTheDesktopHidden) {
  forms::Form form(def_);
  form.Show();
  for (std::int16_t steps : {std::int16_t{0}, std::int16_t{-3}, std::int16_t{1}, std::int16_t{4}}) {
    test::FakeShell shell;
    board::ExplodeForm(form, steps);
    EXPECT_FALSE(shell.DesktopVisible()) << steps;
    EXPECT_TRUE(shell.TaskbarVisible()) << steps;
  }
  form.Unload();
}

}  // namespace
