// The board's own code in-process: how long a slot click takes to put its graphic on screen,
// against the least that showing that file can cost, and what the board holds after many
// display cycles.
//
//   bench_board FOLDER [CLICKS [CYCLES]]
//
// FOLDER holds the slot graphics and becomes the working folder, as it is for the program.
#include <objbase.h>
#include <wincodec.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/frmMain.h"
#include "board/slot_table.h"
#include "forms/app.h"
#include "forms/com_ptr.h"
#include "forms/gdi.h"
#include "forms/picture.h"
#include "stats.h"
#include "tests/probes.h"

namespace {

template <typename T>
using Com = forms::ComPtr<T>;

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND PlainWindow(const wchar_t* cls, const wchar_t* title, int x, int y, int w, int h) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = PlainProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = cls;
  RegisterClassW(&wc);  // a second registration of the same class fails harmlessly
  // Never activated, so the board keeps the focus as it would on a real desk.
  return CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, cls, title, WS_POPUP | WS_VISIBLE, x, y, w, h, nullptr,
                         nullptr, wc.hInstance, nullptr);
}

[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "bench_board: %s\n", what);
  BOOL unused = FALSE;
  SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, FALSE, &unused, 0);
  std::exit(1);
}

// A taskbar and desktop of our own, newest so the lock-down finds them before Wine's own
// hidden tray; visible, as a real shell's are, so hiding them costs what it costs on a desk.
class StandInShell {
 public:
  StandInShell()
      : desktop_(PlainWindow(L"Progman", L"Program Manager", 0, 0, 4, 4)),
        taskbar_(PlainWindow(L"Shell_TrayWnd", L"", 4, 0, 4, 4)) {
    if (!desktop_ || !taskbar_ || FindWindowA("Shell_TrayWnd", "") != taskbar_ ||
        FindWindowExA(nullptr, nullptr, "Progman", nullptr) != desktop_)
      Die("the stand-in taskbar and desktop are not the ones the board would find");
  }
  StandInShell(const StandInShell&) = delete;
  StandInShell& operator=(const StandInShell&) = delete;
  ~StandInShell() {
    DestroyWindow(desktop_);
    DestroyWindow(taskbar_);
  }
  bool Shown() const { return IsWindowVisible(desktop_) && IsWindowVisible(taskbar_); }

 private:
  HWND desktop_;
  HWND taskbar_;
};

bool ScreenSaverRunning() {
  BOOL running = FALSE;
  SystemParametersInfoW(SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
  return running != FALSE;
}

// Committed private memory of this process: Wine answers 0 for PrivateUsage.
std::size_t CommittedPrivateBytes() {
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  auto* p = static_cast<const char*>(si.lpMinimumApplicationAddress);
  const auto* end = static_cast<const char*>(si.lpMaximumApplicationAddress);
  std::size_t total = 0;
  MEMORY_BASIC_INFORMATION mbi;
  while (p < end && VirtualQuery(p, &mbi, sizeof mbi) == sizeof mbi) {
    if (mbi.State == MEM_COMMIT && mbi.Type == MEM_PRIVATE) total += mbi.RegionSize;
    p = static_cast<const char*>(mbi.BaseAddress) + mbi.RegionSize;
  }
  return total;
}

// The lock-down and the restore as bare calls, the three each that every slot click and every
// way back must make: the screen-saver-running parameter, the desktop window, the taskbar.
void BareLockDown() {
  BOOL previous = FALSE;
  SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, TRUE, &previous, 0);
  ShowWindow(FindWindowExA(nullptr, nullptr, "Progman", nullptr), SW_HIDE);
  ShowWindow(FindWindowA("Shell_TrayWnd", ""), SW_HIDE);
}
void BareRestore() {
  BOOL previous = FALSE;
  SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, &previous, 0);
  ShowWindow(FindWindowExA(nullptr, nullptr, "Progman", nullptr), SW_SHOW);
  ShowWindow(FindWindowA("Shell_TrayWnd", ""), SW_SHOW);
}

