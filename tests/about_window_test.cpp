// The About window as the board's logo opens it: its frame, place, version and focus, Enter and
// Esc, the close box, the closing animation on a real window, and what runs nested in it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "about/frmAbout.h"
#include "assets/resource.h"
#include "forms/app.h"
#include "board_fixture.h"
#include "test_support.h"

namespace {

// Runs a routine from inside whatever event loop runs when it is due (the modal display's).
class Scheduled {
 public:
  Scheduled(int ms, std::function<void()> routine) {
    id_ = SetTimer(nullptr, 0, static_cast<UINT>(ms), &Scheduled::Fire);
    routines()[id_] = std::move(routine);
  }
  Scheduled(const Scheduled&) = delete;
  Scheduled& operator=(const Scheduled&) = delete;
  ~Scheduled() {
    KillTimer(nullptr, id_);
    routines().erase(id_);
  }

 private:
  static std::map<UINT_PTR, std::function<void()>>& routines() {
    static std::map<UINT_PTR, std::function<void()>> all;
    return all;
  }
  static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    const auto found = routines().find(id);
    if (found == routines().end()) return;
    const std::function<void()> routine = found->second;
    routine();
  }
  UINT_PTR id_ = 0;
};

about::frmAbout* LoadedAbout() {
  for (forms::Form* form : forms::app::Forms())
    if (std::wstring(form->Def().name) == L"frmAbout") return static_cast<about::frmAbout*>(form);
  return nullptr;
}

