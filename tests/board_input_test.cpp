// The board as people really use it, through real mouse and keyboard input: double and triple
// clicks, the keyboard after the way back, a space bar held across Tab, a click routine that
// fails, a graphic that cannot be shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "board/Module1.h"
#include "board/frmMain.h"
#include "forms/app.h"
#include "test_support.h"

namespace {

std::wstring GraphicsFolder() {
  wchar_t exe[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring path = exe;
  return path.substr(0, path.find_last_of(L"\\/")) + L"\\slots";
}

// How many pixels of a client rectangle show the colour (0x00BBGGRR).
int CountPixels(HWND hwnd, const RECT& r, COLORREF color) {
  UpdateWindow(hwnd);
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC window = GetDC(hwnd);
  HDC memory = CreateCompatibleDC(window);
  HBITMAP bitmap = CreateCompatibleBitmap(window, w, h);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, window, r.left, r.top, SRCCOPY);
  SelectObject(memory, old);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(h), pixels.data(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(hwnd, window);
  const std::uint32_t bgr = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
  int count = 0;
  for (std::uint32_t p : pixels) count += (p & 0x00FFFFFF) == bgr;
  return count;
}

// A board whose "7:15" runs the "8:00" slot's routine (display mode, desk locked, graphic read)
// and then fails as a failed allocation would.
class BoardWithAFailingSlot : public board::frmMain {
 public:
  BoardWithAFailingSlot() {
    Bind(L"Command5", [this] {
      Ctl(L"Command6").Click();
      throw std::bad_alloc();
    });
  }
};

template <typename Board>
class RealInput : public testing::Test {
 protected:
  void SetUp() override {
    for (const wchar_t* file : {L"1130.jpg", L"715.jpg", L"800.jpg", L"Client.jpg"})
      folder_.Write(file, test::ReadFileBytes(GraphicsFolder() + L"\\" + file));
    form_.Show();
    test::Pump(50);
  }
  void TearDown() override {
    if (form_.Loaded()) form_.Unload();
    test::Pump();
  }

  POINT Centre(const wchar_t* name) {
    const RECT r = form_.Ctl(name).PixelRect();
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void Clicks(POINT at, int count) {
    test::MouseClicks(form_.Hwnd(), at, count);
    test::Pump(150);
  }
  void Key(WORD key) {
    test::KeyInput(key, true);
    test::KeyInput(key, false);
    test::Pump(100);
  }
  bool DisplayMode() {
    return form_.Ctl(L"Image1").Visible() && form_.Ctl(L"Label6").Visible() && !form_.Ctl(L"Command1").Visible();
  }
  bool DeskLocked() { return test::ScreenSaverRunning() && !shell_.DesktopVisible() && !shell_.TaskbarVisible(); }
  bool DeskRestored() { return !test::ScreenSaverRunning() && shell_.DesktopVisible() && shell_.TaskbarVisible(); }
  std::wstring Note() { return form_.Ctl(L"Text1").Text(); }

  test::FakeShell shell_;
  test::TempFolder folder_;
  Board form_;
};

using Board = RealInput<board::frmMain>;

TEST_F(Board, DoubleAndTripleClicksOnASlotKeepTheSignAndTheNote) {
  for (int count : {2, 3}) {
    form_.Ctl(L"Text1").SetText(L"Note:  back soon");
    Clicks(Centre(L"Command25"), count);  // "11:30"
    EXPECT_TRUE(DisplayMode()) << count;
    EXPECT_TRUE(DeskLocked()) << count;
    EXPECT_NE(form_.Ctl(L"Image1").Picture(), nullptr) << count;
    EXPECT_EQ(Note(), L"Note:  back soon") << count;
    // A deliberate click later, at the same place, is the click on the graphic.
    test::WaitPastDoubleClick();
    Clicks(Centre(L"Command25"), 1);
    EXPECT_FALSE(DisplayMode()) << count;
    EXPECT_TRUE(DeskRestored()) << count;
    test::WaitPastDoubleClick();
  }
}

TEST_F(Board, ADoubleClickOnTheGraphicReturnsOnceAndLocksNothing) {
  Clicks(Centre(L"Command55"), 1);  // "Client"
  ASSERT_TRUE(DisplayMode());
  const forms::PicturePtr client = form_.Ctl(L"Image1").Picture();
  test::WaitPastDoubleClick();
  // On the graphic, where "7:15" lies on the board beneath it.
  Clicks(Centre(L"Command5"), 2);
  EXPECT_FALSE(DisplayMode());
  EXPECT_TRUE(DeskRestored());
  EXPECT_EQ(form_.Ctl(L"Image1").Picture(), client);  // "7:15" never ran
  // "7:15" itself still works for a click of its own.
  test::WaitPastDoubleClick();
  Clicks(Centre(L"Command5"), 1);
  EXPECT_TRUE(DisplayMode());
  EXPECT_TRUE(DeskLocked());
  test::WaitPastDoubleClick();
  Clicks(Centre(L"Command5"), 1);
}

TEST_F(Board, AfterTheWayBackTheKeyboardWorksWithoutAClick) {
  Clicks(Centre(L"Command5"), 1);
  ASSERT_TRUE(DisplayMode());
  forms::Control* focus = form_.FocusedControl();
  ASSERT_NE(focus, nullptr);
  test::WaitPastDoubleClick();
  Clicks(POINT{300, 150}, 1);  // on the graphic
  ASSERT_FALSE(DisplayMode());
  ASSERT_TRUE(DeskRestored());
  EXPECT_EQ(GetActiveWindow(), form_.Hwnd());
  EXPECT_EQ(form_.FocusedControl(), focus);  // where it was
  // The board lies above the stand-in desktop window that the restore showed.
  bool boardFirst = false;
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == form_.Hwnd()) boardFirst = true;
    if (w == shell_.Desktop()) break;
  }
  EXPECT_TRUE(boardFirst);
  // Tab moves on at once: "HELP!" is the last stop, the logo the first.
  Key(VK_TAB);
  EXPECT_EQ(form_.FocusedControl(), &form_.Ctl(L"Command13"));
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), form_.Ctl(L"Text1").Hwnd());
}

