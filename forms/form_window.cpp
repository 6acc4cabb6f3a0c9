// A form's window: creating it from the definition, showing, unloading, its caption and state,
// and the window procedure that hands input to the mouse and keyboard handlers.
#include "form.h"

#include <stdexcept>

#include "accessibility.h"
#include "app.h"
#include "form_internal.h"
#include "units.h"

namespace forms {
namespace {

void RegisterClasses(HINSTANCE instance, WNDPROC formProc) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW form{};
  form.cbSize = sizeof form;
  form.lpfnWndProc = formProc;
  form.hInstance = instance;
  form.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
  form.lpszClassName = kFormClass;
  WNDCLASSEXW box{};
  box.cbSize = sizeof box;
  box.lpfnWndProc = PictureBoxProc;
  box.hInstance = instance;
  box.hCursor = form.hCursor;
  box.lpszClassName = kPictureBoxClass;
  if (!RegisterClassExW(&form) || !RegisterClassExW(&box))
    throw std::runtime_error("window classes cannot be registered");
  registered = true;
}

Font MakeFont(const FontDef& def, int dpi) {
  if (!def.face) return Font();
  // The family steers the fallback when the face is missing (serif faces to a serif font).
  const std::wstring face = def.face;
  const bool serif = face.find(L"Times") != std::wstring::npos;
  return Font(CreateFontW(FontHeightPixels(def.points, dpi), 0, 0, 0, def.weight, FALSE, FALSE, FALSE,
                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          static_cast<BYTE>((serif ? FF_ROMAN : FF_SWISS) | DEFAULT_PITCH), def.face));
}

DWORD FormStyle(const FormDef& def) {
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
  if (def.controlBox) style |= WS_SYSMENU;
  return style;
}

DWORD FormExStyle(const FormDef& def) {
  return def.border == BorderStyle::FixedDialog ? WS_EX_DLGMODALFRAME : WS_EX_WINDOWEDGE;
}

// Keeps forms that have no taskbar button of their own off the taskbar.
HWND HiddenOwner(HINSTANCE instance) {
  static HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
  return owner;
}


}  // namespace

void ReportFailure(const std::exception_ptr& failure) noexcept {
  try {
    std::wstring text = L"Something went wrong.";
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      text = L"Something went wrong: ";
      for (const char* p = e.what(); *p; ++p) text.push_back(static_cast<unsigned char>(*p));
    } catch (...) {
    }
    app::MsgBox(text, MB_OK);
  } catch (...) {
    // Not even the report could be made (no memory left): carry on quietly.
  }
}

Form::Form(const FormDef& def) : def_(def) {}

Form::~Form() {
  if (hwnd_) Unload();
}

HFONT Form::FontFor(const FontDef& def) {
  if (!def.face) return nullptr;
  // Controls with the same font share one object.
  for (const auto& [key, font] : fonts_)
    if (key.face == def.face && key.points == def.points && key.weight == def.weight) return font.Get();
  fonts_.emplace_back(FontKey{def.face, def.points, def.weight}, MakeFont(def, dpi_));
  return fonts_.back().second.Get();
}

void Form::Bind(std::wstring_view control, std::function<void()> click) {
  clicks_[std::wstring(control)] = std::move(click);
}

void Form::RunClick(const std::wstring& name) {
  const auto found = clicks_.find(name);
  if (found == clicks_.end()) return;
  // Copy: the routine may rebind or unload.
  const std::function<void()> routine = found->second;
  try {
    routine();
  } catch (...) {
    // Keys reach here from the event loop, outside any window procedure: nothing may escape.
    // The form puts itself right first (the board gives the desktop back), then the user is told.
    const std::exception_ptr failure = std::current_exception();
    try {
      OnClickFailed();
    } catch (...) {
    }
    ReportFailure(failure);
  }
}

void Form::Activate() {
  if (!hwnd_) return;
  // Where the focus was: here still, or where it was when another window took the activation.
  Control* had = FocusedControl();
  if (!had) had = lastFocus_;
  // Only what is needed: the way back is timed, and each call is a trip to the window system.
  if (GetForegroundWindow() != hwnd_) SetForegroundWindow(hwnd_);
  if (GetWindow(hwnd_, GW_HWNDPREV))
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (had && had->CanTakeFocus() && FocusedControl() != had) SetFocusTo(*had);
  // The shell runs in a process of its own: the taskbar that was just shown may take the
  // activation only after this returns (Wine does so the first time). Take it back then.
  keepActiveUntil_ = GetTickCount() + kKeepActiveMs;
  if (keepActiveUntil_ == 0) keepActiveUntil_ = 1;
}