// What the window system is asked and does, seen from this thread: the About window's size
// requests (before any minimum is applied), its captions, and the board brought back.
class Recorder {
 public:
  Recorder() {
    current_ = this;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &Recorder::Hook, nullptr, GetCurrentThreadId());
  }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  ~Recorder() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }

  void Reset() {
    sizeRequests = boardRestores = 0;
    captions.clear();
    sizes.clear();
    actAt = -1;
    action = nullptr;
  }

  HWND board = nullptr;
  int sizeRequests = 0;      // two a step: the height, then the width
  int boardRestores = 0;
  std::vector<std::wstring> captions;
  std::vector<RECT> sizes;   // the About window's outer rectangle after each change it animates
  // Runs once, when the About window has been asked for this many sizes.
  int actAt = -1;
  std::function<void(HWND)> action;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && current_) current_->Seen(*reinterpret_cast<CWPSTRUCT*>(lParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  void Seen(const CWPSTRUCT& m) {
    if (m.hwnd == board) {
      if (m.message == WM_SIZE && m.wParam == SIZE_RESTORED) ++boardRestores;
      return;
    }
    const forms::Form* about = LoadedAbout();
    if (!about || m.hwnd != about->Hwnd()) return;
    if (m.message == WM_SETTEXT) captions.emplace_back(reinterpret_cast<const wchar_t*>(m.lParam));
    if (m.message == WM_WINDOWPOSCHANGING) {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(m.lParam);
      if ((pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) == SWP_NOMOVE && ++sizeRequests == actAt && action) action(m.hwnd);
    }
    if (m.message == WM_WINDOWPOSCHANGED && !captions.empty() && captions.back() == L"Thank You!") {
      RECT r;
      GetWindowRect(m.hwnd, &r);
      sizes.push_back(r);
    }
  }
  inline static Recorder* current_ = nullptr;
  HHOOK hook_ = nullptr;
};

POINT Center(forms::Form& form, const wchar_t* control) {
  const RECT r = form.Ctl(control).PixelRect();
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void PostClick(forms::Form& form, const wchar_t* control) {
  const POINT p = Center(form, control);
  PostMessageW(form.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  PostMessageW(form.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

class AboutWindow : public test::BoardTest {
 protected:
  // Clicks the logo; `during` runs inside the About window's display once it is up. Should the
  // window still be up after a while, it is unloaded so that the test ends.
  void OpenAbout(const std::function<void(about::frmAbout&)>& during) {
    recorder_.board = form_.Hwnd();
    Scheduled act(150, [&] {
      about::frmAbout* about = LoadedAbout();
      ASSERT_NE(about, nullptr) << "the About window is not up";
      during(*about);
    });
    Scheduled rescue(8000, [] {
      if (about::frmAbout* about = LoadedAbout()) {
        ADD_FAILURE() << "the About window was still up";
        about->Unload();
      }
    });
    test::ClickControl(form_, L"Command13");
  }
  // The board after the About window has gone: back to normal, usable, in board mode.
  void ExpectBoardBack(const std::string& where) {
    EXPECT_EQ(LoadedAbout(), nullptr) << where;
    EXPECT_EQ(form_.WindowState(), 0) << where;
    EXPECT_TRUE(IsWindowEnabled(form_.Hwnd())) << where;
    EXPECT_EQ(GetForegroundWindow(), form_.Hwnd()) << where;
    EXPECT_TRUE(form_.Ctl(L"Command13").Visible()) << where;
    EXPECT_EQ(recorder_.boardRestores, 1) << where;
  }
  int Steps() const { return recorder_.sizeRequests / 2; }
  bool Animated() const {
    for (const auto& caption : recorder_.captions)
      if (caption == L"Thank You!") return true;
    return false;
  }

  Recorder recorder_;
};

std::wstring FocusName(forms::Form& form) {
  const forms::Control* focused = form.FocusedControl();
  return focused ? focused->Name() : L"(none)";
}

TEST_F(AboutWindow, ComesUpAsDefinedOverTheMinimisedBoard) {
  OpenAbout([&](about::frmAbout& about) {
    const HWND hwnd = about.Hwnd();
    EXPECT_EQ(about.Caption(), L"About Quellary");
    RECT client;
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    EXPECT_EQ(origin.x, 200);  // 3000 x 2505 twips
    EXPECT_EQ(origin.y, 167);
    EXPECT_EQ(client.right, 377);
    EXPECT_EQ(client.bottom, 251);
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE), ex = GetWindowLongW(hwnd, GWL_EXSTYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    EXPECT_TRUE(ex & WS_EX_DLGMODALFRAME);
    EXPECT_EQ(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0), 0);  // no icon in the title bar
    // No taskbar button: owned, though not by the minimised board, which would hide it.
    EXPECT_FALSE(ex & WS_EX_APPWINDOW);
    EXPECT_NE(GetWindow(hwnd, GW_OWNER), nullptr);
    EXPECT_NE(GetWindow(hwnd, GW_OWNER), form_.Hwnd());
    EXPECT_TRUE(IsIconic(form_.Hwnd()));
    EXPECT_FALSE(IsWindowEnabled(form_.Hwnd()));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(GetForegroundWindow(), hwnd);
    EXPECT_EQ(FocusName(about), L"cmdOK");
    EXPECT_EQ(about.Ctl(L"lblVersion").Text(), L"Version 1.0.4");
    const RECT logo = about.Ctl(L"picIcon").PixelRect();
    EXPECT_EQ(logo.right - logo.left, 200);
    EXPECT_EQ(logo.bottom - logo.top, 140);
    // The grey rule lies on the white one, and the logo over both at their left.
    EXPECT_EQ(test::ClientPixel(hwnd, 300, 136), RGB(128, 128, 128));
    const bool whiteBeside = test::ClientPixel(hwnd, 300, 135) == RGB(255, 255, 255) ||
                             test::ClientPixel(hwnd, 300, 137) == RGB(255, 255, 255);
    EXPECT_TRUE(whiteBeside);
    EXPECT_NE(test::ClientPixel(hwnd, 100, 136), RGB(128, 128, 128));
    about.Unload();
  });
  ExpectBoardBack("after the display");
}

TEST_F(AboutWindow, TheTextsLeftToUsHaveTheirLengths) {
  EXPECT_EQ(std::wstring(about::kSubtitle).size(), 17u);
  EXPECT_EQ(std::wstring(about::kContactBlock).size(), 141u);
  EXPECT_EQ(std::wstring(about::kLegalNotice).size(), 685u);
  EXPECT_EQ(std::wstring(about::kLegalNotice).find(L'\n'), std::wstring::npos);
  EXPECT_NE(std::wstring(about::kLegalNotice).find(L"Quellary Software Inc."), std::wstring::npos);
}

TEST_F(AboutWindow, EnterAndEscWithTheFocusOnEachButton) {
  struct Case {
    const wchar_t* focus;
    WPARAM key;
    bool notice;  // the legal notice rather than the animation
  } cases[] = {
      {L"cmdOK", VK_RETURN, false},
      {L"cmdOK", VK_ESCAPE, false},
      {L"Command1", VK_RETURN, true},
      {L"Command1", VK_ESCAPE, false},
  };
  for (const Case& c : cases) {
    const std::string where = std::string(c.focus[0] == L'c' ? "cmdOK" : "Command1") +
                              (c.key == VK_RETURN ? " + Enter" : " + Esc");
    recorder_.Reset();
    test::MessageBoxCloser closer;
    bool stillUp = false;
    OpenAbout([&](about::frmAbout& about) {
      about.SetFocusTo(about.Ctl(c.focus));
      test::PressKey(about.Hwnd(), c.key);
      stillUp = about.Loaded();
      if (stillUp) about.Unload();
    });
    if (c.notice) {
      EXPECT_TRUE(closer.Closed()) << where;
      EXPECT_EQ(closer.Caption(), "Zolvane") << where;
      EXPECT_EQ(closer.Text().size(), 685u) << where;
      EXPECT_FALSE(closer.HadIcon()) << where;
      EXPECT_TRUE(stillUp) << where;
      EXPECT_FALSE(Animated()) << where;
    } else {
      EXPECT_FALSE(closer.Closed()) << where;
      EXPECT_FALSE(stillUp) << where;
      EXPECT_TRUE(Animated()) << where;
      EXPECT_EQ(Steps(), 118) << where;  // 4140 twips high
    }
    ExpectBoardBack(where);
  }
}

TEST_F(AboutWindow, TheCloseBoxClosesAtOnceWithoutTheAnimation) {
  OpenAbout([&](about::frmAbout& about) { SendMessageW(about.Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); });
  EXPECT_FALSE(Animated());
  EXPECT_EQ(recorder_.sizeRequests, 0);
  ExpectBoardBack("after the close box");
}

TEST_F(AboutWindow, OkShrinksTowardsAThirdStandsStillAtTheMinimumThenCloses) {
  OpenAbout([&](about::frmAbout& about) { test::ClickControl(about, L"cmdOK"); });
  EXPECT_TRUE(Animated());
  EXPECT_EQ(Steps(), 118);
  ASSERT_GE(recorder_.sizes.size(), 4u);
  // The first step on a 1024 x 768 screen: 343 x 256 pixels at a third of the free space.
  const RECT first = recorder_.sizes[3];
  EXPECT_EQ(first.right - first.left, 343);
  EXPECT_EQ(first.bottom - first.top, 256);
  EXPECT_EQ(first.left, (1024 - 343) / 3);
  EXPECT_EQ(first.top, 171);  // 2560 twips
  // At the end it stood at its minimum, never at zero, a third across and down.
  const RECT last = recorder_.sizes.back();
  const int width = last.right - last.left, height = last.bottom - last.top;
  EXPECT_GE(width, GetSystemMetrics(SM_CXMIN));
  EXPECT_GE(height, GetSystemMetrics(SM_CYMIN));
  EXPECT_LT(width, 343);
  EXPECT_EQ(last.left, std::lround((1024 - width) / 3.0));
  EXPECT_EQ(last.top, std::lround((768 - height) / 3.0));
  // Every change came in the first 20 of the 118 steps: after them the window stood still.
  EXPECT_LT(recorder_.sizes.size(), 4u * 20);
  ExpectBoardBack("after the animation");
}

TEST_F(AboutWindow, WhatRunsNestedInTheAnimationAndTheNextDisplay) {
  struct Case {
    const char* what;
    std::function<void(HWND, about::frmAbout&)> act;
    bool closesAtOnce;
  } cases[] = {
      {"a second OK", [](HWND, about::frmAbout& about) { PostClick(about, L"cmdOK"); }, false},
      {"Enter", [](HWND hwnd, about::frmAbout&) { PostMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 1); }, false},
      {"Esc", [](HWND hwnd, about::frmAbout&) { PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 1); }, false},
      {"Copyright", [](HWND, about::frmAbout& about) { PostClick(about, L"Command1"); }, false},
      {"the close box", [](HWND hwnd, about::frmAbout&) { PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); }, true},
      {"Alt+F4",
       [](HWND hwnd, about::frmAbout&) { PostMessageW(hwnd, WM_SYSKEYDOWN, VK_F4, (1 << 29) | 1); }, true},
  };
  for (const Case& c : cases) {
    recorder_.Reset();
    test::MessageBoxCloser closer;
    int requestsAtAct = 0;
    recorder_.actAt = 20;  // step 10
    recorder_.action = [&](HWND hwnd) {
      requestsAtAct = recorder_.sizeRequests;
      c.act(hwnd, *LoadedAbout());
    };
    OpenAbout([&](about::frmAbout& about) { test::ClickControl(about, L"cmdOK"); });
    EXPECT_GT(requestsAtAct, 0) << c.what << ": never acted";
    if (c.closesAtOnce) {
      // Gone in the yield that follows; the interrupted run asks nothing more of it.
      EXPECT_LE(recorder_.sizeRequests, requestsAtAct + 2) << c.what;
    } else {
      // Not run twice over: one run of 118 steps.
      EXPECT_EQ(Steps(), 118) << c.what;
    }
    EXPECT_EQ(closer.Closed(), std::string(c.what) == "Copyright") << c.what;
    ExpectBoardBack(c.what);

    // The next display starts from the definition.
    recorder_.Reset();
    OpenAbout([&](about::frmAbout& about) {
      EXPECT_EQ(about.Caption(), L"About Quellary") << c.what;
      RECT r;
      GetWindowRect(about.Hwnd(), &r);
      EXPECT_EQ(r.right - r.left, 383) << c.what;  // 5745 x 4140 twips
      EXPECT_EQ(r.bottom - r.top, 276) << c.what;
      EXPECT_EQ(r.left, 197) << c.what;
      EXPECT_EQ(r.top, 145) << c.what;
      about.Unload();
    });
    ExpectBoardBack(std::string(c.what) + ", the next display");
  }
}

TEST_F(AboutWindow, TheLogoTwiceInARowUsesTheOneInstanceAndAMissingSoundStopsNothing) {
  test::TempFolder folder;  // no "open.wav" here
  about::frmAbout* first = nullptr;
  OpenAbout([&](about::frmAbout& about) {
    first = &about;
    test::PressKey(about.Hwnd(), VK_ESCAPE);
  });
  ExpectBoardBack("after the first");
  recorder_.Reset();
  bool up = false;
  OpenAbout([&](about::frmAbout& about) {
    EXPECT_EQ(&about, first);
    up = IsWindowVisible(about.Hwnd()) && IsIconic(form_.Hwnd());
    SendMessageW(about.Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  EXPECT_TRUE(up);
  ExpectBoardBack("after the second");
}

TEST_F(AboutWindow, TheBoardBroughtBackMeanwhileHandsTheInputToTheAboutWindow) {
  OpenAbout([&](about::frmAbout& about) {
    ShowWindow(form_.Hwnd(), SW_RESTORE);
    SetForegroundWindow(form_.Hwnd());
    test::Pump(50);
    EXPECT_EQ(GetForegroundWindow(), about.Hwnd());
    EXPECT_FALSE(IsWindowEnabled(form_.Hwnd()));
    about.Unload();
  });
  EXPECT_EQ(LoadedAbout(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(form_.Hwnd()));
}

}  // namespace
