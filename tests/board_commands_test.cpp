// The board's "HELP!" and "MINIMIZE": the help message in both modes, and the desktop given back.
#include <gtest/gtest.h>

#include <string>

#include "board/frmMain.h"
#include "board_fixture.h"
#include "test_support.h"

namespace {

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

class BoardCommands : public test::BoardTest {
 protected:
  bool Visible(const wchar_t* name) { return form_.Ctl(name).Visible(); }
  test::FakeShell shell_;
};

TEST_F(BoardCommands, HelpShowsTheHelpTextInBoardModeAndChangesNothing) {
  EXPECT_EQ(std::wstring(board::kHelpText).size(), 324u);
  form_.Ctl(L"Text1").SetText(L"Note:  in a meeting");
  test::MessageBoxCloser closer;
  test::ClickControl(form_, L"Command60");
  ASSERT_TRUE(closer.Wait());
  EXPECT_EQ(closer.Caption(), "Zolvane");
  EXPECT_EQ(closer.Text(), Narrow(board::kHelpText));
  EXPECT_FALSE(closer.HadIcon());
  EXPECT_EQ(form_.Ctl(L"Text1").Text(), L"Note:  in a meeting");
  EXPECT_EQ(form_.WindowState(), 0);
  EXPECT_TRUE(Visible(L"Command57"));
  EXPECT_FALSE(test::ScreenSaverRunning());
  EXPECT_TRUE(shell_.TaskbarVisible());
}

TEST_F(BoardCommands, HelpInDisplayModeLeavesTheGraphicTheNoteAndTheLockDown) {
  test::TempFolder folder;
  folder.Write(L"Lunch.jpg", test::SampleJpeg());
  form_.Ctl(L"Text1").SetText(L"Note:  back at two");
  test::ClickControl(form_, L"Command1");  // "Lunch"
  const auto picture = form_.Ctl(L"Image1").Picture();
  ASSERT_NE(picture, nullptr);
  test::MessageBoxCloser closer;
  test::ClickControl(form_, L"Command60");
  ASSERT_TRUE(closer.Wait());
  EXPECT_EQ(closer.Text(), Narrow(board::kHelpText));
  EXPECT_EQ(form_.Ctl(L"Image1").Picture(), picture);
  EXPECT_TRUE(Visible(L"Image1"));
  EXPECT_TRUE(Visible(L"Label6"));
  EXPECT_FALSE(Visible(L"Command1"));
  EXPECT_EQ(form_.Ctl(L"Text1").Text(), L"Note:  back at two");
  EXPECT_TRUE(test::ScreenSaverRunning());
  EXPECT_FALSE(shell_.DesktopVisible());
  EXPECT_FALSE(shell_.TaskbarVisible());
  // The click on the graphic still returns.
  SendMessageW(form_.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 200));
  SendMessageW(form_.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(300, 200));
  EXPECT_TRUE(Visible(L"Command1"));
  EXPECT_FALSE(test::ScreenSaverRunning());
  EXPECT_TRUE(shell_.TaskbarVisible());
}

TEST_F(BoardCommands, MinimizeMinimisesTheBoardAndShowsWhatAnythingHadHidden) {
  form_.Ctl(L"Text1").SetText(L"Note:  gone fishing");
  ShowWindow(shell_.Desktop(), SW_HIDE);
  ShowWindow(shell_.Taskbar(), SW_HIDE);
  BOOL unused = FALSE;
  SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, TRUE, &unused, 0);
  test::ClickControl(form_, L"Command57");
  EXPECT_EQ(form_.WindowState(), 1);
  EXPECT_FALSE(test::ScreenSaverRunning());
  EXPECT_TRUE(shell_.DesktopVisible());
  EXPECT_TRUE(shell_.TaskbarVisible());
  // Restored by the user: board mode as before, the note unchanged.
  form_.SetWindowState(0);
  EXPECT_EQ(form_.WindowState(), 0);
  EXPECT_TRUE(Visible(L"Command57"));
  EXPECT_FALSE(Visible(L"Label6"));
  EXPECT_EQ(form_.Ctl(L"Text1").Text(), L"Note:  gone fishing");
  // And again with nothing locked down: everything stays given back.
  test::ClickControl(form_, L"Command57");
  EXPECT_FALSE(test::ScreenSaverRunning());
  EXPECT_TRUE(shell_.DesktopVisible());
  EXPECT_TRUE(shell_.TaskbarVisible());
}

}  // namespace