bool IsShellWindow(HWND hwnd) {
  // The system's desktop window too: Wine hands it the activation while the taskbar takes it.
  if (hwnd && hwnd == GetDesktopWindow()) return true;
  HWND root = hwnd ? GetAncestor(hwnd, GA_ROOTOWNER) : nullptr;
  if (!root) return false;
  char cls[32] = {};
  GetClassNameA(root, cls, sizeof cls);
  return lstrcmpA(cls, "Shell_TrayWnd") == 0 || lstrcmpA(cls, "Progman") == 0;
}

Control& Form::Ctl(std::wstring_view name) {
  for (auto& control : controls_)
    if (control->Name() == name) return *control;
  throw std::out_of_range("no such control");
}

void Form::Load() {
  if (hwnd_) return;
  Create(nullptr);
  Form_Load();
}

void Form::Create(HWND owner) {
  HINSTANCE instance = app::Instance();
  RegisterClasses(instance, &Form::WindowProc);
  dpi_ = app::ScreenDpi();
  background_ = nullptr;
  if (def_.picture.type == PictureRef::Type::Bitmap) background_ = LoadBitmapResource(def_.picture.id);
  if (def_.picture.type == PictureRef::Type::Jpeg) background_ = LoadJpegResource(def_.picture.id);
  backBrush_ = Brush(CreateSolidBrush(ResolveColor(def_.backColor)));
  if (def_.cursorId)
    cursor_ = static_cast<HCURSOR>(LoadImageW(instance, MAKEINTRESOURCEW(def_.cursorId), IMAGE_CURSOR, 0, 0, LR_SHARED));
  if (def_.iconId)
    icon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(def_.iconId), IMAGE_ICON, 0, 0, LR_SHARED));

  controls_.clear();
  for (const ControlDef& def : def_.controls) controls_.push_back(std::make_unique<Control>(*this, def, dpi_));
  accessibleOrder_.clear();
  for (std::size_t index : AccessibleOrder(def_.controls)) {
    accessibleOrder_.push_back(controls_[index].get());
    controls_[index]->accessibleId_ = static_cast<int>(accessibleOrder_.size());
  }
  composed_.clear();

  const DWORD style = FormStyle(def_);
  const DWORD exStyle = FormExStyle(def_);
  RECT outer = TwipsRect(def_.clientLeft, def_.clientTop, def_.clientWidth, def_.clientHeight, dpi_);
  AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  if (!owner && !def_.showInTaskbar) owner = HiddenOwner(instance);
  modalOwner_ = nullptr;
  pressed_ = focused_ = lastFocus_ = nullptr;
  lastClick_ = {};
  HWND hwnd = CreateWindowExW(exStyle, kFormClass, def_.caption, style, outer.left, outer.top,
                              outer.right - outer.left, outer.bottom - outer.top, owner, nullptr, instance, this);
  if (!hwnd) {
    controls_.clear();
    throw std::runtime_error("a window cannot be created");
  }
  // A dialog frame shows no icon in its title bar, and the window system draws one for any
  // window given an icon: such a form keeps its icon to itself.
  if (icon_ && def_.border != BorderStyle::FixedDialog) {
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
  }
  // Child windows: create them, then stack them topmost first as the definition lists them.
  HWND above = HWND_TOP;
  for (auto& control : controls_) {
    if (!IsWindowed(control->GetKind()) || control->IsButton()) continue;
    control->CreateWindowed(hwnd, instance);
    SetWindowPos(control->Hwnd(), above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    above = control->Hwnd();
  }
  app::FormLoaded(*this);
}

void Form::Show() {
  Load();
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);
  FocusFirst();
  UpdateWindow(hwnd_);
}

