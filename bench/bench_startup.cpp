// Start-up of the board against a minimal Win32 program: from CreateProcess until the window is
// on screen and completely painted.
//
//   bench_startup FOLDER RUNS BOARD_EXE MINIMAL_EXE
//
// Both programs start in FOLDER, which must hold what the board loads by relative name.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/resource.h"
#include "board/slot_table.h"
#include "stats.h"

namespace {

// A client point and the colour it shows once the window has painted.
struct Probe {
  POINT at;
  COLORREF color;
};

struct Program {
  const char* name;
  std::wstring exe;
  std::vector<Probe> probes;
};

std::wstring Widen(const char* text) {
  std::wstring out;
  for (; *text; ++text) out.push_back(static_cast<unsigned char>(*text));
  return out;
}

// The board's background as the program draws it: read from the same bitmap resource.
COLORREF BackgroundPixel(int x, int y) {
  HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_MAIN_BACKGROUND),
                                                   IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const COLORREF color = GetPixel(dc, x, y);
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return color;
}

// Just inside the raised edge of a slot button: its face colour, clear of the caption.
Probe FaceOf(const board::Slot& slot) {
  return Probe{POINT{slot.left / 15 + 3, slot.top / 15 + 3}, slot.status ? board::kStatusFace : board::kTimeFace};
}

struct Found {
  DWORD process;
  HWND window;
};

BOOL CALLBACK FindVisible(HWND hwnd, LPARAM param) {
  auto* found = reinterpret_cast<Found*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  if (owner == found->process && IsWindowVisible(hwnd)) {
    found->window = hwnd;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK AnyPending(HWND hwnd, LPARAM param) {
  if (IsWindowVisible(hwnd) && GetUpdateRect(hwnd, nullptr, FALSE)) {
    *reinterpret_cast<bool*>(param) = true;
    return FALSE;
  }
  return TRUE;
}

// "Painted" means both: no paint is pending in the window or any of its children, and the screen
// itself shows the expected colours at the probes. The first alone is true for a moment before a
// paint has drawn anything; the second alone could be met by the board's background while its
// buttons are still to come, so the probes include the first and the last slot button the
// board lays down as well as its bare background.
bool Painted(HWND window, const std::vector<Probe>& probes) {
  bool pending = GetUpdateRect(window, nullptr, FALSE) != FALSE;
  if (!pending) EnumChildWindows(window, AnyPending, reinterpret_cast<LPARAM>(&pending));
  if (pending) return false;
  HDC screen = GetDC(nullptr);
  bool all = true;
  for (const Probe& probe : probes) {
    POINT p = probe.at;
    ClientToScreen(window, &p);
    if (GetPixel(screen, p.x, p.y) != probe.color) {
      all = false;
      break;
    }
  }
  ReleaseDC(nullptr, screen);
  return all;
}

struct Timing {
  double visibleMs;
  double paintedMs;
};

bool Launch(const Program& program, const std::wstring& folder, Timing& timing) {
  std::wstring command = L"\"" + program.exe + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  const double start = bench::NowMs();
  if (!CreateProcessW(program.exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si,
                      &pi)) {
    std::fprintf(stderr, "bench_startup: %s cannot be started (error %lu)\n", program.name, GetLastError());
    return false;
  }
  Found found{pi.dwProcessId, nullptr};
  bool ok = false;
  const double deadline = start + 15000;
  while (bench::NowMs() < deadline) {
    if (!found.window) {
      EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&found));
      if (found.window) timing.visibleMs = bench::NowMs() - start;
    }
    if (found.window && Painted(found.window, program.probes)) {
      timing.paintedMs = bench::NowMs() - start;
      ok = true;
      break;
    }
    if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) break;  // ended on its own
    Sleep(1);
  }
  if (!ok) std::fprintf(stderr, "bench_startup: %s never showed a painted window\n", program.name);
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 10000);
  // The next start must not find this one's window still on screen.
  for (int i = 0; i < 2000 && found.window && IsWindow(found.window); ++i) Sleep(1);
  Sleep(50);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: bench_startup FOLDER RUNS BOARD_EXE MINIMAL_EXE\n");
    return 2;
  }
  const std::wstring folder = Widen(argv[1]);
  const int runs = std::atoi(argv[2]);
  if (runs < 1) return 2;

  // The background point is right of "EXIT"'s bottom and above "Lunch": no control covers it.
  const POINT bare{620, 45};
  Program programs[2] = {
      {"board (zolvane.exe)", Widen(argv[3]),
       {Probe{bare, BackgroundPixel(bare.x, bare.y)}, FaceOf(board::kSlots.front()), FaceOf(board::kSlots.back())}},
      {"minimal (bench_minimal.exe)", Widen(argv[4]),
       {Probe{POINT{bench::kBoardClientWidth / 2, bench::kBoardClientHeight / 2}, bench::kMinimalColor}}},
  };

  // Untimed: the first start of each loads what the later ones find in the cache.
  for (const Program& program : programs) {
    Timing unused{};
    if (!Launch(program, folder, unused)) return 1;
  }
  std::vector<double> visible[2], painted[2];
  for (int i = 0; i < runs; ++i) {
    // Alternate which starts first, so drift and noise fall on both alike.
    for (int k = 0; k < 2; ++k) {
      const int which = (i + k) % 2;
      Timing timing{};
      if (!Launch(programs[which], folder, timing)) return 1;
      visible[which].push_back(timing.visibleMs);
      painted[which].push_back(timing.paintedMs);
    }
  }
  std::printf("start-up, CreateProcess to window painted on screen: %d starts each, alternating\n", runs);
  for (int k = 0; k < 2; ++k)
    std::printf("  %-28s painted median %7.1f ms  p95 %7.1f ms   (window visible median %7.1f ms)\n",
                programs[k].name, bench::Median(painted[k]), bench::Percentile(painted[k], 95),
                bench::Median(visible[k]));
  const double ratio = bench::Median(painted[0]) / bench::Median(painted[1]);
  std::printf("  ratio of medians %.2f (target <= 1.30: %s)   ratio of p95s %.2f\n", ratio,
              ratio <= 1.3 ? "met" : "MISSED", bench::Percentile(painted[0], 95) / bench::Percentile(painted[1], 95));
  return 0;
}
