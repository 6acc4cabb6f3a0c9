// A form's outer frame in twips: left, top, width and height as read and set by routines.
#include "form.h"

#include <algorithm>
#include <cmath>

#include "units.h"

namespace forms {

namespace {
float ToTwips(int pixels, int dpi) { return static_cast<float>(pixels) * static_cast<float>(kTwipsPerInch) / static_cast<float>(dpi); }
int ToPixels(float twips, int dpi) {
  return static_cast<int>(std::lround(static_cast<double>(twips) * dpi / kTwipsPerInch));
}
RECT OuterRect(HWND hwnd) {
  RECT r{};
  if (hwnd) GetWindowRect(hwnd, &r);
  return r;
}
}  // namespace

float Form::Left() const { return ToTwips(OuterRect(hwnd_).left, dpi_); }
float Form::Top() const { return ToTwips(OuterRect(hwnd_).top, dpi_); }
float Form::Width() const {
  const RECT r = OuterRect(hwnd_);
  return ToTwips(r.right - r.left, dpi_);
}
float Form::Height() const {
  const RECT r = OuterRect(hwnd_);
  return ToTwips(r.bottom - r.top, dpi_);
}

SIZE Form::MinimumOuterSize() const {
  // Windows keeps a captioned window at least this big; a window system that does not is held
  // to the same bound here, and never below one pixel.
  return SIZE{std::max(1, GetSystemMetrics(SM_CXMIN)), std::max(1, GetSystemMetrics(SM_CYMIN))};
}

void Form::SetOuter(int left, int top, int width, int height, UINT flags) {
  if (!hwnd_) return;
  if (!(flags & SWP_NOSIZE)) {
    const SIZE minimum = MinimumOuterSize();
    width = std::max(static_cast<int>(minimum.cx), width);
    height = std::max(static_cast<int>(minimum.cy), height);
  }
  SetWindowPos(hwnd_, nullptr, left, top, width, height, flags | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetLeft(float twips) { SetOuter(ToPixels(twips, dpi_), OuterRect(hwnd_).top, 0, 0, SWP_NOSIZE); }
void Form::SetTop(float twips) { SetOuter(OuterRect(hwnd_).left, ToPixels(twips, dpi_), 0, 0, SWP_NOSIZE); }
void Form::SetWidth(float twips) {
  const RECT r = OuterRect(hwnd_);
  SetOuter(0, 0, ToPixels(twips, dpi_), r.bottom - r.top, SWP_NOMOVE);
}
void Form::SetHeight(float twips) {
  const RECT r = OuterRect(hwnd_);
  SetOuter(0, 0, r.right - r.left, ToPixels(twips, dpi_), SWP_NOMOVE);
}

}  // namespace forms
