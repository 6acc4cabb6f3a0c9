// Helpers for tests with real windows, and the test program's entry point.
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

#include "assets/resource.h"
#include "forms/app.h"
#include "forms/form.h"

namespace test {
namespace {

// Gives tests real windows, synthetic input and ways to read back what the program did. Window
// classes are registered on demand and share one procedure that leaves all handling to the system.
// Posted messages, including those caused by the synthetic mouse and keyboard input, are handled
// only while the test thread pumps, so a test acts, pumps and then checks. Message boxes are
// answered from a second thread. The entry point sets up the forms library before the first test
// and shuts it down after the last.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void RegisterPlain(const char* className) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = PlainProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = className;
  RegisterClassA(&wc);  // a second registration fails harmlessly
}

}  // namespace

HWND CreateTopLevel(const char* className, const char* title) {
  RegisterPlain(className);
  // Never activated, so the window under test keeps the focus.
  return CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, className, title, WS_POPUP | WS_VISIBLE, 0, 0, 4, 4,
                         nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

FakeShell::FakeShell(bool withDesktop, bool withTaskbar) {
  if (withDesktop) desktop_ = CreateTopLevel("Progman", "Program Manager");
  if (withTaskbar) {
    // Shown without activation now; a later SW_SHOW activates it, as it does the real taskbar.
    RegisterPlain("Shell_TrayWnd");
    // Unlike CreateTopLevel, this leaves out WS_EX_NOACTIVATE, which would keep a later SW_SHOW
    // from activating the window. At x = 4 it sits just right of the 4-pixel-wide desktop.
    taskbar_ = CreateWindowExA(WS_EX_TOOLWINDOW, "Shell_TrayWnd", "", WS_POPUP, 4, 0, 4, 4, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    ShowWindow(taskbar_, SW_SHOWNA);
  }
}

FakeShell::~FakeShell() {
  if (desktop_) DestroyWindow(desktop_);
  if (taskbar_) DestroyWindow(taskbar_);
}

bool ScreenSaverRunning() {
  // Stays FALSE if the query fails, so a failure reads as not running.
  BOOL running = FALSE;
  SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
  return running != FALSE;
}

void Pump(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  // The test comes last, so Pump(0) still handles pending messages once, and without sleeping.
  do {
    forms::app::DoEvents();
    if (milliseconds > 0) Sleep(5);
  } while (std::chrono::steady_clock::now() < end);
}

// A message box keeps its calling thread in a modal loop, so another thread has to find and answer
// it. The thread starts in the body, when all the members it uses are initialised.
MessageBoxCloser::MessageBoxCloser(int timeoutMs) : timeoutMs_(timeoutMs) {
  const DWORD process = GetCurrentProcessId();
  thread_ = std::thread([this, process] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs_);
    while (!stop_ && std::chrono::steady_clock::now() < end) {
      HWND box = nullptr;
      // Passing the previous hit back in continues the search after it; box ends up null when no
      // dialog qualifies.
      while ((box = FindWindowExA(nullptr, box, "#32770", nullptr)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(box, &owner);
        // Dialogs of other processes share this window class, and a box still being built may not
        // be visible yet.
        if (owner == process && IsWindowVisible(box)) break;
      }
      if (box) {
        char buffer[2048] = {};
        GetWindowTextA(box, buffer, sizeof buffer);
        caption_ = buffer;
        // The prompt is the box's text static; an icon is a static with the icon style.
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
          char cls[32] = {};
          GetClassNameA(child, cls, sizeof cls);
          if (lstrcmpiA(cls, "Static") != 0) continue;
          // The type is a value in the low style bits, not a flag, so it is masked before
          // comparing.
          if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            hadIcon_ = hadIcon_ || (IsWindowVisible(child) && SendMessageA(child, STM_GETICON, 0, 0) != 0);
            continue;
          }
          GetWindowTextA(child, buffer, sizeof buffer);
          // The longest static wins: after a 5-character text, an empty or 5-character one changes
          // nothing.
          if (std::string(buffer).size() > text_.size()) text_ = buffer;
        }
        // The strings are stored before closed_ is set, so a thread that sees Closed() return true
        // can read them without a lock.
        SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        closed_ = true;
        return;
      }
      Sleep(10);
    }
  });
}

