// "EXIT" on a real board: the other windows closed first, the frame stored in the test prefix's
// own registry unless minimised, the desktop given back, the board unloaded.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "board/Module1.h"
#include "board_fixture.h"
#include "forms/app.h"
#include "forms/system_error.h"
#include "test_support.h"

namespace {

constexpr wchar_t kApplication[] = L"Software\\Zolvane";
constexpr wchar_t kSection[] = L"Software\\Zolvane\\Settings";
constexpr const wchar_t* kKeys[] = {L"MainLeft", L"MainTop", L"MainWidth", L"MainHeight"};

void ClearStore() { RegDeleteTreeW(HKEY_CURRENT_USER, kApplication); }

bool KeyExists(const wchar_t* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// A stored value as text, "<none>" when missing, "<not text>" when of another type.
std::wstring Stored(const wchar_t* name) {
  wchar_t buffer[64] = {};
  DWORD size = sizeof buffer;
  DWORD type = 0;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kSection, 0, KEY_READ, &key) != ERROR_SUCCESS) return L"<none>";
  const LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return L"<none>";
  return type == REG_SZ ? buffer : L"<not text>";
}

std::vector<std::wstring> StoredAll() {
  std::vector<std::wstring> values;
  for (const wchar_t* key : kKeys) values.push_back(Stored(key));
  return values;
}

// The texts a frame in pixels gives at this display's 15 twips to the pixel.
std::vector<std::wstring> FrameTexts(const RECT& r) {
  return {std::to_wstring(r.left * 15), std::to_wstring(r.top * 15), std::to_wstring((r.right - r.left) * 15),
          std::to_wstring((r.bottom - r.top) * 15)};
}

void LockDown() {
  board::SetScreenSaverRunning(board::kTrue);
  board::ShowDesktopIcons(board::kFalse);
  board::ShowTaskbar(board::kFalse);
}

void ExpectRestored(const test::FakeShell& shell) {
  EXPECT_FALSE(test::ScreenSaverRunning());
  EXPECT_TRUE(shell.DesktopVisible());
  EXPECT_TRUE(shell.TaskbarVisible());
}

class Exit : public test::BoardTest {
 protected:
  void SetUp() override {
    ClearStore();
    BoardTest::SetUp();
    ASSERT_EQ(forms::app::Title(), L"Zolvane");
  }
  void TearDown() override {
    BoardTest::TearDown();
    ClearStore();
  }
  RECT Frame() const {
    RECT r{};
    GetWindowRect(form_.Hwnd(), &r);
    return r;
  }
  void ClickExit() {
    test::ClickControl(form_, L"Command56");
    test::Pump();
  }
  void ExpectEnded() {
    EXPECT_FALSE(form_.Loaded());
    EXPECT_TRUE(forms::app::Forms().empty());
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));  // the event loop ends
  }
};

TEST_F(Exit, FirstExitOnAnEmptyStoreWritesTheOuterFrameAsTextThenRestoresAndEnds) {
  ASSERT_FALSE(KeyExists(kApplication));
  test::FakeShell shell;
  LockDown();  // the restore runs without looking first
  const RECT frame = Frame();
  ClickExit();

  EXPECT_TRUE(KeyExists(kSection));
  EXPECT_EQ(StoredAll(), FrameTexts(frame));
  // The frame, not the designed client area (1395, 915, 9615, 7200).
  EXPECT_LT(std::stol(Stored(L"MainLeft")), 1395);
  EXPECT_GT(std::stol(Stored(L"MainHeight")), 7200);
  ExpectRestored(shell);
  ExpectEnded();
}

