// How each control looks: labels, lines and images drawn on the form, windowless buttons with
// their pressed, focus and default looks, and the picture box's window.
#include "form.h"

#include <algorithm>

namespace forms {

void Control::PaintDrawn(HDC dc) const {
  if (!visible_) return;
  switch (def_.kind) {
    case Kind::Image:
      if (picture_) {
        DrawPictureStretched(dc, *picture_, rect_);
      } else if (!caption_.empty() && font_) {
        // No picture but a text to show in its place: the text centred on the back colour.
        FillRect(dc, &rect_, backBrush_.Get());
        Selection select(dc, font_);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ResolveColor(def_.foreColor));
        RECT box = rect_;
        DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &box,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      }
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

void Control::PaintButton(HDC dc, bool focused, bool pressed, bool defaultLook) const {
  if (!visible_) return;
  RECT box = rect_;
  if (defaultLook) {
    // The default button wears a dark frame around its edge.
    FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&box, -1, -1);
  }
  if (def_.graphical) {
    FillRect(dc, &box, backBrush_.Get());
    DrawEdge(dc, &box, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  } else {
    DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  }
  const int shift = pressed ? 1 : 0;
  if (picture_) {
    const int x = box.left + (box.right - box.left - picture_->Width()) / 2 + shift;
    const int y = box.top + (box.bottom - box.top - picture_->Height()) / 2 + shift;
    // Keep the picture inside the raised edge.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, box.left + 2, box.top + 2, box.right - 2, box.bottom - 2);
    if (def_.useMaskColor)
      DrawPictureTransparent(dc, *picture_, x, y, ResolveColor(def_.maskColor));
    else
      DrawPicture(dc, *picture_, x, y);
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
      RECT measure = text;
      DrawTextW(dc, caption_.c_str(), -1, &measure, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
      captionSize_ = SIZE{measure.right - measure.left, measure.bottom - measure.top};
    }
    const int width = captionSize_->cx, height = captionSize_->cy;
    text.top += std::max(0, static_cast<int>(text.bottom - text.top - height) / 2);
    OffsetRect(&text, shift, shift);
    DrawTextW(dc, caption_.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    const int left = text.left + std::max(0, static_cast<int>(text.right - text.left - width) / 2);
    ring = RECT{left - 2, text.top - 1, left + width + 2, text.top + height + 1};
    RECT inner = box;
    InflateRect(&inner, -2, -2);
    IntersectRect(&ring, &ring, &inner);
  }
  if (focused) {
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &ring);
  }
}

void Control::PaintPictureBox(HDC dc) const {
  RECT client;
  GetClientRect(hwnd_, &client);
  FillRect(dc, &client, backBrush_.Get());
  if (picture_) DrawPicture(dc, *picture_, 0, 0);
}

}  // namespace forms
