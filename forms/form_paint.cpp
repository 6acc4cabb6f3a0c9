// Painting a form: background, drawn controls and buttons in stacking order, composed on a
// surface kept between paints, and the gathering of invalidations so that one message costs
// the window system one repaint.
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

void Form::FlushInvalidation() {
  SettleFocus();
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
  const bool hasFocus = GetFocus() == hwnd_;
  Control* defaultButton = nullptr;
  if (!(focused_ && hasFocus && focused_->IsButton() && !focused_->Def().isDefault))
    for (auto& c : controls_)
      if (c->Def().isDefault && !c->Def().graphical) defaultButton = c.get();
  auto lookOf = [&](const Control& c) {
    Look look;
    if (IsWindowed(c.GetKind()) && !c.IsButton()) return look;  // child windows paint themselves
    look.visible = c.Visible();
    look.revision = c.revision_;
    if (c.IsButton()) {
      look.focused = hasFocus && focused_ == &c;
      look.pressed = pressed_ == &c && pressedInside_;
      look.defaultLook = defaultButton == &c || (look.focused && !c.Def().graphical);
    }
    return look;
  };
  // Paints the layers that meet the area, bottom up.
  auto layers = [&](HDC b, const RECT& area) {
    auto meets = [&](const Control& c) {
      RECT r = c.Bounds(), common;
      return IntersectRect(&common, &r, &area) != FALSE;
    };
    if (bottom == controls_.end()) {
      FillRect(b, &area, backBrush_.Get());
      if (background_) DrawPicture(b, *background_, 0, 0);
    }
    for (auto it = std::make_reverse_iterator(bottom); it != controls_.rend(); ++it)
      if (!IsWindowed((*it)->GetKind()) && meets(**it)) (*it)->PaintDrawn(b);
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
      const Control& c = **it;
      if (!c.IsButton() || !meets(c)) continue;
      const Look look = lookOf(c);
      c.PaintButton(b, look.focused, look.pressed, look.defaultLook);
    }
  };
  if (bottom != controls_.end()) {
    // Over an opaque full-window picture only a few small controls follow: straight onto the
    // window, which spares copying the whole surface once more. The surface keeps the look
    // beneath for the way back.
    layers(dc, client);
  } else {
    // The look is kept composed off screen; only controls whose look changed since are composed
    // again, then the window is copied from the surface: no flicker, and a look the window
    // had before costs one copy.
    if (!canvas_ || canvasSize_.cx != w || canvasSize_.cy != h) {
      canvas_ = Bitmap(CreateCompatibleBitmap(dc, w, h));
      canvasSize_ = SIZE{w, h};
      composed_.clear();
    }
    std::vector<Look> now(controls_.size());
    const bool whole = composed_.size() != controls_.size();
    RECT stale{};
    for (std::size_t i = 0; i < controls_.size(); ++i) {
      now[i] = lookOf(*controls_[i]);
      if (whole || now[i] == composed_[i]) continue;
      const RECT r = controls_[i]->Bounds();
      UnionRect(&stale, &stale, &r);
    }
    if (whole) stale = client;
    MemoryDC buffer(dc);
    Selection select(buffer.Get(), canvas_.Get());
    if (!IsRectEmpty(&stale)) {
      const int saved = SaveDC(buffer.Get());
      IntersectClipRect(buffer.Get(), stale.left, stale.top, stale.right, stale.bottom);
      layers(buffer.Get(), stale);
      RestoreDC(buffer.Get(), saved);
    }
    composed_ = std::move(now);
    BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
           ps.rcPaint.bottom - ps.rcPaint.top, buffer.Get(), ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
  }
  EndPaint(hwnd_, &ps);
}

}  // namespace forms
