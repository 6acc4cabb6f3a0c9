// The keyboard on a form: the focus among its controls, the tab order, and Tab, Enter, Esc and
// the space bar as a form handles them.
#include "form.h"

#include <algorithm>

#include "accessibility.h"
#include "form_internal.h"

namespace forms {

Control* Form::FocusedControl() const {
  if (!hwnd_) return nullptr;
  HWND focus = GetFocus();
  if (focus == hwnd_) return focused_;
  return FromHwnd(focus);
}

void Form::SetFocusTo(Control& control) {
  // A press ends when the focus leaves its control, as a standard button's does: a space bar
  // released after Tab clicks nothing.
  if (pressed_ && pressed_ != &control) ReleasePress(false);
  if (Control* old = FocusedControl(); old && old->IsButton()) old->Invalidate();
  lastFocus_ = &control;
  if (control.Hwnd()) {
    focused_ = nullptr;
    SetFocus(control.Hwnd());
    return;
  }
  const bool moved = focused_ != &control;
  focused_ = &control;
  if (GetFocus() != hwnd_) SetFocus(hwnd_);  // its WM_SETFOCUS tells assistive technology
  else if (moved) AnnounceFocus();
  control.Invalidate();
}

void Form::AnnounceFocus() {
  focusToAnnounce_ = true;
  if (handling_ == 0) FlushFocusAnnouncement();
}

void Form::FlushFocusAnnouncement() {
  if (!focusToAnnounce_) return;
  focusToAnnounce_ = false;
  if (focused_ && hwnd_ && GetFocus() == hwnd_) NotifyControl(EVENT_OBJECT_FOCUS, *focused_);
}

namespace {
// Controls that can take the focus, by rising tab index.
std::vector<Control*> TabOrder(const std::vector<std::unique_ptr<Control>>& controls) {
  std::vector<Control*> order;
  for (auto& control : controls)
    if (control->CanTakeFocus()) order.push_back(control.get());
  std::stable_sort(order.begin(), order.end(),
                   [](const Control* a, const Control* b) { return a->Def().tabIndex < b->Def().tabIndex; });
  return order;
}
}  // namespace

void Form::FocusFirst() {
  const auto order = TabOrder(controls_);
  if (!order.empty()) {
    SetFocusTo(*order.front());
  } else {
    focused_ = nullptr;
    SetFocus(hwnd_);
  }
}

void Form::MoveFocus(bool forward) {
  const auto order = TabOrder(controls_);
  if (order.empty()) return;
  Control* current = FocusedControl();
  const int index = current ? current->Def().tabIndex : (forward ? -1 : 1 << 30);
  Control* next = nullptr;
  if (forward) {
    for (Control* c : order)
      if (c->Def().tabIndex > index) { next = c; break; }
    if (!next) next = order.front();
  } else {
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      if ((*it)->Def().tabIndex < index) { next = *it; break; }
    if (!next) next = order.back();
  }
  SetFocusTo(*next);
  if (next->GetKind() == Kind::TextBox) {
    // The caret at the end, nothing selected: the first key typed adds to the text.
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(next->Hwnd()));
    SendMessageW(next->Hwnd(), EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageW(next->Hwnd(), EM_SCROLLCARET, 0, 0);
  }
}

void Form::ControlHidden(Control& control) {
  // A hidden control must not keep the keyboard: the focus moves on as Tab would move it.
  if (pressed_ == &control) ReleasePress(false);
  // Within a message, once it is handled: a switch that hides button after button would
  // otherwise pass the focus along each of them.
  if (handling_ > 0 && !control.Hwnd() && focused_ == &control) {
    focusToSettle_ = true;
    return;
  }
  MoveFocusOnFrom(control);
}

void Form::MoveFocusOnFrom(Control& control) {
  auto order = TabOrder(controls_);
  order.erase(std::remove(order.begin(), order.end(), &control), order.end());
  for (Control* c : order)
    if (c->Def().tabIndex > control.Def().tabIndex) {
      SetFocusTo(*c);
      return;
    }
  if (!order.empty()) {
    SetFocusTo(*order.front());
    return;
  }
  focused_ = nullptr;
  SetFocus(hwnd_);
}

void Form::SettleFocus() {
  if (!focusToSettle_) return;
  focusToSettle_ = false;
  if (!focused_ || !hwnd_ || focused_->CanTakeFocus()) return;
  if (GetFocus() == hwnd_) MoveFocusOnFrom(*focused_);
  else focused_ = nullptr;  // the keyboard went elsewhere meanwhile: nothing to hand on
}

bool Form::HandleKey(const MSG& msg) {
  if (!hwnd_ || !IsWindowEnabled(hwnd_)) return false;
  switch (msg.wParam) {
    case VK_TAB:
      if (GetKeyState(VK_CONTROL) < 0) return false;
      MoveFocus(GetKeyState(VK_SHIFT) >= 0);
      return true;
    case VK_RETURN: {
      Control* focused = FocusedControl();
      if (focused && focused->GetKind() == Kind::TextBox && focused->Def().multiLine) return false;
      if (focused && focused->IsButton()) {
        focused->Click();
        return true;
      }
      for (auto& control : controls_)
        if (control->Def().isDefault && control->CanTakeFocus()) {
          control->Click();
          return true;
        }
      return false;
    }
    case VK_ESCAPE:
      for (auto& control : controls_)
        if (control->Def().isCancel && control->Visible() && control->Enabled()) {
          control->Click();
          return true;
        }
      return false;
    default:
      return false;
  }
}

bool Form::HandleKeyboard(UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && focused_ && focused_->IsButton() && GetFocus() == hwnd_ && !pressed_) {
        pressed_ = focused_;
        pressedInside_ = pressedByKey_ = true;
        PressChanged(*focused_);
        return true;
      }
      return false;
    case WM_KEYUP:
      if (wParam == VK_SPACE && pressed_ && pressedByKey_) {
        ReleasePress(true);
        return true;
      }
      return false;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (pressedByKey_ && message == WM_KILLFOCUS) ReleasePress(false);
      if (focused_) focused_->Invalidate();
      if (focused_ && message == WM_SETFOCUS) AnnounceFocus();
      return false;
    case WM_COMMAND:
      // A click into a text box gives it the focus without the form's doing.
      if (HIWORD(wParam) == EN_SETFOCUS)
        if (Control* control = FromHwnd(reinterpret_cast<HWND>(lParam))) lastFocus_ = control;
      return false;
    case WM_ACTIVATE:
      // The focus goes back to the control that had it when the window comes back: also after a
      // message box, which takes the focus away (its owner disabled) before it deactivates us.
      if (LOWORD(wParam) == WA_INACTIVE) {
        if (Control* focused = FocusedControl()) lastFocus_ = focused;
        // Just activated again, and now the shell takes it: look once the change has settled.
        if (keepActiveUntil_ && static_cast<LONG>(GetTickCount() - keepActiveUntil_) < 0) {
          keepActiveUntil_ = 0;
          PostMessageW(hwnd_, kReactivateMessage, 0, 0);
        }
      } else if (!HIWORD(wParam)) {
        if (lastFocus_ && lastFocus_->CanTakeFocus()) SetFocusTo(*lastFocus_);
        else if (!FocusedControl()) FocusFirst();
        return true;
      }
      return false;
  }
  return false;
}

}  // namespace forms