// The real taskbar lives in the shell's process, which may act on its SW_SHOW after the way back
// has returned: this one takes the activation only once its own queue comes to it.
LRESULT CALLBACK LateTaskbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  constexpr UINT kTakeActivation = WM_APP + 7;
  if (message == WM_SHOWWINDOW && wParam) PostMessageA(hwnd, kTakeActivation, 0, 0);
  if (message == kTakeActivation) SetForegroundWindow(hwnd);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(Board, AfterTheWayBackATaskbarThatTakesTheActivationLateGivesItBack) {
  SetWindowLongPtrA(shell_.Taskbar(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LateTaskbarProc));
  Clicks(Centre(L"Command5"), 1);
  ASSERT_TRUE(DisplayMode());
  forms::Control* focus = form_.FocusedControl();
  ASSERT_NE(focus, nullptr);
  test::WaitPastDoubleClick();
  Clicks(POINT{300, 150}, 1);  // on the graphic
  ASSERT_FALSE(DisplayMode());
  ASSERT_TRUE(DeskRestored());
  test::Pump(200);
  EXPECT_EQ(GetForegroundWindow(), form_.Hwnd());
  EXPECT_EQ(form_.FocusedControl(), focus);
  Key(VK_TAB);
  EXPECT_EQ(form_.FocusedControl(), &form_.Ctl(L"Command13"));
}

