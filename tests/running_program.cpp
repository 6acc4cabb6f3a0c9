// The real program as a process of its own.
#include "running_program.h"

#include <string>

namespace test {
namespace {

struct FindForm {
  DWORD process;
  HWND found = nullptr;
};

BOOL CALLBACK MatchForm(HWND hwnd, LPARAM context) {
  auto* find = reinterpret_cast<FindForm*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  char cls[32] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  if (owner == find->process && IsWindowVisible(hwnd) && std::string(cls) == "ZolvaneForm") {
    find->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

Program::Program() {
  wchar_t command[] = L"..\\zolvane.exe";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  started_ = CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, L"slots", &startup, &info_);
}

Program::~Program() {
  if (!started_) return;
  if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 1);
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

HWND Program::Window() const {
  FindForm find{info_.dwProcessId};
  EnumWindows(MatchForm, reinterpret_cast<LPARAM>(&find));
  return find.found;
}

}  // namespace test