TEST_F(Exit, AFramePartlyOffTheLeftOrTopStoresANegativeValue) {
  struct Case {
    int x, y;
    const wchar_t* left;
    const wchar_t* top;
  };
  for (const Case c : {Case{-200, 40, L"-3000", L"600"}, Case{40, -50, L"600", L"-750"}}) {
    if (!form_.Loaded()) form_.Show();
    SetWindowPos(form_.Hwnd(), nullptr, c.x, c.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    test::Pump();
    ClickExit();
    EXPECT_EQ(Stored(L"MainLeft"), c.left) << c.x;
    EXPECT_EQ(Stored(L"MainTop"), c.top) << c.y;
    EXPECT_FALSE(form_.Loaded());
  }
}

TEST_F(Exit, MinimisedWritesNothingAndKeepsTheEarlierExitsValues) {
  SetWindowPos(form_.Hwnd(), nullptr, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT frame = Frame();
  ClickExit();
  const std::vector<std::wstring> earlier = StoredAll();
  ASSERT_EQ(earlier, FrameTexts(frame));

  form_.Show();  // at the designed place again
  form_.SetWindowState(1);
  test::Pump();
  ASSERT_EQ(form_.WindowState(), 1);
  test::FakeShell shell;
  LockDown();
  form_.RunClick(L"Command56");  // no mouse reaches a button of a minimised window
  test::Pump();
  EXPECT_EQ(StoredAll(), earlier);
  ExpectRestored(shell);
  ExpectEnded();
}

// Which of the watched windows were destroyed, in order, and whether the store held the
// placement at that moment.
struct Destroyed {
  HWND hwnd;
  bool stored;
};
std::vector<HWND> g_watched;
std::vector<Destroyed> g_destroyed;

LRESULT CALLBACK WatchDestroy(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && call->message == WM_DESTROY)
    for (HWND hwnd : g_watched)
      if (hwnd == call->hwnd) g_destroyed.push_back({hwnd, KeyExists(kSection)});
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(Exit, OtherLoadedWindowsGoFirstHighestIndexFirstBeforeAnyWrite) {
  static const forms::FormDef standInDef = [] {
    forms::FormDef d;
    d.caption = L"stand-in";
    d.clientLeft = 3000, d.clientTop = 3000, d.clientWidth = 1500, d.clientHeight = 900;
    return d;
  }();
  forms::Form first(standInDef), second(standInDef);
  first.Show();
  second.Show();
  test::Pump();
  ASSERT_EQ(forms::app::Forms(), (std::vector<forms::Form*>{&form_, &first, &second}));

  g_watched = {form_.Hwnd(), first.Hwnd(), second.Hwnd()};
  g_destroyed.clear();
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, WatchDestroy, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  ClickExit();
  UnhookWindowsHookEx(hook);

  ASSERT_EQ(g_destroyed.size(), 3u);
  EXPECT_EQ(g_destroyed[0].hwnd, g_watched[2]);
  EXPECT_EQ(g_destroyed[1].hwnd, g_watched[1]);
  EXPECT_EQ(g_destroyed[2].hwnd, g_watched[0]);
  EXPECT_FALSE(g_destroyed[0].stored);
  EXPECT_FALSE(g_destroyed[1].stored);
  EXPECT_TRUE(g_destroyed[2].stored);  // the board itself goes last, after the writes
  EXPECT_FALSE(first.Loaded());
  EXPECT_FALSE(second.Loaded());
  ExpectEnded();
}

// Closes every message box of this process until stopped, keeping each one's caption and text.
class EveryBoxCloser {
 public:
  EveryBoxCloser() {
    thread_ = std::thread([this] {
      while (!stop_) {
        if (HWND box = VisibleBox()) {
          char buffer[2048] = {};
          GetWindowTextA(box, buffer, sizeof buffer);
          std::string caption = buffer, text;
          for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            GetClassNameA(child, buffer, sizeof buffer);
            if (lstrcmpiA(buffer, "Static") != 0) continue;
            GetWindowTextA(child, buffer, sizeof buffer);
            if (std::string(buffer).size() > text.size()) text = buffer;
          }
          SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
          // Wait for it to go, so that one box is not counted twice.
          while (IsWindow(box) && IsWindowVisible(box)) Sleep(5);
          captions_.push_back(caption);
          texts_.push_back(text);
        }
        Sleep(10);
      }
    });
  }
  EveryBoxCloser(const EveryBoxCloser&) = delete;
  EveryBoxCloser& operator=(const EveryBoxCloser&) = delete;
  ~EveryBoxCloser() { Stop(); }
  // Lets boxes that are on their way come up and be closed, then stops.
  void Stop() {
    if (!thread_.joinable()) return;
    test::Pump(300);
    stop_ = true;
    thread_.join();
  }
  const std::vector<std::string>& Captions() const { return captions_; }
  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  static HWND VisibleBox() {
    HWND box = nullptr;
    while ((box = FindWindowExA(nullptr, box, "#32770", nullptr)) != nullptr) {
      DWORD owner = 0;
      GetWindowThreadProcessId(box, &owner);
      if (owner == GetCurrentProcessId() && IsWindowVisible(box)) return box;
    }
    return nullptr;
  }
  std::atomic<bool> stop_{false};
  std::vector<std::string> captions_, texts_;
  std::thread thread_;
};

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

TEST_F(Exit, AStoreThatCannotBeWrittenIsReportedOnceAndTheProgramStillEnds) {
  // Below a volatile key no lasting "Settings" key can be made.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kApplication, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  test::FakeShell shell;
  LockDown();
  {
    EveryBoxCloser closer;
    ClickExit();
    closer.Stop();
    ASSERT_EQ(closer.Texts().size(), 1u);
    EXPECT_EQ(closer.Captions()[0], "Zolvane");
    const std::string& text = closer.Texts()[0];
    EXPECT_NE(text.find("place on the screen could not be saved"), std::string::npos) << text;
    EXPECT_NE(text.find(Narrow(forms::SystemErrorText(ERROR_CHILD_MUST_BE_VOLATILE))), std::string::npos) << text;
  }
  EXPECT_FALSE(KeyExists(kSection));
  ExpectRestored(shell);
  ExpectEnded();
}

}  // namespace
