// The main window as it is first shown: place, frame, controls, stacking, focus, artwork.
#include <gtest/gtest.h>

#include <string>

#include "assets/resource.h"
#include "board/Module1.h"
#include "board/frmMain.h"
#include "forms/definition.h"
#include "forms/app.h"
#include "forms/picture.h"
#include "board_fixture.h"
#include "test_support.h"

namespace {

class MainWindow : public test::BoardTest {
 protected:
  // Where a control lies on the client area: a child window's own rectangle, else the form's.
  RECT ChildRect(const wchar_t* name) {
    forms::Control& control = form_.Ctl(name);
    if (!control.Hwnd()) return control.PixelRect();
    RECT r;
    GetWindowRect(control.Hwnd(), &r);
    MapWindowPoints(nullptr, form_.Hwnd(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
};

TEST_F(MainWindow, ClientAreaPlaceSizeAndFixedFrameWithoutButtons) {
  RECT client;
  GetClientRect(form_.Hwnd(), &client);
  POINT origin{0, 0};
  ClientToScreen(form_.Hwnd(), &origin);
  EXPECT_EQ(origin.x, 93);
  EXPECT_EQ(origin.y, 61);
  EXPECT_EQ(client.right, 641);
  EXPECT_EQ(client.bottom, 480);
  const LONG style = GetWindowLongW(form_.Hwnd(), GWL_STYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_FALSE(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_EQ(form_.Caption(), L"Zolvane?");
  EXPECT_EQ(form_.WindowState(), 0);
  EXPECT_EQ(GetWindow(form_.Hwnd(), GW_OWNER), nullptr);  // a taskbar button of its own
}

TEST_F(MainWindow, WindowedControlsAtTheirPlacesWithTheirCaptions) {
  struct Case { const wchar_t* name; int left, top, width, height; const wchar_t* caption; };
  for (const Case c : {Case{L"Command13", 120, 120, 1935, 2535, L""},
                       Case{L"Command57", 7080, 0, 1215, 375, L"MINIMIZE"},
                       Case{L"Command56", 8400, 0, 1215, 375, L"EXIT"},
                       Case{L"Command54", 480, 5160, 2655, 375, L"Leave a note too!"},
                       Case{L"Text1", 600, 5640, 8535, 1095, L"Note:  "},
                       Case{L"Command60", 480, 6840, 1335, 255, L"HELP!"},
                       Case{L"Command7", 3960, 2880, 975, 375, L" 9:00"},
                       Case{L"Command6", 8280, 4680, 975, 375, L"8:00"},
                       Case{L"Command55", 7440, 960, 1335, 495, L"Client"}}) {
    const RECT r = ChildRect(c.name);
    EXPECT_EQ(r.left, c.left / 15) << c.name;
    EXPECT_EQ(r.top, c.top / 15) << c.name;
    EXPECT_EQ(r.right - r.left, c.width / 15) << c.name;
    EXPECT_EQ(r.bottom - r.top, c.height / 15) << c.name;
    EXPECT_EQ(form_.Ctl(c.name).Text(), c.caption) << c.name;
    EXPECT_TRUE(form_.Ctl(c.name).Visible()) << c.name;
  }
  EXPECT_EQ(ChildRect(L"Command56").right, 641);  // "EXIT" ends where the client area ends
  EXPECT_TRUE(GetWindowLongW(form_.Ctl(L"Text1").Hwnd(), GWL_STYLE) & ES_MULTILINE);
  EXPECT_TRUE(GetWindowLongW(form_.Ctl(L"Text1").Hwnd(), GWL_STYLE) & WS_VSCROLL);
  EXPECT_FALSE(GetWindowLongW(form_.Ctl(L"Text1").Hwnd(), GWL_STYLE) & WS_HSCROLL);
}

TEST_F(MainWindow, FacesAndTheNoteInTheirColours) {
  struct Case { const wchar_t* name; COLORREF color; };
  for (const Case c : {Case{L"Command57", 0x00FF8080}, Case{L"Command56", 0x000000FF}, Case{L"Command54", 0x00C0FFFF},
                       Case{L"Command60", 0x0080FFFF}, Case{L"Command11", 0x00C0C0FF}, Case{L"Command6", 0x00C0C0FF},
                       Case{L"Command55", 0x00FFFF80}, Case{L"Command9", 0x00FFFF80}, Case{L"Text1", 0x00FFFFC0}}) {
    const RECT r = ChildRect(c.name);
    // Just inside the edge, clear of the caption.
    EXPECT_EQ(test::ClientPixel(form_.Hwnd(), r.left + 3, r.top + 3), c.color) << std::string(c.name, c.name + wcslen(c.name));
  }
}

TEST_F(MainWindow, StartStateHidesOnlyTheReturnHintAndShowsTheEmptyImage) {
  int visibleDrawn = 0;
  for (const auto& control : form_.Controls()) {
    const bool shouldShow = control->Name() != L"Label6";
    EXPECT_EQ(control->Visible(), shouldShow) << std::string(control->Name().begin(), control->Name().end());
    if (!forms::IsWindowed(control->GetKind()) && control->Visible()) ++visibleDrawn;
  }
  EXPECT_EQ(visibleDrawn, 9);  // 6 labels, 2 rules, the image
  EXPECT_EQ(form_.Ctl(L"Image1").Picture(), nullptr);
  const RECT image = form_.Ctl(L"Image1").PixelRect();
  EXPECT_EQ(image.right, 641);
  EXPECT_EQ(image.bottom, 481);  // one pixel below the client area
  EXPECT_EQ(form_.Ctl(L"Label1").Text().substr(0, 12 + 19), L"Version 1.04                   ");
  EXPECT_EQ(form_.Ctl(L"Label1").Text().size(), 12u + 19u + 41u);
}

TEST_F(MainWindow, FocusStartsOnTheLogoAndTabFollowsTheTabIndexes) {
  EXPECT_EQ(form_.FocusedControl(), &form_.Ctl(L"Command13"));
  test::PressKey(GetFocus(), VK_TAB);
  EXPECT_EQ(form_.FocusedControl(), &form_.Ctl(L"Text1"));
  EXPECT_EQ(GetFocus(), form_.Ctl(L"Text1").Hwnd());
  // The caret at the end of "Note:  ", nothing selected: typing adds to the note.
  DWORD start = 0, end = 0;
  SendMessageW(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 7u);
  EXPECT_EQ(end, 7u);
  test::PressKey(GetFocus(), VK_TAB);
  EXPECT_EQ(form_.FocusedControl(), &form_.Ctl(L"Command1"));  // "Lunch", tab index 5
  for (int i = 0; i < 56; ++i) test::PressKey(GetFocus(), VK_TAB);
  EXPECT_EQ(form_.FocusedControl(), &form_.Ctl(L"Command60"));  // "HELP!", the last of 60 stops
}

TEST_F(MainWindow, LowerTimeRowCoversTheBottomPixelOfTheRowAbove) {
  // Row 1's "8:15" spans pixels 192..216; row 2 starts at 216, on top of it.
  const RECT upper = ChildRect(L"Command11");
  EXPECT_EQ(form_.ControlAt(POINT{upper.left + 5, upper.bottom - 1}), &form_.Ctl(L"Command20"));
  EXPECT_EQ(form_.ControlAt(POINT{upper.left + 5, upper.bottom - 2}), &form_.Ctl(L"Command11"));
  // Seen the same way: the bottom pixel row of "8:15" is painted by "10:15".
  const COLORREF shared = test::ClientPixel(form_.Hwnd(), upper.left + 30, upper.bottom - 1);
  const COLORREF topEdge = test::ClientPixel(form_.Hwnd(), upper.left + 30, upper.top);
  EXPECT_EQ(shared, topEdge);  // a raised top edge, not "8:15"'s dark bottom edge
}

TEST_F(MainWindow, BackgroundAtTheTopLeftAndABackColourStripOnTheRight) {
  auto background = forms::LoadBitmapResource(IDB_MAIN_BACKGROUND);
  EXPECT_EQ(background->Width(), 640);
  EXPECT_EQ(background->Height(), 480);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, background->Handle());
  // Points that no control covers: below the logo, left of the heading.
  for (POINT p : {POINT{4, 200}, POINT{150, 140}, POINT{620, 40}, POINT{639, 470}})
    EXPECT_EQ(test::ClientPixel(form_.Hwnd(), p.x, p.y), GetPixel(memory, p.x, p.y)) << p.x << "," << p.y;
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  for (int y : {40, 250, 470}) EXPECT_EQ(test::ClientPixel(form_.Hwnd(), 640, y), 0x00FF8080u) << y;
}

TEST(MainStart, OpensWithoutTheSoundFile) {
  test::TempFolder empty;  // no open.wav here
  const auto before = forms::app::Forms().size();
  board::Main();
  ASSERT_EQ(forms::app::Forms().size(), before + 1);
  forms::Form* main = forms::app::Forms().back();
  EXPECT_TRUE(IsWindowVisible(main->Hwnd()));
  EXPECT_FALSE(main->Ctl(L"Label6").Visible());
  main->Unload();
}

}  // namespace