MessageBoxCloser::~MessageBoxCloser() {
  // Set before joining, so a search that has found nothing ends at its next check instead of
  // running to the timeout.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

// Pumps while waiting, so the test thread can still serve windows it owns. The timeout counts from
// this call, not from construction.
bool MessageBoxCloser::Wait() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs_);
  while (!closed_ && std::chrono::steady_clock::now() < end) Pump(10);
  // Lets messages that follow the closing be handled before the test checks their effects.
  Pump(20);
  return closed_;
}

// Hands both messages straight to Dispatch, bypassing the queue and the system's input, so target
// receives them whatever window has the focus. KeyInput takes the system's route instead.
void PressKey(HWND target, WPARAM key) {
  MSG down{target, WM_KEYDOWN, key, 0, 0, {}};
  forms::app::Dispatch(down);
  MSG up{target, WM_KEYUP, key, 0, 0, {}};
  forms::app::Dispatch(up);
}

void MouseClicks(HWND window, POINT client, int count) {
  ClientToScreen(window, &client);
  SetCursorPos(client.x, client.y);
  // Zeroed entries carry no movement, so the clicks land where SetCursorPos put the pointer.
  std::vector<INPUT> inputs(static_cast<std::size_t>(2 * count));
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    inputs[i].type = INPUT_MOUSE;
    // Even entries press and odd ones release: a count of 2 gives down, up, down, up.
    inputs[i].mi.dwFlags = i % 2 == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  }
  // One call keeps other input from slipping between the clicks. It only queues them; the window
  // reacts once messages are pumped.
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Sends a single event, so each press needs a matching call with down = false or the key stays
// held for later tests.
void KeyInput(WORD key, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, 0 /* MAPVK_VK_TO_VSC */));
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &input, sizeof input);
}

// With a double-click time of 500 ms this pumps for 600 ms.
void WaitPastDoubleClick() { Pump(static_cast<int>(GetDoubleClickTime()) + 100); }

COLORREF ClientPixel(HWND hwnd, int x, int y) {
  // Forces any pending paint now, so the pixel read is not stale.
  UpdateWindow(hwnd);
  HDC dc = GetDC(hwnd);
  const COLORREF color = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return color;
}

TempFolder::TempFolder() {
  wchar_t base[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, base);
  static int counter = 0;
  // The process id separates concurrent runs and the counter separates folders within one: process
  // 1234 gets zolvane-test-1234-1, then zolvane-test-1234-2.
  path_ = std::wstring(base) + L"zolvane-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
          std::to_wstring(++counter);
  CreateDirectoryW(path_.c_str(), nullptr);
  wchar_t current[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, current);
  previous_ = current;
  SetCurrentDirectoryW(path_.c_str());
}

TempFolder::~TempFolder() {
  // Comes first because Windows won't remove a folder that is a process's current one. Nested
  // objects must be destroyed in reverse order for the original folder to return.
  SetCurrentDirectoryW(previous_.c_str());
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((path_ + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      // The directory check also skips the "." and ".." entries.
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((path_ + L"\\" + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    // An open search handle would keep the folder from being removed.
    FindClose(search);
  }
  RemoveDirectoryW(path_.c_str());
}

void TempFolder::Write(const std::wstring& name, const std::string& bytes) const {
  HANDLE file = CreateFileW((path_ + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

std::string ReadFileBytes(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // A file that can't be opened gives the same empty string as an empty file.
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

std::string SampleJpeg() {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(IDR_ABOUT_LOGO), MAKEINTRESOURCEW(10));
  const auto* data = static_cast<const char*>(LockResource(LoadResource(module, resource)));
  // The explicit size keeps zero bytes in the data; the resource memory belongs to the module and
  // needs no freeing.
  return std::string(data, SizeofResource(module, resource));
}

}  // namespace test

namespace {
// A test that unloads its last form leaves a quit message behind; the next test must not see it.
class DrainQuit : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The listener list takes ownership, so nothing here deletes it.
  testing::UnitTest::GetInstance()->listeners().Append(new DrainQuit);
  forms::app::Initialize(GetModuleHandleW(nullptr));
  const int result = RUN_ALL_TESTS();
  forms::app::Shutdown();
  return result;
}
