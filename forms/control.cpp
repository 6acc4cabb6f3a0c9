// Controls of a form: their properties, visibility, texts and pictures; text boxes and picture
// boxes get child windows, buttons and drawn controls live on the form's surface.
#include "form.h"

#include <algorithm>
#include <stdexcept>

#include "accessibility.h"
#include "form_internal.h"
#include "units.h"

namespace forms {

COLORREF ResolveColor(Color color) {
  if (color & kSystemColor) return GetSysColor(static_cast<int>(color & 0xFF));
  return static_cast<COLORREF>(color & 0x00FFFFFF);
}


RECT TwipsRect(int left, int top, int width, int height, int dpi) {
  const int l = TwipsToPixels(left, dpi), t = TwipsToPixels(top, dpi);
  return RECT{l, t, l + TwipsToPixels(width, dpi), t + TwipsToPixels(height, dpi)};
}

LRESULT CALLBACK PictureBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* control = reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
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
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

Control::Control(Form& form, const ControlDef& def, int dpi)
    : form_(form), def_(def), name_(def.name), caption_(def.caption), visible_(def.visible) {
  if (def.kind == Kind::Line) {
    rect_ = RECT{TwipsToPixels(def.left, dpi), TwipsToPixels(def.top, dpi), TwipsToPixels(def.width, dpi),
                 TwipsToPixels(def.height, dpi)};
    pen_ = Pen(CreatePen(def.insideSolid ? PS_INSIDEFRAME : PS_SOLID, def.lineWidth, ResolveColor(def.foreColor)));
  } else {
    rect_ = TwipsRect(def.left, def.top, def.width, def.height, dpi);
  }
  font_ = form.FontFor(def.font);
  if (def.kind == Kind::TextBox || (def.kind == Kind::Label && !def.transparent) || def.kind == Kind::PictureBox ||
      (def.kind == Kind::CommandButton && def.graphical) || (def.kind == Kind::Image && def.font.face))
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
    rect_.right = rect_.left + picture_->Width();
    rect_.bottom = rect_.top + picture_->Height();
  }
}

Control::~Control() {
  // Child windows go with their form's window; one destroyed on its own goes here.
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void Control::CreateWindowed(HWND parent, HINSTANCE instance) {
  const int x = rect_.left, y = rect_.top, w = rect_.right - rect_.left, h = rect_.bottom - rect_.top;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (visible_ ? WS_VISIBLE : 0) | (def_.enabled ? 0 : WS_DISABLED);
  DWORD exStyle = 0;
  const wchar_t* cls = L"EDIT";
  const wchar_t* text = caption_.c_str();
  switch (def_.kind) {
    case Kind::TextBox:
      style |= ES_LEFT | ES_AUTOVSCROLL;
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
  hwnd_ = CreateWindowExW(exStyle, cls, text, style, x, y, w, h, parent, nullptr, instance, this);
  if (!hwnd_) throw std::runtime_error("a control cannot be created");
  if (font_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  if (def_.kind == Kind::TextBox) SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);  // no limit of its own
}

HWND Control::FormHwnd() const { return form_.Hwnd(); }

RECT Control::Bounds() const {
  if (def_.kind == Kind::Line) {
    const int pad = def_.lineWidth + 1;
    return RECT{std::min(rect_.left, rect_.right) - pad, std::min(rect_.top, rect_.bottom) - pad,
                std::max(rect_.left, rect_.right) + pad, std::max(rect_.top, rect_.bottom) + pad};
  }
  // A disabled label's light copy lies one pixel down and right.
  if (def_.kind == Kind::Label && !def_.enabled) return RECT{rect_.left, rect_.top, rect_.right + 1, rect_.bottom + 1};
  return rect_;
}

void Control::Invalidate() const { form_.Invalidate(Bounds()); }

void Control::SetVisible(bool visible) {
  const bool was = visible_;
  // Asked without a round trip to the window system unless this control may hold the focus.
  const bool mayHoldFocus = hwnd_ ? true : form_.focused_ == this;
  if (!visible && was && mayHoldFocus && form_.FocusedControl() == this) form_.ControlHidden(*this);
  visible_ = visible;
  if (hwnd_) {
    ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
  } else if (was != visible) {
    Invalidate();
    NotifyControl(visible ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, *this);
  }
}

std::wstring Control::Text() const {
  if (hwnd_ && def_.kind == Kind::TextBox) {
    const int length = GetWindowTextLengthW(hwnd_);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, text.data(), length + 1)));
    return text;
  }
  return caption_;
}

void Control::SetText(const std::wstring& text) {
  if (hwnd_) {
    caption_ = text;
    // The same text again changes nothing on screen; setting it would still cost the field a
    // full repaint, its scroll bar included (milliseconds under Wine). Only its undo goes.
    if (def_.kind == Kind::TextBox && Text() == text) {
      SendMessageW(hwnd_, EM_EMPTYUNDOBUFFER, 0, 0);
      return;
    }
    SetWindowTextW(hwnd_, text.c_str());
    return;
  }
  if (text == caption_) return;
  caption_ = text;
  captionSize_.reset();
  ++revision_;
  if (visible_) Invalidate();
  if (!def_.accessibleName) NotifyControl(EVENT_OBJECT_NAMECHANGE, *this);
}

void Control::SetPicture(PicturePtr picture) {
  picture_ = std::move(picture);
  ++revision_;
  if (hwnd_) {
    if (def_.kind == Kind::PictureBox && def_.autoSize && picture_)
      SetWindowPos(hwnd_, nullptr, 0, 0, picture_->Width(), picture_->Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_, nullptr, FALSE);
  } else if (visible_) {
    Invalidate();
  }
}

bool Control::CanTakeFocus() const {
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

HBRUSH Control::ColorTextBox(HDC dc) const {
  SetTextColor(dc, ResolveColor(def_.foreColor));
  SetBkColor(dc, ResolveColor(def_.backColor));
  return backBrush_.Get();
}

}  // namespace forms