// The part of a slot click that cannot be avoided: read and decode the file to 32-bit pixels,
// and copy them 1:1 onto a window of the same size. The copy is made in the window's WM_PAINT,
// as the board's is: Wine puts what EndPaint finishes on screen at once, while a GetDC/ReleaseDC
// draw waits for a later flush, and "painted" must mean the same thing on both sides.
class BareShow {
 public:
  explicit BareShow(int x, int y) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"BenchBare";
    RegisterClassW(&wc);
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, x, y,
                              641, 481, nullptr, nullptr, wc.hInstance, this);
    if (!window_ || FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                            IID_IWICImagingFactory, reinterpret_cast<void**>(factory_.Put()))))
      Die("no window or WIC factory for the bare path");
  }
  BareShow(const BareShow&) = delete;
  BareShow& operator=(const BareShow&) = delete;
  ~BareShow() {
    DestroyWindow(window_);
    if (surface_) DeleteObject(surface_);
  }
  HWND Hwnd() const { return window_; }

  // The least a way back can paint: the whole window copied from a surface kept composed.
  void BlitWhole() {
    if (!surface_) {
      HDC screen = GetDC(window_);
      surface_ = CreateCompatibleBitmap(screen, 641, 481);
      ReleaseDC(window_, screen);
    }
    picture_ = surface_;
    width_ = 641, height_ = 481;
    InvalidateRect(window_, nullptr, FALSE);
    UpdateWindow(window_);
    GdiFlush();
    picture_ = nullptr;
  }

  // Returns false if the file could not be shown.
  bool Show(const std::wstring& file) {
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICFormatConverter> converter;
    if (FAILED(factory_->CreateDecoderFromFilename(file.c_str(), nullptr, GENERIC_READ,
                                                   WICDecodeMetadataCacheOnDemand, decoder.Put())) ||
        FAILED(decoder->GetFrame(0, frame.Put())) || FAILED(factory_->CreateFormatConverter(converter.Put())) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
      return false;
    UINT w = 0, h = 0;
    if (FAILED(converter->GetSize(&w, &h))) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(w);
    info.bmiHeader.biHeight = -static_cast<LONG>(h);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib) return false;
    const bool ok = SUCCEEDED(converter->CopyPixels(nullptr, w * 4, w * 4 * h, static_cast<BYTE*>(bits)));
    if (ok) {
      picture_ = dib;
      width_ = static_cast<int>(w), height_ = static_cast<int>(h);
      InvalidateRect(window_, nullptr, FALSE);
      UpdateWindow(window_);
      GdiFlush();
      picture_ = nullptr;
    }
    DeleteObject(dib);
    return ok;
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
      SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<BareShow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (self && self->picture_) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(source, self->picture_);
        BitBlt(dc, 0, 0, self->width_, self->height_, source, 0, 0, SRCCOPY);
        SelectObject(source, previous);
        DeleteDC(source);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }

  HWND window_ = nullptr;
  Com<IWICImagingFactory> factory_;
  HBITMAP surface_ = nullptr;
  HBITMAP picture_ = nullptr;
  int width_ = 0, height_ = 0;
};

class Board {
 public:
  Board() {
    form_.Show();
    forms::app::DoEvents();
  }
  HWND Hwnd() const { return form_.Hwnd(); }
  forms::Form& Form() { return form_; }

