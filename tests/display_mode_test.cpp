// The 53 slots and display mode: the graphic read, the board hidden, the desktop locked down,
// and the way back, with good and bad graphics.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "board/Module1.h"
#include "board/frmMain.h"
#include "board/slot_table.h"
#include "forms/app.h"
#include "forms/picture.h"
#include "board_fixture.h"
#include "test_support.h"

namespace {

// The folder holding the program's own slot graphics, copied next to the tests by the build.
std::wstring GraphicsFolder() {
  wchar_t exe[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring path = exe;
  return path.substr(0, path.find_last_of(L"\\/")) + L"\\slots";
}

std::string Graphic(const std::wstring& file) { return test::ReadFileBytes(GraphicsFolder() + L"\\" + file); }

// The pixels of a picture, for telling which file an image holds.
std::string Pixels(const forms::Picture& picture) {
  DIBSECTION section{};
  if (GetObjectW(picture.Handle(), sizeof section, &section) != sizeof section || !section.dsBm.bmBits) return {};
  return std::string(static_cast<const char*>(section.dsBm.bmBits),
                     static_cast<std::size_t>(section.dsBm.bmWidthBytes) * section.dsBm.bmHeight);
}

class DisplayMode : public test::BoardTest {
 protected:
  void ClickButton(const wchar_t* name) { test::ClickControl(form_, name); }
  void ClickImage(int x = 300, int y = 150) {  // clear of every slot: no double-click with one
    SendMessageW(form_.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(form_.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  bool Visible(const wchar_t* name) { return form_.Ctl(name).Visible(); }

  // Display mode as a person sees it, and the desktop locked down.
  void ExpectDisplayMode(const std::string& where) {
    for (int n = 1; n <= 57; ++n)
      EXPECT_FALSE(Visible((L"Command" + std::to_wstring(n)).c_str())) << where << " Command" << n;
    EXPECT_TRUE(Visible(L"Command60")) << where;
    EXPECT_TRUE(IsWindowVisible(form_.Ctl(L"Text1").Hwnd())) << where;
    EXPECT_TRUE(Visible(L"Image1")) << where;
    EXPECT_TRUE(Visible(L"Label6")) << where;
    EXPECT_FALSE(Visible(L"Label3")) << where;
    EXPECT_FALSE(Visible(L"Label7")) << where;
    EXPECT_TRUE(test::ScreenSaverRunning()) << where;
    EXPECT_FALSE(shell_.DesktopVisible()) << where;
    EXPECT_FALSE(shell_.TaskbarVisible()) << where;
  }
  void ExpectBoardMode(const std::string& where) {
    for (int n = 1; n <= 57; ++n)
      EXPECT_TRUE(Visible((L"Command" + std::to_wstring(n)).c_str())) << where << " Command" << n;
    EXPECT_FALSE(Visible(L"Image1")) << where;
    EXPECT_FALSE(Visible(L"Label6")) << where;
    EXPECT_TRUE(Visible(L"Label3")) << where;
    EXPECT_TRUE(Visible(L"Label7")) << where;
    EXPECT_EQ(form_.Ctl(L"Text1").Text(), L"Note:  ") << where;
    EXPECT_FALSE(test::ScreenSaverRunning()) << where;
    EXPECT_TRUE(shell_.DesktopVisible()) << where;
    EXPECT_TRUE(shell_.TaskbarVisible()) << where;
  }

  test::FakeShell shell_;
};

TEST_F(DisplayMode, EverySlotShowsItsOwnGraphicAndTheClickOnItComesBack) {
  test::TempFolder folder;
  for (const board::Slot& slot : board::kSlots) folder.Write(slot.file, Graphic(slot.file));
  for (const board::Slot& slot : board::kSlots) {
    const std::string name(slot.file, slot.file + wcslen(slot.file));
    ClickButton(slot.control);
    ExpectDisplayMode(name);
    const auto& picture = form_.Ctl(L"Image1").Picture();
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_EQ(Pixels(*picture), Pixels(*forms::LoadPicture(slot.file, {641, 481}))) << name;
    ClickImage();
    ExpectBoardMode(name);
    EXPECT_EQ(form_.Ctl(L"Image1").Picture(), picture) << name;  // the picture stays in the hidden image
  }
}

TEST_F(DisplayMode, ARealMouseClickOnASlotAndOnTheGraphic) {
  test::TempFolder folder;
  folder.Write(L"715.jpg", Graphic(L"715.jpg"));
  // Real input through the window system: press and release over the "7:15" button.
  const RECT r = form_.Ctl(L"Command5").PixelRect();
  POINT point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(form_.Hwnd(), &point);
  SetForegroundWindow(form_.Hwnd());
  SetCursorPos(point.x, point.y);
  INPUT clicks[2] = {};
  clicks[0].type = clicks[1].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, clicks, sizeof(INPUT));
  test::Pump(300);
  ExpectDisplayMode("after the mouse click");
  test::WaitPastDoubleClick();  // a click of its own, not the second of a double-click
  SendInput(2, clicks, sizeof(INPUT));  // the same place, now on the graphic
  test::Pump(300);
  ExpectBoardMode("after the click on the graphic");
}

TEST_F(DisplayMode, TheNoteStaysOverTheGraphicAndEditableAndHelpStaysAbove) {
  test::TempFolder folder;
  folder.Write(L"Lunch.jpg", Graphic(L"Lunch.jpg"));
  form_.Ctl(L"Text1").SetText(L"Note:  back by two");
  ClickButton(L"Command1");
  EXPECT_EQ(form_.Ctl(L"Text1").Text(), L"Note:  back by two");
  EXPECT_TRUE(IsWindowEnabled(form_.Ctl(L"Text1").Hwnd()));
  form_.Ctl(L"Text1").SetText(L"Note:  back by three");
  // The note and "HELP!" lie above the image: a point on them is theirs, and they show over it.
  for (const wchar_t* name : {L"Text1", L"Command60"}) {
    const RECT r = form_.Ctl(name).PixelRect();
    EXPECT_EQ(form_.ControlAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}), &form_.Ctl(name));
  }
  EXPECT_EQ(test::ClientPixel(form_.Hwnd(), 40, 465), 0x0080FFFFu);  // "HELP!"'s face
  EXPECT_EQ(test::ClientPixel(form_.Hwnd(), 208, 1), 0x00000000u);   // the return hint's black band
  EXPECT_EQ(test::ClientPixel(form_.Hwnd(), 300, 440), 0x00FFFFC0u);  // the note's pale cyan
  // A click on the return hint is no click on the graphic.
  ClickImage(300, 8);
  ExpectDisplayMode("after a click on the hint");
  ClickImage();
  EXPECT_EQ(form_.Ctl(L"Text1").Text(), L"Note:  ");
}

TEST_F(DisplayMode, TheSameSlotTwiceReadsTheFileAnew) {
  test::TempFolder folder;
  folder.Write(L"715.jpg", Graphic(L"715.jpg"));
  ClickButton(L"Command5");
  const std::string first = Pixels(*form_.Ctl(L"Image1").Picture());
  ClickImage();
  folder.Write(L"715.jpg", Graphic(L"Client.jpg"));
  ClickButton(L"Command5");
  const std::string second = Pixels(*form_.Ctl(L"Image1").Picture());
  EXPECT_NE(first, second);
  EXPECT_EQ(second, Pixels(*forms::LoadPicture(L"715.jpg", {641, 481})));
  ClickImage();
}

TEST_F(DisplayMode, TheEmptyImageOfTheStartStateRunsTheWholeReturn) {
  form_.Ctl(L"Text1").SetText(L"Note:  typed before");
  board::SetScreenSaverRunning(board::kTrue);  // set before the program: cleared by the first return
  ShowWindow(shell_.Taskbar(), SW_HIDE);
  ClickImage(20, 300);  // the background, which the empty image covers
  ExpectBoardMode("after the click on the empty image");
  // From now on the image is hidden in board mode: a click on the background does nothing.
  form_.Ctl(L"Text1").SetText(L"Note:  kept");
  ClickImage(20, 300);
  EXPECT_EQ(form_.Ctl(L"Text1").Text(), L"Note:  kept");
}

TEST_F(DisplayMode, BadGraphicsLeaveDisplayModeWithAMessageAndTheWayBack) {
  const std::string jpeg = Graphic(L"715.jpg");
  std::string huge = jpeg;
  const auto sof = huge.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  huge[sof + 5] = static_cast<char>(0xEA), huge[sof + 6] = 0x60;
  huge[sof + 7] = static_cast<char>(0xEA), huge[sof + 8] = 0x60;
  struct Case { const char* what; std::string bytes; bool present; };
  const Case cases[] = {{"missing", "", false},
                        {"empty", "", true},
                        {"truncated", jpeg.substr(0, jpeg.size() / 3), true},
                        {"not a JPEG", "GIF89a but not really a picture", true},
                        {"huge", huge, true}};
  for (const Case& c : cases) {
    test::TempFolder folder;
    if (c.present) folder.Write(L"715.jpg", c.bytes);
    test::MessageBoxCloser closer;
    const auto start = std::chrono::steady_clock::now();
    ClickButton(L"Command5");
    closer.Wait();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << c.what;
    ExpectDisplayMode(c.what);
    if (closer.Closed()) {
      EXPECT_EQ(closer.Caption(), "Zolvane") << c.what;
      EXPECT_NE(closer.Text().find("715.jpg"), std::string::npos) << c.what << ": " << closer.Text();
      EXPECT_NE(closer.Text().find("\n\nClick on the graphic to return to the menu"), std::string::npos) << c.what;
      EXPECT_EQ(form_.Ctl(L"Image1").Text(), L"7:15") << c.what;
    } else {
      // A truncated JPEG may still decode in part: then it shows what it has.
      EXPECT_STREQ(c.what, "truncated");
      EXPECT_NE(form_.Ctl(L"Image1").Picture(), nullptr);
    }
    // The window still answers, and the click on the image brings everything back.
    DWORD_PTR result = 0;
    EXPECT_TRUE(SendMessageTimeoutW(form_.Hwnd(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result)) << c.what;
    ClickImage();
    ExpectBoardMode(c.what);
  }
}

TEST_F(DisplayMode, ABadGraphicAfterAGoodOneShowsNoStaleTime) {
  test::TempFolder folder;
  folder.Write(L"815.jpg", Graphic(L"815.jpg"));
  ClickButton(L"Command11");
  ClickImage();
  test::MessageBoxCloser closer;
  ClickButton(L"Command12");  // no 830.jpg here
  closer.Wait();
  EXPECT_TRUE(closer.Closed());
  EXPECT_EQ(form_.Ctl(L"Image1").Picture(), nullptr);
  ClickImage();
}

TEST_F(DisplayMode, ClosedByTheSystemInDisplayModeTheDesktopIsRestored) {
  test::TempFolder folder;
  folder.Write(L"Client.jpg", Graphic(L"Client.jpg"));
  ClickButton(L"Command55");
  ExpectDisplayMode("before the close");
  SendMessageW(form_.Hwnd(), WM_CLOSE, 0, 0);  // Alt+F4, the task list
  EXPECT_FALSE(form_.Loaded());
  EXPECT_FALSE(test::ScreenSaverRunning());
  EXPECT_TRUE(shell_.DesktopVisible());
  EXPECT_TRUE(shell_.TaskbarVisible());
}

TEST_F(DisplayMode, DisplayCyclesLeaveNoGdiObjectBehindAnywhereInTheProcess) {
  test::TempFolder folder;
  folder.Write(L"715.jpg", Graphic(L"715.jpg"));  // "7:30" has no graphic here
  auto cycle = [&](const wchar_t* slot) {
    std::optional<test::MessageBoxCloser> closer;
    if (wcscmp(slot, L"Command4") == 0) closer.emplace();
    ClickButton(slot);
    UpdateWindow(form_.Hwnd());
    ClickImage();
    UpdateWindow(form_.Hwnd());
  };
  // The first rounds create what lives for the whole run (glyph caches, the message box's class).
  for (int i = 0; i < 3; ++i) cycle(L"Command5"), cycle(L"Command4");
  // Counted in the process's own handle table, so an object that no owner of ours holds counts too.
  const long before = test::FreeGdiHandles();
  for (int i = 0; i < 100; ++i) cycle(L"Command5");
  for (int i = 0; i < 3; ++i) cycle(L"Command4");
  EXPECT_EQ(test::FreeGdiHandles(), before) << "GDI objects left behind by 103 display cycles";
}

TEST_F(DisplayMode, TheFocusNeverStaysOnAHiddenButton) {
  test::TempFolder folder;
  folder.Write(L"900.jpg", Graphic(L"900.jpg"));
  ClickButton(L"Command7");  // the click gives the button the focus, then hides it
  // It moves on as Tab would, past every button that the switch hides: to "HELP!".
  EXPECT_EQ(form_.FocusedControl(), &form_.Ctl(L"Command60"));
  // Space and Enter now reach "HELP!", never a hidden slot; whatever "HELP!" opens is closed.
  for (WPARAM key : {WPARAM{VK_SPACE}, WPARAM{VK_RETURN}}) {
    test::MessageBoxCloser closer(2000);
    test::PressKey(GetFocus(), key);
    ExpectDisplayMode(key == VK_SPACE ? "after space" : "after Enter");
    EXPECT_EQ(form_.FocusedControl(), &form_.Ctl(L"Command60"));
  }
  ClickImage();
}

}  // namespace