TEST_F(Board, ASpaceBarHeldAcrossTabClicksNothing) {
  form_.SetFocusTo(form_.Ctl(L"Command5"));  // "7:15"; Tab goes on to "8:00"
  test::KeyInput(VK_SPACE, true);
  Key(VK_TAB);
  test::KeyInput(VK_SPACE, false);
  test::Pump(100);
  EXPECT_FALSE(DisplayMode());
  EXPECT_TRUE(DeskRestored());
  EXPECT_EQ(form_.FocusedControl(), &form_.Ctl(L"Command6"));
  // The space bar pressed and released where the focus now is clicks that button.
  Key(VK_SPACE);
  EXPECT_TRUE(DisplayMode());
  test::WaitPastDoubleClick();
  Clicks(POINT{300, 150}, 1);
}

TEST_F(Board, AMissingGraphicShowsItsSlotsCaptionLarge) {
  struct Case { const wchar_t* button; const wchar_t* sign; };
  for (const Case c : {Case{L"Command1", L"Lunch"}, Case{L"Command7", L"9:00"}}) {  // no Lunch.jpg, no 900.jpg
    form_.Ctl(L"Text1").SetText(L"Note:  at the bank");
    test::MessageBoxCloser closer;
    Clicks(Centre(c.button), 1);
    closer.Wait();
    EXPECT_TRUE(closer.Closed());
    const std::string last = "Click on the graphic to return to the menu";
    EXPECT_EQ(closer.Text().substr(closer.Text().size() - std::min(closer.Text().size(), last.size())), last);
    ASSERT_TRUE(DisplayMode());
    EXPECT_TRUE(DeskLocked());
    EXPECT_EQ(form_.Ctl(L"Image1").Picture(), nullptr);
    EXPECT_EQ(form_.Ctl(L"Image1").Text(), c.sign);
    // On screen: a white sign with the caption in dark letters across its middle, the board's
    // artwork gone from beneath it, the note and the hint over it as usual.
    EXPECT_GT(CountPixels(form_.Hwnd(), RECT{100, 190, 540, 290}, 0x00800000u), 2000);
    EXPECT_EQ(test::ClientPixel(form_.Hwnd(), 150, 140), 0x00FFFFFFu);  // the board's background there
    EXPECT_EQ(test::ClientPixel(form_.Hwnd(), 300, 440), 0x00FFFFC0u);  // the note
    EXPECT_EQ(test::ClientPixel(form_.Hwnd(), 208, 1), 0x00000000u);    // the hint's band
    EXPECT_EQ(Note(), L"Note:  at the bank");
    test::WaitPastDoubleClick();
    Clicks(POINT{300, 150}, 1);
    EXPECT_FALSE(DisplayMode());
    EXPECT_TRUE(DeskRestored());
    test::WaitPastDoubleClick();
  }
  // A slot that has its graphic shows it, not a caption left from before.
  Clicks(Centre(L"Command5"), 1);
  EXPECT_NE(form_.Ctl(L"Image1").Picture(), nullptr);
  EXPECT_NE(test::ClientPixel(form_.Hwnd(), 150, 140), 0x00FFFFFFu);
}

using FailingBoard = RealInput<BoardWithAFailingSlot>;

TEST_F(FailingBoard, AClickRoutineThatThrowsWhenRunByEnterLeavesTheDeskRestored) {
  form_.SetFocusTo(form_.Ctl(L"Command5"));
  test::MessageBoxCloser closer;
  Key(VK_RETURN);
  closer.Wait();
  EXPECT_TRUE(closer.Closed());
  EXPECT_EQ(closer.Text().rfind("Something went wrong", 0), 0u) << closer.Text();
  EXPECT_TRUE(DeskRestored());
  EXPECT_FALSE(DisplayMode());
  // The program lives on: the board answers the next click as usual.
  ASSERT_TRUE(form_.Loaded());
  test::WaitPastDoubleClick();
  Clicks(Centre(L"Command6"), 1);
  EXPECT_TRUE(DisplayMode());
  EXPECT_TRUE(DeskLocked());
  test::WaitPastDoubleClick();
  Clicks(POINT{300, 150}, 1);
  EXPECT_TRUE(DeskRestored());
}

}  // namespace
