// The application object: identity from the version resource, the loaded forms and the event loop.
#include "app.h"

#include <algorithm>
#include <span>

#include "form.h"
#include "picture.h"
#include "units.h"

namespace forms::app {
namespace {

HINSTANCE g_instance = nullptr;
std::wstring g_title;
VersionInfo g_version;
std::vector<Form*> g_forms;

void ReadIdentity() {
  HRSRC resource = FindResourceW(g_instance, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16) /* RT_VERSION */);
  HGLOBAL loaded = resource ? LoadResource(g_instance, resource) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (data) {
    auto bytes = std::span(static_cast<const std::byte*>(data), SizeofResource(g_instance, resource));
    if (auto info = ParseVersionResource(bytes)) g_version = *info;
  }
  g_title = g_version.productName;
  if (g_title.empty()) {
    // No product name: the program's file name without its extension.
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name = path;
    name = name.substr(name.find_last_of(L"\\/") + 1);
    g_title = name.substr(0, name.find_last_of(L'.'));
  }
}

Form* FormOf(HWND hwnd) {
  if (!hwnd) return nullptr;
  HWND root = GetAncestor(hwnd, GA_ROOT);
  for (Form* form : g_forms)
    if (form->Hwnd() == root) return form;
  return nullptr;
}

}  // namespace

void Initialize(HINSTANCE instance) {
  g_instance = instance;
  InitializePictureLoading();
  ReadIdentity();
}

void Shutdown() { ShutdownPictureLoading(); }

HINSTANCE Instance() { return g_instance ? g_instance : GetModuleHandleW(nullptr); }

const std::wstring& Title() { return g_title; }
const VersionInfo& Version() { return g_version; }

const std::vector<Form*>& Forms() { return g_forms; }

void FormLoaded(Form& form) { g_forms.push_back(&form); }

void FormUnloaded(Form& form) {
  g_forms.erase(std::remove(g_forms.begin(), g_forms.end(), &form), g_forms.end());
  if (g_forms.empty()) PostQuitMessage(0);
}

void Dispatch(MSG& msg) {
  if (msg.message == WM_KEYDOWN) {
    if (Form* form = FormOf(msg.hwnd); form && form->HandleKey(msg)) return;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

int Run() {
  MSG msg;
  while (!g_forms.empty()) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) break;
    Dispatch(msg);
  }
  return 0;
}

void FlushPaint() {
  for (Form* form : g_forms) form->FlushInvalidation();
}

void DoEvents() {
  FlushPaint();
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    Dispatch(msg);
  }
}

void End() { ExitProcess(0); }

int MsgBox(const std::wstring& prompt, UINT style, const std::wstring& title) {
  FlushPaint();  // the windows behind the box show their new state while it is up
  HWND owner = GetActiveWindow();
  if (!owner || !FormOf(owner)) owner = nullptr;
  if (!owner) style |= MB_TASKMODAL;
  return MessageBoxW(owner, prompt.c_str(), (title.empty() ? g_title : title).c_str(), style);
}

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

float ScreenWidth() {
  return static_cast<float>(GetSystemMetrics(SM_CXSCREEN)) * static_cast<float>(kTwipsPerInch) / static_cast<float>(ScreenDpi());
}
float ScreenHeight() {
  return static_cast<float>(GetSystemMetrics(SM_CYSCREEN)) * static_cast<float>(kTwipsPerInch) / static_cast<float>(ScreenDpi());
}

}  // namespace forms::app
