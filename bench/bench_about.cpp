// The About window's closing animation in-process: from the press of "OK" to the board back in
// its normal state and painted, with the board's logo opening the window each time.
//
//   bench_about [RUNS]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/frmMain.h"
#include "forms/app.h"
#include "forms/form.h"
#include "stats.h"
#include "tests/probes.h"

namespace {

forms::Form* LoadedAbout() {
  for (forms::Form* form : forms::app::Forms())
    if (std::wstring(form->Def().name) == L"frmAbout") return form;
  return nullptr;
}

// The press of "OK", made from a timer once the About window is up and painted: the click runs
// the whole animation inside the window's event loop, as a person's click does.
double g_pressed = 0;
bool g_shown = false;

void CALLBACK PressOk(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  forms::Form* about = LoadedAbout();
  if (!about) return;
  g_shown = IsWindowVisible(about->Hwnd()) != FALSE;
  UpdateWindow(about->Hwnd());
  GdiFlush();
  g_pressed = bench::NowMs();
  test::ClickControl(*about, L"cmdOK");
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
  if (runs < 1) {
    std::fprintf(stderr, "usage: bench_about [RUNS]\n");
    return 2;
  }
  forms::app::Initialize(GetModuleHandleW(nullptr));
  board::frmMain board;
  board.Show();
  forms::app::DoEvents();

  std::vector<double> samples;
  for (int i = 0; i < runs; ++i) {
    g_shown = false;
    SetTimer(nullptr, 0, 200, PressOk);
    test::ClickControl(board, L"Command13");  // returns once the About window is gone and the board is back
    UpdateWindow(board.Hwnd());
    GdiFlush();
    const double back = bench::NowMs();
    if (!g_shown || LoadedAbout() || board.WindowState() != 0) {
      std::fprintf(stderr, "bench_about: the About window did not show and close as it should\n");
      return 1;
    }
    samples.push_back(back - g_pressed);
    forms::app::DoEvents();
  }
  std::printf("About window, \"OK\" pressed to the board back, %d runs: median %.1f ms, "
              "min %.1f ms, max %.1f ms\n",
              runs, bench::Median(samples), bench::Percentile(samples, 0), bench::Percentile(samples, 100));
  board.Unload();
  return 0;
}
