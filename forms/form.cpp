// Forms and their controls over Win32: text boxes and picture boxes are child windows; buttons
// (windowless) and drawn controls are painted on the form's surface in stacking order.
#include "form.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app.h"
#include "units.h"

namespace forms {
namespace {

constexpr wchar_t kFormClass[] = L"ZolvaneForm";
constexpr wchar_t kPictureBoxClass[] = L"ZolvanePictureBox";

// Window procedure of picture boxes. CreateWindowed passes the Control as the creation parameter;
// it is stored with the window at WM_NCCREATE and read back for each later message, so the Control
// must stay at its address while the window lives.
LRESULT CALLBACK PictureBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* control = reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    // Claims the background is erased, because PaintPictureBox fills the whole client area itself;
    // erasing first would flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (control) control->PaintPictureBox(dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_NCDESTROY:
      // Forgets the Control, so a message that still arrives cannot reach it through a stale
      // pointer.
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterClasses(HINSTANCE instance, WNDPROC formProc) {
  // Classes are registered once per process; later forms find the flag set and return at once.
  static bool registered = false;
  if (registered) return;
  // The background brush stays null in both classes, since each window procedure paints its whole
  // surface.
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

RECT TwipsRect(int left, int top, int width, int height, int dpi) {
  // Position and size are converted separately, so controls of equal size in the table are equally
  // large in pixels wherever they stand. At 96 dpi, where 15 twips make a pixel, left 150 and
  // width 1500 give the edges 10 and 110.
  const int l = TwipsToPixels(left, dpi), t = TwipsToPixels(top, dpi);
  return RECT{l, t, l + TwipsToPixels(width, dpi), t + TwipsToPixels(height, dpi)};
}

Font MakeFont(const FontDef& def, int dpi) {
  // No face gives an empty Font, and a control without a font draws no text.
  if (!def.face) return Font();
  // The family steers the fallback when the face is missing (serif faces to a serif font).
  const std::wstring face = def.face;
  const bool serif = face.find(L"Times") != std::wstring::npos;
  return Font(CreateFontW(FontHeightPixels(def.points, dpi), 0, 0, 0, def.weight, FALSE, FALSE, FALSE,
                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          static_cast<BYTE>((serif ? FF_ROMAN : FF_SWISS) | DEFAULT_PITCH), def.face));
}

DWORD FormStyle(const FormDef& def) {
  // There is no sizing frame, so neither border style can be resized. WS_CLIPCHILDREN keeps the
  // form's painting from going over its text boxes and picture boxes. WS_VISIBLE is absent: the
  // window stays hidden until Show or ShowModal.
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
  if (def.controlBox) style |= WS_SYSMENU;
  return style;
}

DWORD FormExStyle(const FormDef& def) {
  return def.border == BorderStyle::FixedDialog ? WS_EX_DLGMODALFRAME : WS_EX_WINDOWEDGE;
}

// Keeps forms that have no taskbar button of their own off the taskbar.
HWND HiddenOwner(HINSTANCE instance) {
  // Created on the first call and then shared. It is never made visible; a window owned by it gets
  // no taskbar button.
  static HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
  return owner;
}

}  // namespace

COLORREF ResolveColor(Color color) {
  // With the top bit set, the low byte is an index for GetSysColor: 0x8000000F asks for index 15,
  // COLOR_BTNFACE. Otherwise the low three bytes are the colour itself, so 0x000000FF is pure red.
  if (color & kSystemColor) return GetSysColor(static_cast<int>(color & 0xFF));
  return static_cast<COLORREF>(color & 0x00FFFFFF);
}

// ---------------------------------------------------------------------------------------------
// Control

Control::Control(Form& form, const ControlDef& def, int dpi)
    : form_(form), def_(def), name_(def.name), caption_(def.caption), visible_(def.visible) {
  if (def.kind == Kind::Line) {
    // A line's width and height are its end point, so they are converted as coordinates and not
    // added to left and top. The rectangle may therefore be reversed, with right less than left;
    // Invalidate allows for that.
    rect_ = RECT{TwipsToPixels(def.left, dpi), TwipsToPixels(def.top, dpi), TwipsToPixels(def.width, dpi),
                 TwipsToPixels(def.height, dpi)};
    pen_ = Pen(CreatePen(def.insideSolid ? PS_INSIDEFRAME : PS_SOLID, def.lineWidth, ResolveColor(def.foreColor)));
  } else {
    rect_ = TwipsRect(def.left, def.top, def.width, def.height, dpi);
  }
  // The handle is borrowed from the form's font list, which has to outlive the control.
  font_ = form.FontFor(def.font);
  if (def.kind == Kind::TextBox || (def.kind == Kind::Label && !def.transparent) || def.kind == Kind::PictureBox ||
      (def.kind == Kind::CommandButton && def.graphical))
    backBrush_ = Brush(CreateSolidBrush(ResolveColor(def.backColor)));
  switch (def.picture.type) {
    case PictureRef::Type::Bitmap:
      picture_ = LoadBitmapResource(def.picture.id);
      break;
    case PictureRef::Type::Jpeg:
      picture_ = LoadJpegResource(def.picture.id);
      break;
    case PictureRef::Type::None:
      break;
  }
  if (def.kind == Kind::PictureBox && def.autoSize && picture_) {
    // Takes the size from the picture before CreateWindowed reads rect_, so the window is created
    // at its final size.
    rect_.right = rect_.left + picture_->Width();
    rect_.bottom = rect_.top + picture_->Height();
  }
}

Control::~Control() {
  // Child windows go with their form's window; one destroyed on its own goes here.
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

// Gives text boxes and picture boxes their child window. Other kinds leave through the default
// case with hwnd_ still null, which the rest of the class reads as "painted by the form".
void Control::CreateWindowed(HWND parent, HINSTANCE instance) {
  const int x = rect_.left, y = rect_.top, w = rect_.right - rect_.left, h = rect_.bottom - rect_.top;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (visible_ ? WS_VISIBLE : 0) | (def_.enabled ? 0 : WS_DISABLED);
  DWORD exStyle = 0;
  const wchar_t* cls = L"EDIT";
  const wchar_t* text = caption_.c_str();
  switch (def_.kind) {
    case Kind::TextBox:
      style |= ES_LEFT | ES_AUTOVSCROLL;
      // A multi-line box takes Enter as a line break; HandleKey lets that key through for the same
      // boxes.
      if (def_.multiLine) style |= ES_MULTILINE | ES_WANTRETURN;
      else style |= ES_AUTOHSCROLL;
      if (def_.verticalScroll) style |= WS_VSCROLL;
      if (def_.border) exStyle |= WS_EX_CLIENTEDGE;
      break;
    case Kind::PictureBox:
      cls = kPictureBoxClass;
      text = L"";
      if (def_.border) exStyle |= WS_EX_CLIENTEDGE;
      break;
    default:
      return;
  }
  // The last argument is what PictureBoxProc picks up at WM_NCCREATE. The system's EDIT class has
  // no use for it.
  hwnd_ = CreateWindowExW(exStyle, cls, text, style, x, y, w, h, parent, nullptr, instance, this);
  if (!hwnd_) throw std::runtime_error("a control cannot be created");
  if (font_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  if (def_.kind == Kind::TextBox) SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);  // no limit of its own
}

void Control::Invalidate() const {
  if (def_.kind == Kind::Line) {
    // The padding covers the pen's thickness, and without it a horizontal line would give an empty
    // rectangle and never repaint. A line from (100, 50) to (20, 50) with width 2 has pad 3 and
    // invalidates (17, 47) to (103, 53).
    const int pad = def_.lineWidth + 1;
    form_.Invalidate(RECT{std::min(rect_.left, rect_.right) - pad, std::min(rect_.top, rect_.bottom) - pad,
                          std::max(rect_.left, rect_.right) + pad, std::max(rect_.top, rect_.bottom) + pad});
  } else {
    form_.Invalidate(rect_);
  }
}

void Control::SetVisible(bool visible) {
  const bool was = visible_;
  // Asked without a round trip to the window system unless this control may hold the focus.
  const bool mayHoldFocus = hwnd_ ? true : form_.focused_ == this;
  // The focus moves on before the control is hidden. visible_ still reads true during this call,
  // so ControlHidden has to leave the control out of the tab order itself.
  if (!visible && was && mayHoldFocus && form_.FocusedControl() == this) form_.ControlHidden(*this);
  visible_ = visible;
  if (hwnd_) {
    // SW_SHOWNA shows the child without activating it, so the focus stays where it is.
    ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
  } else if (was != visible) {
    // Painted controls have no window to hide, so the form repaints their area, and only when the
    // state really changed.
    Invalidate();
  }
}

std::wstring Control::Text() const {
  if (hwnd_ && def_.kind == Kind::TextBox) {
    const int length = GetWindowTextLengthW(hwnd_);
    // One extra character leaves room for the terminating null. GetWindowTextW returns the count
    // without it, and the resize cuts the string to that.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, text.data(), length + 1)));
    return text;
  }
  return caption_;
}

void Control::SetText(const std::wstring& text) {
  caption_ = text;
  // The cached size belongs to the old caption; PaintButton measures again when it finds it empty.
  captionSize_.reset();
  if (hwnd_) {
    SetWindowTextW(hwnd_, text.c_str());
  } else if (visible_) {
    // A hidden control needs no repaint now, because SetVisible invalidates it when it appears.
    Invalidate();
  }
}

void Control::SetPicture(PicturePtr picture) {
  picture_ = std::move(picture);
  if (hwnd_) {
    // An empty picture leaves the box at its present size; the repaint below then shows just the
    // back colour.
    if (def_.kind == Kind::PictureBox && def_.autoSize && picture_)
      SetWindowPos(hwnd_, nullptr, 0, 0, picture_->Width(), picture_->Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_, nullptr, FALSE);
  } else if (visible_) {
    Invalidate();
  }
}

bool Control::CanTakeFocus() const {
  // Buttons have no window, so they are admitted by kind, while a text box counts only once its
  // window exists. Labels, lines and images fail this first test.
  return (hwnd_ || IsButton()) && visible_ && def_.enabled && def_.tabIndex != kNoTabStop &&
         def_.kind != Kind::PictureBox;
}

bool Control::TakesClicks() const {
  return visible_ && (def_.kind == Kind::Label || def_.kind == Kind::Image);
}

void Control::Click() {
  // The routine may unload the form, and this control with it: touch nothing afterwards.
  form_.RunClick(name_);
}

// Called by Form::Paint for the drawn kinds, from the bottom of the stack upwards, so each control
// covers those listed after it.
void Control::PaintDrawn(HDC dc) const {
  if (!visible_) return;
  switch (def_.kind) {
    case Kind::Image:
      if (picture_) DrawPictureStretched(dc, *picture_, rect_);
      break;
    case Kind::Line: {
      Selection select(dc, pen_.Get());
      MoveToEx(dc, rect_.left, rect_.top, nullptr);
      LineTo(dc, rect_.right, rect_.bottom);
      break;
    }
    case Kind::Label: {
      if (!def_.transparent) FillRect(dc, &rect_, backBrush_.Get());
      if (caption_.empty() || !font_) break;
      Selection select(dc, font_);
      SetBkMode(dc, TRANSPARENT);
      // DT_NOPREFIX shows an ampersand as itself instead of underlining the next letter.
      UINT format = DT_WORDBREAK | DT_NOPREFIX | DT_TOP | (def_.align == Align::Center ? DT_CENTER : DT_LEFT);
      RECT box = rect_;
      if (!def_.enabled) {
        // Greyed like disabled system text: a light copy one pixel down-right, grey on top.
        RECT shadow = box;
        OffsetRect(&shadow, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &shadow, format);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      } else {
        SetTextColor(dc, ResolveColor(def_.foreColor));
      }
      DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &box, format);
      break;
    }
    default:
      break;
  }
}

// Paints in layers: frame, face, picture, caption, focus ring. The caller decides which button is
// focused, pressed or wears the default look; nothing here changes that state.
void Control::PaintButton(HDC dc, bool focused, bool pressed, bool defaultLook) const {
  if (!visible_) return;
  RECT box = rect_;
  if (defaultLook) {
    // The default button wears a dark frame around its edge.
    FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Everything below works on the smaller box, so the face does not cover the frame.
    InflateRect(&box, -1, -1);
  }
  if (def_.graphical) {
    FillRect(dc, &box, backBrush_.Get());
    DrawEdge(dc, &box, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  } else {
    DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  }
  // A pressed button moves its picture and caption one pixel right and down.
  const int shift = pressed ? 1 : 0;
  if (picture_) {
    // Centres the picture: in a box 100 wide, a picture 32 wide starts 34 pixels from the left, or
    // 35 when pressed. A picture larger than the box gets a negative offset and is cut by the clip
    // below.
    const int x = box.left + (box.right - box.left - picture_->Width()) / 2 + shift;
    const int y = box.top + (box.bottom - box.top - picture_->Height()) / 2 + shift;
    // Keep the picture inside the raised edge.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, box.left + 2, box.top + 2, box.right - 2, box.bottom - 2);
    if (def_.useMaskColor)
      DrawPictureTransparent(dc, *picture_, x, y, ResolveColor(def_.maskColor));
    else
      DrawPicture(dc, *picture_, x, y);
    // Removes the clip again; the other buttons are painted on the same device context and would
    // be cut off by it.
    RestoreDC(dc, saved);
  }
  // The focus ring goes round the caption, or inside the edge of a button without one.
  RECT ring = box;
  InflateRect(&ring, -4, -4);
  if (!caption_.empty() && font_) {
    Selection select(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, def_.enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
    RECT text = box;
    InflateRect(&text, -2, -1);
    // Measured once per caption: a board repaints 57 of them on every return.
    if (!captionSize_) {
      // DT_CALCRECT draws nothing; it sets the rectangle to the size of the wrapped text. The
      // flags must match those of the real drawing, or the lines would break elsewhere.
      RECT measure = text;
      DrawTextW(dc, caption_.c_str(), -1, &measure, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
      captionSize_ = SIZE{measure.right - measure.left, measure.bottom - measure.top};
    }
    const int width = captionSize_->cx, height = captionSize_->cy;
    // DrawTextW centres vertically only for a single line, so wrapped text is placed by hand. In a
    // box of 100 by 30, text spans 2..98 by 1..29; a caption of 40 by 13 moves the top to 1 + 15 /
    // 2 = 8. Text taller than the box starts at the top instead of above it.
    text.top += std::max(0, static_cast<int>(text.bottom - text.top - height) / 2);
    OffsetRect(&text, shift, shift);
    DrawTextW(dc, caption_.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    const int left = text.left + std::max(0, static_cast<int>(text.right - text.left - width) / 2);
    // Continuing that example, left is 2 + 56 / 2 = 30, and the ring runs from (28, 7) to (72,
    // 22).
    ring = RECT{left - 2, text.top - 1, left + width + 2, text.top + height + 1};
    RECT inner = box;
    InflateRect(&inner, -2, -2);
    // A caption that nearly fills the button would push the ring onto the edge, so it is cut to
    // two pixels inside.
    IntersectRect(&ring, &ring, &inner);
  }
  if (focused) {
    // Sets both colours afresh, so the ring does not depend on the caption's colour or on whether
    // a caption was drawn.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &ring);
  }
}

// Answers the colour request an edit control sends before it draws. The text colour pair covers
// the letters and the brush covers the rest, both from backColor so they match. The brush still
// belongs to the control; the caller must not delete it.
HBRUSH Control::ColorTextBox(HDC dc) const {
  SetTextColor(dc, ResolveColor(def_.foreColor));
  SetBkColor(dc, ResolveColor(def_.backColor));
  return backBrush_.Get();
}

void Control::PaintPictureBox(HDC dc) const {
  RECT client;
  GetClientRect(hwnd_, &client);
  FillRect(dc, &client, backBrush_.Get());
  if (picture_) DrawPicture(dc, *picture_, 0, 0);
}

// ---------------------------------------------------------------------------------------------
// Form

Form::Form(const FormDef& def) : def_(def) {}

Form::~Form() {
  if (hwnd_) Unload();
}

// Runs while Create builds the controls, so dpi_ must be set by then. The returned handle stays
// owned by fonts_ and is valid until Unload clears the list.
HFONT Form::FontFor(const FontDef& def) {
  if (!def.face) return nullptr;
  // Controls with the same font share one object.
  for (const auto& [key, font] : fonts_)
    if (key.face == def.face && key.points == def.points && key.weight == def.weight) return font.Get();
  fonts_.emplace_back(FontKey{def.face, def.points, def.weight}, MakeFont(def, dpi_));
  return fonts_.back().second.Get();
}

void Form::Bind(std::wstring_view control, std::function<void()> click) {
  // A second binding for the same name replaces the first. Bindings are not cleared by Unload, so
  // they still hold when the form is loaded again.
  clicks_[std::wstring(control)] = std::move(click);
}

void Form::RunClick(const std::wstring& name) {
  const auto found = clicks_.find(name);
  if (found == clicks_.end()) return;
  // Copy: the routine may rebind or unload.
  const std::function<void()> routine = found->second;
  // Nothing follows this call, because the routine may have destroyed the control that owns the
  // name passed in.
  routine();
}

// Searches the controls in definition order and throws for an unknown name. The list is empty
// while the form is not loaded, so any name throws then. The reference is valid until Unload.
Control& Form::Ctl(std::wstring_view name) {
  for (auto& control : controls_)
    if (control->Name() == name) return *control;
  throw std::out_of_range("no such control");
}

void Form::Load() {
  // Loading twice is harmless: Form_Load runs once for each window created, not for each call.
  if (hwnd_) return;
  Create(nullptr);
  Form_Load();
}

// Builds everything from def_, so a form that was unloaded can be loaded again in its initial
// state. The DPI comes first since fonts and rectangles depend on it, then the controls, then the
// window, then the child windows.
void Form::Create(HWND owner) {
  HINSTANCE instance = app::Instance();
  RegisterClasses(instance, &Form::WindowProc);
  dpi_ = app::ScreenDpi();
  background_ = nullptr;
  if (def_.picture.type == PictureRef::Type::Bitmap) background_ = LoadBitmapResource(def_.picture.id);
  if (def_.picture.type == PictureRef::Type::Jpeg) background_ = LoadJpegResource(def_.picture.id);
  backBrush_ = Brush(CreateSolidBrush(ResolveColor(def_.backColor)));
  // LR_SHARED leaves cursors and icons in the system's care, so Unload has no handle to destroy.
  if (def_.cursorId)
    cursor_ = static_cast<HCURSOR>(LoadImageW(instance, MAKEINTRESOURCEW(def_.cursorId), IMAGE_CURSOR, 0, 0, LR_SHARED));
  if (def_.iconId)
    icon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(def_.iconId), IMAGE_ICON, 0, 0, LR_SHARED));

  controls_.clear();
  // The controls exist before the window, because CreateWindowExW already sends messages that
  // HandleMessage may answer by looking through them.
  for (const ControlDef& def : def_.controls) controls_.push_back(std::make_unique<Control>(*this, def, dpi_));

  const DWORD style = FormStyle(def_);
  const DWORD exStyle = FormExStyle(def_);
  RECT outer = TwipsRect(def_.clientLeft, def_.clientTop, def_.clientWidth, def_.clientHeight, dpi_);
  // The definition gives the client area; this grows it to the outer window. The styles must be
  // the ones used to create the window, or the client area would come out at another size.
  AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  if (!owner && !def_.showInTaskbar) owner = HiddenOwner(instance);
  modalOwner_ = nullptr;
  pressed_ = focused_ = lastFocus_ = nullptr;
  HWND hwnd = CreateWindowExW(exStyle, kFormClass, def_.caption, style, outer.left, outer.top,
                              outer.right - outer.left, outer.bottom - outer.top, owner, nullptr, instance, this);
  if (!hwnd) {
    controls_.clear();
    throw std::runtime_error("a window cannot be created");
  }
  if (icon_) {
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
  }
  // Child windows: create them, then stack them topmost first as the definition lists them.
  HWND above = HWND_TOP;
  for (auto& control : controls_) {
    if (!IsWindowed(control->GetKind()) || control->IsButton()) continue;
    control->CreateWindowed(hwnd, instance);
    // Each child goes directly behind the one before it, the first at the very top. Buttons are
    // skipped because they have no window to stack.
    SetWindowPos(control->Hwnd(), above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    above = control->Hwnd();
  }
  app::FormLoaded(*this);
}

void Form::Show() {
  Load();
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);
  // Runs on each Show, so showing a form that is already loaded also returns the focus to its
  // first tab stop.
  FocusFirst();
  UpdateWindow(hwnd_);
}

// Returns once the form has been unloaded, running its own message loop until then. The owner is
// disabled meanwhile, and Unload enables it again.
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
  // WM_NCDESTROY clears hwnd_, so an Unload from any routine dispatched below ends the loop.
  while (hwnd_) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      // WM_QUIT has been taken off the queue here, so it is posted again for the loop outside to
      // see.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    app::Dispatch(msg);
  }
}

void Form::Unload() {
  // A second call does nothing, so a click routine and WM_CLOSE can both ask for it.
  if (!hwnd_) return;
  HWND hwnd = hwnd_;
  if (modalOwner_) {
    // Give input back to the owner before this window goes, so activation returns to it.
    EnableWindow(modalOwner_, TRUE);
    SetActiveWindow(modalOwner_);
    modalOwner_ = nullptr;
  }
  // Cleared after activation has gone back to the owner, since WM_ACTIVATE records lastFocus_, and
  // before DestroyWindow, which sends focus and capture messages whose handlers use these
  // pointers.
  pressed_ = focused_ = lastFocus_ = nullptr;
  pressedInside_ = pressedByKey_ = false;
  hasDirty_ = false;
  DestroyWindow(hwnd);  // WM_NCDESTROY clears hwnd_
  hwnd_ = nullptr;
  // The controls go after the window, because picture boxes keep a Control pointer until their own
  // WM_NCDESTROY. The fonts go later still, as the controls hold their handles.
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

// State 1 minimizes and 2 maximizes, as WindowState reports them; any other value restores.
void Form::SetWindowState(int state) {
  if (!hwnd_) return;
  ShowWindow(hwnd_, state == 1 ? SW_MINIMIZE : state == 2 ? SW_MAXIMIZE : SW_RESTORE);
}

namespace {
float ToTwips(int pixels, int dpi) { return static_cast<float>(pixels) * static_cast<float>(kTwipsPerInch) / static_cast<float>(dpi); }
int ToPixels(float twips, int dpi) {
  // Rounds to the nearest pixel, so a value from ToTwips comes back unchanged: at 96 dpi, 100
  // pixels are 1500 twips and 1500 twips are 100 pixels.
  return static_cast<int>(std::lround(static_cast<double>(twips) * dpi / kTwipsPerInch));
}
RECT OuterRect(HWND hwnd) {
  // Without a window the rectangle is all zeros.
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

// Common path of the four setters. The flags say whether position or size is to be ignored, so the
// zeros passed for that pair have no effect.
void Form::SetOuter(int left, int top, int width, int height, UINT flags) {
  if (!hwnd_) return;
  // A negative size never reaches the window system.
  SetWindowPos(hwnd_, nullptr, left, top, std::max(0, width), std::max(0, height),
               flags | SWP_NOZORDER | SWP_NOACTIVATE);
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

std::wstring Form::Caption() const {
  // Without a window the definition's caption is the answer.
  if (!hwnd_) return def_.caption;
  const int length = GetWindowTextLengthW(hwnd_);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, text.data(), length + 1)));
  return text;
}

void Form::SetCaption(const std::wstring& caption) {
  // Changes the live window only; each Create starts again from def_.caption.
  if (hwnd_) SetWindowTextW(hwnd_, caption.c_str());
}

void Form::Invalidate(const RECT& rect) const {
  if (!hwnd_) return;
  // Outside message handling nothing would flush a gathered rectangle, so it goes to the window
  // system at once.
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
  // The window may have gone while the message was handled; the gathered area is then simply
  // dropped.
  if (hasDirty_ && hwnd_) InvalidateRect(hwnd_, &dirty_, FALSE);
  hasDirty_ = false;
}

Control* Form::FromHwnd(HWND hwnd) const {
  // Painted controls have a null handle too, so without this test a null argument would match the
  // first of them.
  if (!hwnd) return nullptr;
  for (auto& control : controls_)
    if (control->Hwnd() == hwnd) return control.get();
  return nullptr;
}

Control* Form::ControlAt(POINT point) const {
  // Definition order is topmost first within each layer; the windowed layer lies on top.
  for (auto& control : controls_) {
    // Disabled controls count as well: a click on a disabled button stops there and does not fall
    // through to a label beneath it.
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

Control* Form::FocusedControl() const {
  if (!hwnd_) return nullptr;
  HWND focus = GetFocus();
  // Buttons have no window, so the form's window holds the keyboard for them and focused_ tells
  // which one is meant. focused_ may be null here. If the focus is in another window, the lookup
  // below finds nothing.
  if (focus == hwnd_) return focused_;
  return FromHwnd(focus);
}

void Form::SetFocusTo(Control& control) {
  // The old button must lose its ring, and it can only be found before the focus moves.
  if (Control* old = FocusedControl(); old && old->IsButton()) old->Invalidate();
  if (control.Hwnd()) {
    // A child window now has the keyboard, so no button may be remembered as focused.
    focused_ = nullptr;
    SetFocus(control.Hwnd());
    return;
  }
  // Set before SetFocus, because WM_SETFOCUS arrives inside that call and repaints whatever
  // focused_ names.
  focused_ = &control;
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  control.Invalidate();
}

namespace {
// Controls that can take the focus, by rising tab index.
std::vector<Control*> TabOrder(const std::vector<std::unique_ptr<Control>>& controls) {
  std::vector<Control*> order;
  for (auto& control : controls)
    if (control->CanTakeFocus()) order.push_back(control.get());
  // The stable sort keeps definition order between controls with equal tab indexes.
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
    // With no tab stop the form itself takes the keyboard.
    SetFocus(hwnd_);
  }
}

void Form::MoveFocus(bool forward) {
  const auto order = TabOrder(controls_);
  if (order.empty()) return;
  Control* current = FocusedControl();
  // Without a current control, the start lies beyond either end, so Tab finds the lowest index and
  // Shift+Tab the highest.
  const int index = current ? current->Def().tabIndex : (forward ? -1 : 1 << 30);
  Control* next = nullptr;
  if (forward) {
    for (Control* c : order)
      if (c->Def().tabIndex > index) { next = c; break; }
    // Wraps round: with indexes 0, 2 and 5, Tab goes from 2 to 5 and from 5 to 0. The comparison
    // is strict, so tab indexes should be distinct for each control to have its own stop.
    if (!next) next = order.front();
  } else {
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      if ((*it)->Def().tabIndex < index) { next = *it; break; }
    if (!next) next = order.back();
  }
  SetFocusTo(*next);
  // Tabbing into a text box selects its whole text.
  if (next->GetKind() == Kind::TextBox) SendMessageW(next->Hwnd(), EM_SETSEL, 0, -1);
}

void Form::ControlHidden(Control& control) {
  // A hidden control must not keep the keyboard: the focus moves on as Tab would move it.
  if (pressed_ == &control) ReleasePress(false);
  auto order = TabOrder(controls_);
  // SetVisible has not cleared visible_ yet, so the control is still in the list. With indexes 1,
  // 4 and 7, hiding 4 moves the focus to 7, and hiding 7 moves it to 1.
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

void Form::ReleasePress(bool click) {
  Control* pressed = pressed_;
  const bool inside = pressedInside_;
  // The press is forgotten before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED
  // at once, and its handler would otherwise cancel this same press again.
  pressed_ = nullptr;
  pressedInside_ = pressedByKey_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (!pressed) return;
  if (pressed->IsButton()) pressed->Invalidate();
  // The routine may unload the form: nothing of it is touched after the click.
  if (click && inside) pressed->Click();
}

// Handles the dialog keys. True means the key was used; false leaves it to the caller. Each branch
// returns straight after a Click, because the routine may unload the form and empty the list being
// walked.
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

void Form::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client;
  GetClientRect(hwnd_, &client);
  // At least one pixel each way, since a minimized form can have an empty client area and the
  // canvas needs a real size.
  const int w = std::max(1, static_cast<int>(client.right)), h = std::max(1, static_cast<int>(client.bottom));
  // A picture stretched over the whole client area hides everything beneath it.
  auto bottom = controls_.end();
  for (auto it = controls_.begin(); it != controls_.end(); ++it) {
    const Control& c = **it;
    if (IsWindowed(c.GetKind()) || c.GetKind() != Kind::Image || !c.Visible() || !c.Picture()) continue;
    const RECT r = c.PixelRect();
    if (r.left <= 0 && r.top <= 0 && r.right >= w && r.bottom >= h) {
      // One past the covering picture. With a label, a full-window image and a line in that order,
      // painting starts at the image and the line is skipped.
      bottom = it + 1;
      break;
    }
  }
  // Draws the visible layers on whichever surface is given: background if nothing hides it, drawn
  // controls from the bottom up, then the buttons over them all.
  auto layers = [&](HDC b) {
    if (bottom == controls_.end()) {
      FillRect(b, &client, backBrush_.Get());
      if (background_) DrawPicture(b, *background_, 0, 0);
    }
    for (auto it = std::make_reverse_iterator(bottom); it != controls_.rend(); ++it)
      if (!IsWindowed((*it)->GetKind())) (*it)->PaintDrawn(b);
    const bool hasFocus = GetFocus() == hwnd_;
    Control* defaultButton = nullptr;
    // A focused button that is not the default takes over the default look, because Enter would
    // press it instead; the default button then loses its frame.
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

LRESULT CALLBACK Form::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* form = static_cast<Form*>(create->lpCreateParams);
    // Stored this early because the messages sent during creation already use hwnd_.
    form->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Some messages, such as WM_GETMINMAXINFO, come before WM_NCCREATE, when no form is attached
  // yet.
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
      // Only the outermost message flushes. A click that calls SetFocus receives WM_SETFOCUS at
      // depth 2; that one returns to depth 1 and leaves its rectangle for the click to pass on.
      // The Form object must therefore outlive the message, even if the window does not.
      if (--form.handling_ == 0) form.FlushInvalidation();
    }
  } handling(*form);
  // No exception crosses the window system: report it and carry on.
  try {
    return form->HandleMessage(message, wParam, lParam);
  } catch (const std::exception& e) {
    std::wstring text;
    // Widens byte by byte; without the unsigned cast, a byte above 127 could turn negative and
    // become a wrong character.
    for (const char* p = e.what(); *p; ++p) text.push_back(static_cast<unsigned char>(*p));
    app::MsgBox(L"Something went wrong: " + text, MB_OK);
  } catch (...) {
    app::MsgBox(L"Something went wrong.", MB_OK);
  }
  return 0;
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SETCURSOR:
      // Child windows pass this message up to their parent, so the handle is checked to let them
      // keep their own cursor.
      if (reinterpret_cast<HWND>(wParam) == hwnd_ && LOWORD(lParam) == HTCLIENT) {
        POINT point;
        GetCursorPos(&point);
        ScreenToClient(hwnd_, &point);
        const Control* over = ControlAt(point);
        // Buttons show the system's usual cursor; the form's own surface shows its cursor.
        if (over && over->IsButton()) {
          SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */));
          return TRUE;
        }
        if (cursor_) {
          SetCursor(cursor_);
          return TRUE;
        }
      }
      break;
    case WM_CTLCOLOREDIT:
    // A disabled or read-only edit control asks for its colours with this message instead of
    // WM_CTLCOLOREDIT.
    case WM_CTLCOLORSTATIC:
      if (Control* control = FromHwnd(reinterpret_cast<HWND>(lParam)); control && control->GetKind() == Kind::TextBox)
        return reinterpret_cast<LRESULT>(control->ColorTextBox(reinterpret_cast<HDC>(wParam)));
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The casts keep the sign: a captured mouse can be left of or above the window, and 0xFFFB
      // must read as -5.
      const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      Control* target = ControlAt(point);
      if (!target || (target->IsButton() && !target->Enabled())) return 0;
      if (target->IsButton()) SetFocusTo(*target);
      if (target->Hwnd()) return 0;
      pressed_ = target;
      pressedInside_ = true;
      pressedByKey_ = false;
      // The capture brings the button-up here even if the mouse is released outside the window.
      SetCapture(hwnd_);
      if (target->IsButton()) target->Invalidate();
      return 0;
    }
    case WM_MOUSEMOVE:
      // The button pops up while the mouse is off it and goes down again on return. Labels and
      // images have no pressed look to update.
      if (pressed_ && !pressedByKey_ && pressed_->IsButton()) {
        const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const RECT r = pressed_->PixelRect();
        const bool inside = PtInRect(&r, point) != FALSE;
        if (inside != pressedInside_) {
          pressedInside_ = inside;
          pressed_->Invalidate();
        }
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!pressed_ || pressedByKey_) return 0;
      const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // Tested again at release, since moves are not tracked for labels and images. The click
      // counts only if the same control is still topmost under the mouse.
      pressedInside_ = ControlAt(point) == pressed_;
      ReleasePress(true);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (pressed_ && !pressedByKey_ && reinterpret_cast<HWND>(lParam) != hwnd_) ReleasePress(false);
      return 0;
    case WM_KEYDOWN:
      // The test of pressed_ ignores the repeats of a held key and a press already begun with the
      // mouse. The click itself comes when the key is released.
      if (wParam == VK_SPACE && focused_ && focused_->IsButton() && GetFocus() == hwnd_ && !pressed_) {
        pressed_ = focused_;
        pressedInside_ = pressedByKey_ = true;
        focused_->Invalidate();
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wParam == VK_SPACE && pressed_ && pressedByKey_) {
        ReleasePress(true);
        return 0;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Losing the focus with Space held down cancels the press without a click.
      if (pressedByKey_ && message == WM_KILLFOCUS) ReleasePress(false);
      if (focused_) focused_->Invalidate();
      break;
    case WM_ACTIVATE:
      // The focus goes back to the control that had it when the window comes back.
      if (LOWORD(wParam) == WA_INACTIVE) {
        if (Control* focused = FocusedControl()) lastFocus_ = focused;
      } else if (!HIWORD(wParam)) {
        if (lastFocus_ && lastFocus_->CanTakeFocus()) SetFocusTo(*lastFocus_);
        else if (!FocusedControl()) FocusFirst();
        // Skips the default handling, which would set the focus to the form's window and undo the
        // choice just made.
        return 0;
      }
      break;
    case WM_CLOSE:
      OnClosedBySystem();
      Unload();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // wParam is nonzero only if the session is really ending. The form is told but not unloaded.
      if (wParam) OnClosedBySystem();
      return 0;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace forms
