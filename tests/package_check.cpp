// Runs the board from an unpacked package folder, as an installer would find it: starts
// zolvane.exe there, clicks every slot, checks on screen that the slot's graphic from that
// folder is painted with no message box, clicks back to the board, and closes the program.
// Usage: package_check FOLDER. Exits 0 when every slot showed its graphic.
#include <windows.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>

#include "board/slot_table.h"
#include "forms/picture.h"

namespace {

// Points of the full-window graphic that nothing covers in display mode: below the return hint,
// above the note.
constexpr std::array<POINT, 5> kPoints{{{320, 200}, {60, 60}, {580, 60}, {60, 340}, {580, 340}}};
using Pixels = std::array<COLORREF, kPoints.size()>;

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
  const std::string name = cls;
  if (owner == find->process && IsWindowVisible(hwnd) && (name == "ZolvaneForm" || name == "#32770")) {
    if (name == "#32770" || !find->found) find->found = hwnd;  // a message box wins
  }
  return TRUE;
}

HWND Find(DWORD process, bool messageBox) {
  FindForm find{process};
  EnumWindows(MatchForm, reinterpret_cast<LPARAM>(&find));
  char cls[32] = {};
  if (find.found) GetClassNameA(find.found, cls, sizeof cls);
  return (std::string(cls) == "#32770") == messageBox ? find.found : nullptr;
}

Pixels OnScreen(HWND hwnd) {
  Pixels pixels{};
  HDC screen = GetDC(nullptr);
  for (std::size_t i = 0; i < kPoints.size(); ++i) {
    POINT p = kPoints[i];
    ClientToScreen(hwnd, &p);
    pixels[i] = GetPixel(screen, p.x, p.y);
  }
  ReleaseDC(nullptr, screen);
  return pixels;
}

// The graphic as the board shows it, decoded here from the package's own file.
bool Expected(const std::wstring& file, SIZE client, Pixels& pixels) {
  try {
    const forms::PicturePtr picture = forms::LoadPicture(file, {client.cx, client.cy});
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(memory, picture->Handle());
    for (std::size_t i = 0; i < kPoints.size(); ++i) pixels[i] = GetPixel(memory, kPoints[i].x, kPoints[i].y);
    SelectObject(memory, previous);
    DeleteDC(memory);
    return true;
  } catch (const forms::PictureError&) {
    return false;
  }
}

template <typename Condition>
bool WaitFor(Condition condition, int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    Sleep(10);
  }
  return true;
}

void Click(HWND hwnd, int x, int y) {
  const LPARAM at = MAKELPARAM(x, y);
  PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(hwnd, WM_LBUTTONUP, 0, at);
}

int Fail(const std::string& what, const PROCESS_INFORMATION& info) {
  std::fprintf(stderr, "package_check: %s\n", what.c_str());
  TerminateProcess(info.hProcess, 1);
  return 1;
}

std::string Narrow(const std::wstring& wide) { return std::string(wide.begin(), wide.end()); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: package_check FOLDER\n");
    return 2;
  }
  wchar_t wide[MAX_PATH] = {};
  MultiByteToWideChar(CP_ACP, 0, argv[1], -1, wide, MAX_PATH);
  const std::wstring folder = wide;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  forms::InitializePictureLoading();

  std::wstring command = L"\"" + folder + L"\\zolvane.exe\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &info)) {
    std::fprintf(stderr, "package_check: zolvane.exe cannot be started from %s\n", Narrow(folder).c_str());
    return 1;
  }
  HWND board = nullptr;
  if (!WaitFor([&] { return (board = Find(info.dwProcessId, false)) != nullptr; }, 15000))
    return Fail("the board never showed", info);
  RECT r;
  GetClientRect(board, &r);
  const SIZE client{r.right, r.bottom};
  WaitFor([] { return false; }, 500);  // the first paint reaches the screen
  const Pixels onBoard = OnScreen(board);

  int shown = 0;
  for (const board::Slot& slot : board::kSlots) {
    const std::string name = Narrow(slot.file);
    Pixels expected{};
    if (!Expected(folder + L"\\" + slot.file, client, expected)) return Fail(name + " is missing or unreadable", info);
    Click(board, (slot.left + slot.width / 2) / 15, (slot.top + slot.height / 2) / 15);
    if (!WaitFor([&] { return OnScreen(board) == expected || Find(info.dwProcessId, true); }, 5000) ||
        Find(info.dwProcessId, true))
      return Fail(name + " was not painted", info);
    Click(board, 320, 200);
    if (!WaitFor([&] { return OnScreen(board) == onBoard; }, 5000)) return Fail("no way back from " + name, info);
    ++shown;
  }

  PostMessageW(board, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0) return Fail("the program did not end", info);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  std::printf("package_check: %d graphics shown from %s\n", shown, Narrow(folder).c_str());
  return 0;
}