void Form::Unload() {
  if (!hwnd_) return;
  HWND hwnd = hwnd_;
  EndModal();
  if (modalOver_) {
    modalOver_->modalOwner_ = nullptr;  // its owner is gone: nothing to give input back to
    modalOver_ = nullptr;
  }
  pressed_ = focused_ = lastFocus_ = nullptr;
  pressedInside_ = pressedByKey_ = false;
  lastClick_ = {};
  hasDirty_ = false;
  focusToAnnounce_ = focusToSettle_ = false;
  DestroyWindow(hwnd);  // WM_NCDESTROY clears hwnd_
  hwnd_ = nullptr;
  // Assistive technology may hold the form's object longer than the form has controls.
  DisconnectAccessible(accessible_);
  accessibleOrder_.clear();
  composed_.clear();
  controls_.clear();
  background_ = nullptr;
  backBrush_.Reset();
  canvas_.Reset();
  canvasSize_ = SIZE{};
  fonts_.clear();
  app::FormUnloaded(*this);
}

int Form::WindowState() const {
  if (!hwnd_) return 0;
  if (IsIconic(hwnd_)) return 1;
  if (IsZoomed(hwnd_)) return 2;
  return 0;
}

void Form::SetWindowState(int state) {
  if (!hwnd_) return;
  ShowWindow(hwnd_, state == 1 ? SW_MINIMIZE : state == 2 ? SW_MAXIMIZE : SW_RESTORE);
}

std::wstring Form::Caption() const {
  if (!hwnd_) return def_.caption;
  const int length = GetWindowTextLengthW(hwnd_);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, text.data(), length + 1)));
  return text;
}

void Form::SetCaption(const std::wstring& caption) {
  if (hwnd_) SetWindowTextW(hwnd_, caption.c_str());
}

void Form::RunDefaultAction(int childId) {
  if (childId < 1 || static_cast<std::size_t>(childId) > accessibleOrder_.size()) return;
  Control& control = *accessibleOrder_[static_cast<std::size_t>(childId - 1)];
  // What the mouse could not reach when the action was asked may have changed since.
  if (!control.Visible() || !control.Enabled()) return;
  // As a mouse click: a button takes the focus, then its routine runs.
  if (control.IsButton()) SetFocusTo(control);
  control.Click();
}

Control* Form::FromHwnd(HWND hwnd) const {
  if (!hwnd) return nullptr;
  for (auto& control : controls_)
    if (control->Hwnd() == hwnd) return control.get();
  return nullptr;
}

LRESULT CALLBACK Form::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* form = static_cast<Form*>(create->lpCreateParams);
    form->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!form) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    form->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  // Invalidations made while the message is handled reach the window system once, at its end.
  struct Handling {
    Form& form;
    explicit Handling(Form& f) : form(f) { ++form.handling_; }
    ~Handling() {
      if (--form.handling_ == 0) {
        form.FlushInvalidation();
        form.FlushFocusAnnouncement();
      }
    }
  } handling(*form);
  // No exception crosses the window system: report it and carry on.
  try {
    return form->HandleMessage(message, wParam, lParam);
  } catch (...) {
    ReportFailure(std::current_exception());
  }
  return 0;
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT result = 0; HandleModalOwner(message, wParam, lParam, result) ||
                          HandleMouse(message, wParam, lParam, result) ||
                          HandleKeyboard(message, wParam, lParam, result))
    return result;
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (Control* control = FromHwnd(reinterpret_cast<HWND>(lParam)); control && control->GetKind() == Kind::TextBox)
        return reinterpret_cast<LRESULT>(control->ColorTextBox(reinterpret_cast<HDC>(wParam)));
      break;
    case WM_SYSCOLORCHANGE:
      // Button faces and texts follow the system's colours: compose everything again.
      composed_.clear();
      InvalidateRect(hwnd_, nullptr, FALSE);
      break;
    case WM_GETOBJECT:
      if (static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT)
        return AnswerGetObject(*this, accessible_, wParam);
      break;
    case kDefaultActionMessage:
      RunDefaultAction(static_cast<int>(wParam));
      return 0;
    case kReactivateMessage: {
      // Only if the shell still holds it: a window the user chose meanwhile keeps it.
      HWND foreground = GetForegroundWindow();
      if (foreground != hwnd_ && (!foreground || IsShellWindow(foreground))) {
        Control* had = lastFocus_;
        SetForegroundWindow(hwnd_);
        if (had && had->CanTakeFocus() && FocusedControl() != had) SetFocusTo(*had);
      }
      return 0;
    }
    case WM_CLOSE:
      OnClosedBySystem();
      Unload();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wParam) OnClosedBySystem();
      return 0;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace forms
