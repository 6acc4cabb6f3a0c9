// Helpers for tests that run real windows under Wine: a stand-in shell, message pumping,
// message-box closing and reading what a window painted.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "probes.h"

namespace forms {
class Form;
}

namespace test {

// Top-level "Progman" and empty-titled "Shell_TrayWnd" windows of the test's own, created
// visible; the desktop routines find them before any window of the system. Like the real one,
// the taskbar takes activation when it is shown.
class FakeShell {
 public:
  explicit FakeShell(bool withDesktop = true, bool withTaskbar = true);
  FakeShell(const FakeShell&) = delete;
  FakeShell& operator=(const FakeShell&) = delete;
  ~FakeShell();
  HWND Desktop() const { return desktop_; }
  HWND Taskbar() const { return taskbar_; }
  bool DesktopVisible() const { return IsWindowVisible(desktop_) != FALSE; }
  bool TaskbarVisible() const { return IsWindowVisible(taskbar_) != FALSE; }

 private:
  HWND desktop_ = nullptr;
  HWND taskbar_ = nullptr;
};

// A top-level window of any class and title, destroyed with the object.
HWND CreateTopLevel(const char* className, const char* title);

bool ScreenSaverRunning();

// Handles pending messages for the given time.
void Pump(int milliseconds = 0);

// Closes the next message box of this process from another thread, pressing its OK button, and
// records its caption and text. Wait() returns once a box was closed or the time ran out.
class MessageBoxCloser {
 public:
  explicit MessageBoxCloser(int timeoutMs = 5000);
  MessageBoxCloser(const MessageBoxCloser&) = delete;
  MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;
  ~MessageBoxCloser();
  bool Closed() const { return closed_; }
  const std::string& Caption() const { return caption_; }
  const std::string& Text() const { return text_; }
  bool HadIcon() const { return hadIcon_; }
  bool Wait();

 private:
  std::atomic<bool> closed_{false};
  std::atomic<bool> stop_{false};
  std::string caption_, text_;
  bool hadIcon_ = false;
  int timeoutMs_;
  std::thread thread_;
};

// A key pressed and released, through the event loop's keyboard handling.
void PressKey(HWND target, WPARAM key);

// Real input through the window system, as a person gives it: the pointer moved to a client
// point of a window and the left button clicked there `count` times at once (2: a double-click).
void MouseClicks(HWND window, POINT client, int count = 1);
// A key pressed or released through the window system's input.
void KeyInput(WORD key, bool down);
// Waits out the double-click time, so that the next click is a click of its own.
void WaitPastDoubleClick();

// The colour a window shows at a client point (0x00BBGGRR), read from its device context.
COLORREF ClientPixel(HWND hwnd, int x, int y);

// A folder of its own for a test; removed with the object, and made the current folder while it lives.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();
  const std::wstring& Path() const { return path_; }
  void Write(const std::wstring& name, const std::string& bytes) const;

 private:
  std::wstring path_;
  std::wstring previous_;
};

std::string ReadFileBytes(const std::wstring& path);
// The bytes of the About window's logo: a real JPEG to build fixtures from.
std::string SampleJpeg();

}  // namespace test