  // The form draws its buttons itself: a click is a mouse press and release at the centre.
  void ClickSlot(const board::Slot& slot) {
    const RECT r = form_.Ctl(slot.control).PixelRect();
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageW(form_.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(form_.Hwnd(), WM_LBUTTONUP, 0, at);
  }
  void ClickImage() {
    const LPARAM at = MAKELPARAM(300, 150);  // clear of every slot: never a double-click with one
    SendMessageW(form_.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(form_.Hwnd(), WM_LBUTTONUP, 0, at);
  }
  bool Displaying() { return form_.Ctl(L"Image1").Picture() != nullptr && !form_.Ctl(L"Command5").Visible(); }
  bool OnBoard() {
    const forms::Control& button = form_.Ctl(L"Command5");
    return button.Visible() && (!button.Hwnd() || IsWindowVisible(button.Hwnd()));
  }

 private:
  board::frmMain form_;
};

COLORREF ScreenPixel(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  HDC screen = GetDC(nullptr);
  const COLORREF color = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return color;
}

void PrintRow(const char* name, const std::vector<double>& ms) {
  std::printf("  %-34s median %7.2f ms   p95 %7.2f ms\n", name, bench::Median(ms), bench::Percentile(ms, 95));
}

void MeasureLatency(Board& board, const std::vector<const board::Slot*>& slots, int clicks) {
  // The bare path paints a window of its own beside the board: overlapping windows would
  // leave one of them less to draw.
  RECT outer;
  GetWindowRect(board.Hwnd(), &outer);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int x = outer.right + 8;
  if (x + 641 > screenWidth) {
    std::printf("  (screen %d px wide: the bare window overlaps the board)\n", screenWidth);
    x = screenWidth - 641;
  }
  BareShow bare(x, 61);
  forms::app::DoEvents();

  std::vector<double> slotMs, clickMs, paintMs, bareMs, loaderMs, returnMs;
  std::vector<double> bareLockedMs, bareReturnMs, backClickMs, backPaintMs, typedReturnMs;
  // With a note typed, the way back must also reset the note field.
  auto timeSlot = [&](const board::Slot& slot, bool typed = false) {
    if (typed) board.Form().Ctl(L"Text1").SetText(L"Note:  back soon");
    const double t0 = bench::NowMs();
    board.ClickSlot(slot);
    const double t1 = bench::NowMs();
    UpdateWindow(board.Hwnd());
    GdiFlush();
    const double t2 = bench::NowMs();
    slotMs.push_back(t2 - t0);
    clickMs.push_back(t1 - t0);
    paintMs.push_back(t2 - t1);
    if (!board.Displaying()) Die("a slot click did not show its graphic");
    // Back to the board, painted, before anything else is clocked.
    const double r0 = bench::NowMs();
    board.ClickImage();
    const double r1 = bench::NowMs();
    UpdateWindow(board.Hwnd());
    GdiFlush();
    const double r2 = bench::NowMs();
    if (typed) {
      typedReturnMs.push_back(r2 - r0);
    } else {
      returnMs.push_back(r2 - r0);
      backClickMs.push_back(r1 - r0);
      backPaintMs.push_back(r2 - r1);
    }
    forms::app::DoEvents();
    if (!board.OnBoard()) Die("a click on the graphic did not return to the board");
  };
  // The bare program: the decode and blit alone; then the lock-down's three calls before them,
  // as the board must make them; then the restore's three calls and one full-window blit.
  auto timeBare = [&](const board::Slot& slot) {
    double t0 = bench::NowMs();
    if (!bare.Show(slot.file)) Die("the bare decode failed");
    bareMs.push_back(bench::NowMs() - t0);
    t0 = bench::NowMs();
    BareLockDown();
    if (!bare.Show(slot.file)) Die("the bare decode failed");
    bareLockedMs.push_back(bench::NowMs() - t0);
    t0 = bench::NowMs();
    BareRestore();
    bare.BlitWhole();
    bareReturnMs.push_back(bench::NowMs() - t0);
  };
  auto timeLoader = [&](const board::Slot& slot) {
    const double t0 = bench::NowMs();
    forms::PicturePtr picture = forms::LoadPicture(slot.file, {641, 481});
    picture.reset();
    loaderMs.push_back(bench::NowMs() - t0);
  };

  // Untimed: first use of the codecs and of every code path.
  for (int i = 0; i < 5; ++i) {
    timeSlot(*slots[static_cast<std::size_t>(i) % slots.size()]);
    timeBare(*slots[static_cast<std::size_t>(i) % slots.size()]);
    timeLoader(*slots[static_cast<std::size_t>(i) % slots.size()]);
  }
  // The board must really show the file: a pixel of the painted graphic against the bare decode.
  {
    const board::Slot& slot = *slots[0];
    board.ClickSlot(slot);
    UpdateWindow(board.Hwnd());
    GdiFlush();
    bare.Show(slot.file);
    // Wine copies a busy program's paints to the screen only once it goes idle (or 50 ms on).
    forms::app::DoEvents();
    const COLORREF shown = ScreenPixel(board.Hwnd(), 320, 200);
    const COLORREF expected = ScreenPixel(bare.Hwnd(), 320, 200);
    if (shown != expected) {
      std::fprintf(stderr, "bench_board: screen pixel %06lX on the board, %06lX in the bare window\n",
                   static_cast<unsigned long>(shown), static_cast<unsigned long>(expected));
      Die("the board's graphic on screen differs from the decoded file");
    }
    board.ClickImage();
    forms::app::DoEvents();
  }
  slotMs.clear(), clickMs.clear(), paintMs.clear(), bareMs.clear(), loaderMs.clear(), returnMs.clear();
  bareLockedMs.clear(), bareReturnMs.clear(), backClickMs.clear(), backPaintMs.clear(), typedReturnMs.clear();

  // Alternate which goes first, so drift and noise fall on both alike.
  for (int i = 0; i < clicks; ++i) {
    const board::Slot& slot = *slots[static_cast<std::size_t>(i) % slots.size()];
    const bool typed = i % 4 == 3;
    if (i % 2 == 0) {
      timeSlot(slot, typed);
      timeBare(slot);
    } else {
      timeBare(slot);
      timeSlot(slot, typed);
    }
    timeLoader(slot);
  }

  const double ratioMedian = bench::Median(slotMs) / bench::Median(bareMs);
  const double ratioP95 = bench::Percentile(slotMs, 95) / bench::Percentile(bareMs, 95);
  std::printf("slot click to graphic painted (mouse click on the button): %d clicks over %zu slots\n", clicks,
              slots.size());
  PrintRow("board: click + paint", slotMs);
  PrintRow("bare: WIC decode + 1:1 BitBlt", bareMs);
  std::printf("  ratio of medians %.2f (target <= 1.20: %s)   ratio of p95s %.2f\n", ratioMedian,
              ratioMedian <= 1.2 ? "met" : "MISSED", ratioP95);
  std::printf("  where the board's time goes:\n");
  PrintRow("  click routine (until it returns)", clickMs);
  PrintRow("  paint (UpdateWindow)", paintMs);
  PrintRow("  forms::LoadPicture alone", loaderMs);

  // The same clicks against references that make the calls the board must make too.
  const double slotRatio = bench::Median(slotMs) / bench::Median(bareLockedMs);
  const double returnRatio = bench::Median(returnMs) / bench::Median(bareReturnMs);
  std::printf("against references with the desktop calls (same run, same clicks):\n");
  PrintRow("board: slot click + paint", slotMs);
  PrintRow("bare: lock-down 3 calls + decode + blit", bareLockedMs);
  std::printf("  ratio of medians %.2f (target <= 1.10: %s)   ratio of p95s %.2f\n", slotRatio,
              slotRatio <= 1.1 ? "met" : "MISSED", bench::Percentile(slotMs, 95) / bench::Percentile(bareLockedMs, 95));
  PrintRow("board: click on graphic to painted", returnMs);
  PrintRow("bare: restore 3 calls + 1 full blit", bareReturnMs);
  std::printf("  ratio of medians %.2f (target <= 1.50: %s)   ratio of p95s %.2f\n", returnRatio,
              returnRatio <= 1.5 ? "met" : "MISSED",
              bench::Percentile(returnMs, 95) / bench::Percentile(bareReturnMs, 95));
  std::printf("  where the board's time goes:\n");
  PrintRow("  click routine (until it returns)", backClickMs);
  PrintRow("  paint (UpdateWindow)", backPaintMs);
  std::printf("  (not in the ratio) every 4th cycle with a note typed first, which the way back resets:\n");
  PrintRow("  click on graphic to painted", typedReturnMs);
}

void MeasureHolding(Board& board, const std::vector<const board::Slot*>& slots, int cycles) {
  // Every routine runs in every cycle; paints are let through every tenth cycle and before each
  // reading, which keeps 10,000 cycles to minutes while the paint path still runs a thousand times.
  constexpr int kPaintEvery = 10;
  std::printf("held over display cycles (slot click + graphic click; painted every %dth cycle and at each reading):\n",
              kPaintEvery);
  std::printf("  %8s  %12s  %14s  %16s  %8s\n", "cycles", "GDI objects", "GDI free (all)", "private commit",
              "seconds");
  const double start = bench::NowMs();
  long gdi[3] = {};
  long gdiFree[3] = {};
  std::size_t memory[3] = {};
  int checkpoint = 0;
  const int checkpoints[3] = {10, std::min(1000, cycles), cycles};
  for (int i = 1; i <= cycles; ++i) {
    const bool paint = i % kPaintEvery == 0 || i == checkpoints[checkpoint];
    board.ClickSlot(*slots[static_cast<std::size_t>(i) % slots.size()]);
    if (paint) forms::app::DoEvents();
    board.ClickImage();
    if (paint) forms::app::DoEvents();
    while (checkpoint < 3 && i == checkpoints[checkpoint]) {
      gdi[checkpoint] = forms::GdiObjectsHeld();
      gdiFree[checkpoint] = test::FreeGdiHandles();
      memory[checkpoint] = CommittedPrivateBytes();
      if (checkpoint == 0 || checkpoints[checkpoint] != checkpoints[checkpoint - 1])
        std::printf("  %8d  %12ld  %14ld  %13.2f MB  %8.1f\n", i, gdi[checkpoint], gdiFree[checkpoint],
                    memory[checkpoint] / 1048576.0, (bench::NowMs() - start) / 1000.0);
      std::fflush(stdout);
      ++checkpoint;
    }
  }
  const double early = (static_cast<double>(memory[1]) - static_cast<double>(memory[0])) / 1048576.0;
  const double late = (static_cast<double>(memory[2]) - static_cast<double>(memory[1])) / 1048576.0;
  // One decoded graphic is 641 x 481 x 4 bytes: growth below that is allocator noise, not a
  // graphic or a buffer left behind per cycle.
  const double onePicture = 641.0 * 481 * 4 / 1048576.0;
  const bool gdiFlat =
      gdi[2] == gdi[1] && gdi[1] == gdi[0] && gdiFree[2] == gdiFree[1] && gdiFree[1] == gdiFree[0];
  std::printf("  growth: GDI %+ld then %+ld (whole process %+ld then %+ld); memory %+.2f MB then %+.2f MB (noise bound %.2f MB)\n",
              gdi[1] - gdi[0], gdi[2] - gdi[1], gdiFree[0] - gdiFree[1], gdiFree[1] - gdiFree[2], early, late,
              onePicture);
  std::printf("  target no growth: GDI %s, memory %s\n", gdiFlat ? "met" : "MISSED",
              late < onePicture ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_board FOLDER [CLICKS [CYCLES]]\n");
    return 2;
  }
  if (!SetCurrentDirectoryA(argv[1])) Die("the graphics folder cannot be entered");
  const int clicks = argc > 2 ? std::atoi(argv[2]) : 240;
  const int cycles = argc > 3 ? std::atoi(argv[3]) : 10000;
  if (clicks < 1 || cycles < 10) Die("at least one click and ten cycles");

  forms::app::Initialize(GetModuleHandleW(nullptr));
  // Every slot in table order: statuses and times alike, each its own file.
  std::vector<const board::Slot*> slots;
  for (const board::Slot& slot : board::kSlots) {
    if (GetFileAttributesW(slot.file) == INVALID_FILE_ATTRIBUTES) Die("a slot graphic is missing from the folder");
    slots.push_back(&slot);
  }

  {
    StandInShell shell;
    Board board;
    MeasureLatency(board, slots, clicks);
    std::fflush(stdout);
    MeasureHolding(board, slots, cycles);
    if (!board.OnBoard() || ScreenSaverRunning() || !shell.Shown()) Die("the desktop was not restored at the end");
    board.Form().Unload();
  }
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  return 0;
}
