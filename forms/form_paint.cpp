// Painting a form: background, drawn controls and buttons in stacking order, and the gathering
// of invalidations so that one message costs the window system one repaint.
#include "form.h"

#include <algorithm>
#include <iterator>

namespace forms {

void Form::Invalidate(const RECT& rect) const {
  if (!hwnd_) return;
  if (handling_ == 0) {
    InvalidateRect(hwnd_, &rect, FALSE);
    return;
  }
  // Inside a message: gather, and hand the window system one rectangle when it is handled.
  if (hasDirty_) UnionRect(&dirty_, &dirty_, &rect);
  else dirty_ = rect;
  hasDirty_ = true;
}

void Form::FlushInvalidation() const {
  if (hasDirty_ && hwnd_) InvalidateRect(hwnd_, &dirty_, FALSE);
  hasDirty_ = false;
}

void Form::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client;
  GetClientRect(hwnd_, &client);
  const int w = std::max(1, static_cast<int>(client.right)), h = std::max(1, static_cast<int>(client.bottom));
  // A picture stretched over the whole client area hides everything beneath it.
  auto bottom = controls_.end();
  for (auto it = controls_.begin(); it != controls_.end(); ++it) {
    const Control& c = **it;
    if (IsWindowed(c.GetKind()) || c.GetKind() != Kind::Image || !c.Visible() || !c.Picture()) continue;
    const RECT r = c.PixelRect();
    if (r.left <= 0 && r.top <= 0 && r.right >= w && r.bottom >= h) {
      bottom = it + 1;
      break;
    }
  }
  auto layers = [&](HDC b) {
    if (bottom == controls_.end()) {
      FillRect(b, &client, backBrush_.Get());
      if (background_) DrawPicture(b, *background_, 0, 0);
    }
    for (auto it = std::make_reverse_iterator(bottom); it != controls_.rend(); ++it)
      if (!IsWindowed((*it)->GetKind())) (*it)->PaintDrawn(b);
    const bool hasFocus = GetFocus() == hwnd_;
    Control* defaultButton = nullptr;
    if (!(focused_ && hasFocus && focused_->IsButton() && !focused_->Def().isDefault))
      for (auto& c : controls_)
        if (c->Def().isDefault && !c->Def().graphical) defaultButton = c.get();
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
      const Control& c = **it;
      if (!c.IsButton()) continue;
      c.PaintButton(b, hasFocus && focused_ == &c, pressed_ == &c && pressedInside_,
                    defaultButton == &c || (hasFocus && focused_ == &c && !c.Def().graphical));
    }
  };
  if (bottom != controls_.end()) {
    // Over an opaque full-window picture only a few small controls follow: straight onto the
    // window, which spares copying the whole surface once more.
    layers(dc);
  } else {
    // Paint off screen, then copy: no flicker as the layers go down.
    if (!canvas_ || canvasSize_.cx != w || canvasSize_.cy != h) {
      canvas_ = Bitmap(CreateCompatibleBitmap(dc, w, h));
      canvasSize_ = SIZE{w, h};
    }
    MemoryDC buffer(dc);
    Selection select(buffer.Get(), canvas_.Get());
    layers(buffer.Get());
    BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
           ps.rcPaint.bottom - ps.rcPaint.top, buffer.Get(), ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
  }
  EndPaint(hwnd_, &ps);
}

}  // namespace forms
