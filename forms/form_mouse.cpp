// The mouse on a form: which control lies under a point, its cursor, and pressing a control
// until the button is released over it (a release by the space bar ends the same way).
#include "form.h"

#include "accessibility.h"

namespace forms {

Control* Form::ControlAt(POINT point) const {
  // Definition order is topmost first within each layer; the windowed layer lies on top.
  for (auto& control : controls_) {
    if (!IsWindowed(control->GetKind()) || !control->Visible()) continue;
    const RECT r = control->PixelRect();
    if (PtInRect(&r, point)) return control.get();
  }
  for (auto& control : controls_) {
    if (IsWindowed(control->GetKind()) || !control->TakesClicks()) continue;
    const RECT r = control->PixelRect();
    if (PtInRect(&r, point)) return control.get();
  }
  return nullptr;
}

void Form::PressChanged(const Control& control) {
  control.Invalidate();
  NotifyControl(EVENT_OBJECT_STATECHANGE, control);
}

void Form::ReleasePress(bool click) {
  Control* pressed = pressed_;
  const bool inside = pressedInside_;
  pressed_ = nullptr;
  pressedInside_ = pressedByKey_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (!pressed) return;
  if (pressed->IsButton()) PressChanged(*pressed);
  // The routine may unload the form: nothing of it is touched after the click.
  if (click && inside) pressed->Click();
}

bool Form::HandleMouse(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) == hwnd_ && LOWORD(lParam) == HTCLIENT) {
        POINT point;
        GetCursorPos(&point);
        ScreenToClient(hwnd_, &point);
        const Control* over = ControlAt(point);
        // Buttons show the system's usual cursor; the form's own surface shows its cursor.
        if (over && over->IsButton()) {
          SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */));
          result = TRUE;
          return true;
        }
        if (cursor_) {
          SetCursor(cursor_);
          result = TRUE;
          return true;
        }
      }
      return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      Control* target = ControlAt(point);
      if (!target || (target->IsButton() && !target->Enabled())) return true;
      if (target->IsButton()) SetFocusTo(*target);
      if (target->Hwnd()) return true;
      pressed_ = target;
      pressedInside_ = true;
      pressedByKey_ = false;
      SetCapture(hwnd_);
      if (target->IsButton()) PressChanged(*target);
      return true;
    }
    case WM_MOUSEMOVE:
      if (pressed_ && !pressedByKey_ && pressed_->IsButton()) {
        const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const RECT r = pressed_->PixelRect();
        const bool inside = PtInRect(&r, point) != FALSE;
        if (inside != pressedInside_) {
          pressedInside_ = inside;
          PressChanged(*pressed_);
        }
      }
      return true;
    case WM_LBUTTONUP: {
      if (!pressed_ || pressedByKey_) return true;
      const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      pressedInside_ = ControlAt(point) == pressed_;
      ReleasePress(true);
      return true;
    }
    case WM_CAPTURECHANGED:
      if (pressed_ && !pressedByKey_ && reinterpret_cast<HWND>(lParam) != hwnd_) ReleasePress(false);
      return true;
  }
  return false;
}

}  // namespace forms
