// Modal display: a form shown over its owner, which takes no input until the form is unloaded.
#include "form.h"

#include "app.h"

namespace forms {

void Form::ShowModal(Form& owner) {
  if (!hwnd_) {
    // The window system's owner is not the modal owner: a minimised owner hides the windows it
    // owns, and the board is minimised while the About window is up. The modal owner is
    // disabled instead, and hands activation on to this window while the display lasts.
    Create(nullptr);
    Form_Load();
  }
  if (!hwnd_) return;  // unloaded by its own load routine
  modalOwner_ = &owner;
  owner.modalOver_ = this;
  app::FlushPaint();
  EnableWindow(owner.Hwnd(), FALSE);
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);
  FocusFirst();
  MSG msg;
  while (hwnd_) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    app::Dispatch(msg);
  }
}

void Form::EndModal() {
  Form* owner = modalOwner_;
  if (!owner) return;
  modalOwner_ = nullptr;
  if (owner->modalOver_ == this) owner->modalOver_ = nullptr;
  if (!owner->Hwnd()) return;
  // Input goes back to the owner before this window goes, so activation returns to it.
  EnableWindow(owner->Hwnd(), TRUE);
  SetActiveWindow(owner->Hwnd());
}

bool Form::HandleModalOwner(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (!modalOver_ || !modalOver_->Hwnd()) return false;
  switch (message) {
    case WM_ACTIVATE:
      // Brought back (its taskbar button, the task list) while the display lasts: the modal
      // window comes to the front with it and keeps the input.
      if (LOWORD(wParam) == WA_INACTIVE) return false;
      SetForegroundWindow(modalOver_->Hwnd());
      result = 0;
      return true;
    case WM_SETCURSOR:
      // A click on the disabled owner brings the modal window forward, as a dialog's owner does.
      if (LOWORD(lParam) == static_cast<WORD>(HTERROR) && HIWORD(lParam) == WM_LBUTTONDOWN)
        SetForegroundWindow(modalOver_->Hwnd());
      return false;
    default:
      return false;
  }
}

}  // namespace forms
