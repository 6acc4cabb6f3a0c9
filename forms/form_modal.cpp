// Modal display: a form shown over its owner, which takes no input until the form is unloaded.
#include "form.h"

#include "app.h"

namespace forms {

void Form::ShowModal(Form& owner) {
  if (!hwnd_) {
    Create(owner.Hwnd());
    Form_Load();
  }
  if (!hwnd_) return;  // unloaded by its own load routine
  modalOwner_ = owner.Hwnd();
  app::FlushPaint();
  EnableWindow(modalOwner_, FALSE);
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

}  // namespace forms
