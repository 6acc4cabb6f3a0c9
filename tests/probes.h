// Probes shared by the tests and the benchmark programs: a click as the mouse gives it, and a
// count of the GDI objects the process could still create.
#pragma once

#include <windows.h>

#include <vector>

#include "forms/form.h"

namespace test {

// A click as the mouse gives it: press and release over the middle of a control of a form.
inline void ClickControl(forms::Form& form, const wchar_t* name) {
  const RECT r = form.Ctl(name).PixelRect();
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(form.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(form.Hwnd(), WM_LBUTTONUP, 0, at);
}

// How many more GDI objects this process can create: its handle table filled with brushes and
// emptied again. Sees every GDI object of the process, whoever made it (Wine's GetGuiResources
// answers 0).
inline long FreeGdiHandles() {
  std::vector<HBRUSH> brushes;
  brushes.reserve(70000);
  while (HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3))) brushes.push_back(brush);
  for (HBRUSH brush : brushes) DeleteObject(brush);
  return static_cast<long>(brushes.size());
}

}  // namespace test
