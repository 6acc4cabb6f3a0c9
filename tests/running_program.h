// The real zolvane.exe started as a process of its own, for tests that watch it from outside.
#pragma once

#include <windows.h>

#include <chrono>

#include "test_support.h"

namespace test {

// Handles this thread's messages until the condition holds or the time runs out: the program
// shows and hides our stand-in shell windows, which waits on this thread, and events hooked
// out of context arrive through it.
template <typename Condition>
bool PumpUntil(Condition condition, int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    Pump();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  return true;
}

// Started from the build's tests folder: the program is one up, the graphics in slots/. Ended
// with the object if it still runs.
class Program {
 public:
  Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();
  bool Started() const { return started_; }
  HANDLE Process() const { return info_.hProcess; }
  DWORD Id() const { return info_.dwProcessId; }
  // Its visible form window, if one shows.
  HWND Window() const;
  bool Ended() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0; }

 private:
  PROCESS_INFORMATION info_{};
  bool started_ = false;
};

}  // namespace test
