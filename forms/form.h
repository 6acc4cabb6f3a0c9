// A form: a top-level window built from a FormDef, with its controls, stacking and tab order.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "definition.h"
#include "gdi.h"
#include "picture.h"

namespace forms {

class Form;
class FormAccessible;

// One control of a loaded form. Created when the form loads, destroyed when it unloads.
// Text boxes and picture boxes are child windows. Command buttons belong to the same upper
// layer but are windowless: the form paints them above the drawn controls and routes the mouse
// and keyboard to them itself, so that showing or hiding dozens of them costs no window calls.
class Control {
 public:
  Control(Form& form, const ControlDef& def, int dpi);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  ~Control();

  const ControlDef& Def() const { return def_; }
  const std::wstring& Name() const { return name_; }
  Kind GetKind() const { return def_.kind; }
  HWND Hwnd() const { return hwnd_; }  // nullptr for buttons and drawn controls
  bool IsButton() const { return def_.kind == Kind::CommandButton; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return def_.enabled; }

  // Caption of a button or label; text of a text box.
  std::wstring Text() const;
  void SetText(const std::wstring& text);

  // The picture of an image, picture box or button; an image stretches it to its box. An image
  // with a font in its definition that holds no picture shows its text instead, large and
  // centred on its back colour.
  const PicturePtr& Picture() const { return picture_; }
  void SetPicture(PicturePtr picture);

  // Place and size in client pixels.
  RECT PixelRect() const { return rect_; }
  // What painting the control may touch, in client pixels.
  RECT Bounds() const;
  // Which child of the form's accessible object this is (from 1).
  int AccessibleId() const { return accessibleId_; }
  HWND FormHwnd() const;
  bool CanTakeFocus() const;
  bool TakesClicks() const;  // drawn controls that catch mouse clicks (labels, images)

  // Runs the click routine bound to this control, if any.
  void Click();

  // Called by the form.
  void CreateWindowed(HWND parent, HINSTANCE instance);
  void PaintDrawn(HDC dc) const;
  void PaintButton(HDC dc, bool focused, bool pressed, bool defaultLook) const;
  void Invalidate() const;
  HBRUSH ColorTextBox(HDC dc) const;
  void PaintPictureBox(HDC dc) const;

 private:
  friend class Form;  // numbers the accessible children
  Form& form_;
  const ControlDef& def_;
  std::wstring name_;
  std::wstring caption_;
  RECT rect_{};
  bool visible_;
  HWND hwnd_ = nullptr;
  int accessibleId_ = 0;
  unsigned revision_ = 0;  // counts changes of caption and picture, for the form's surface
  HFONT font_ = nullptr;  // shared, owned by the form
  mutable std::optional<SIZE> captionSize_;  // a button's caption as drawn, once measured
  Brush backBrush_;
  Pen pen_;
  PicturePtr picture_;
};

class Form {
 public:
  explicit Form(const FormDef& def);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  const FormDef& Def() const { return def_; }

  // Creates the window (hidden) and its controls from the definition, then runs Form_Load.
  void Load();
  // Loads if needed and displays the window, modeless.
  void Show();
  // Loads if needed and displays the window in front of its owner, which takes no input
  // meanwhile; returns once the window has been unloaded.
  void ShowModal(Form& owner);
  // Destroys the window and its controls; the next Load starts from the definition again.
  void Unload();
  bool Loaded() const { return hwnd_ != nullptr; }
  HWND Hwnd() const { return hwnd_; }

  // A control of the loaded form by name; throws std::out_of_range for an unknown name.
  Control& Ctl(std::wstring_view name);
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

  // 0 normal, 1 minimised, 2 maximised.
  int WindowState() const;
  void SetWindowState(int state);

  // The outer frame, title bar and border included, in twips. A size below the smallest a
  // captioned window may have is raised to it: no zero or negative size reaches the window system.
  float Left() const;
  float Top() const;
  float Width() const;
  float Height() const;
  void SetLeft(float twips);
  void SetTop(float twips);
  void SetWidth(float twips);
  void SetHeight(float twips);

  std::wstring Caption() const;
  void SetCaption(const std::wstring& caption);
  Color BackColor() const { return def_.backColor; }
  int Dpi() const { return dpi_; }

  // The topmost control that takes the mouse at a client point: windowed layer first, then the
  // drawn controls that take clicks; nullptr over the bare surface.
  Control* ControlAt(POINT point) const;
  // The control that has the keyboard focus, if it is one of this form's.
  Control* FocusedControl() const;
  void SetFocusTo(Control& control);

  // Used by the event loop: Tab, Enter and Esc as a form handles them.
  bool HandleKey(const MSG& msg);
  // Runs the click routine bound to a control name, if any. Every click comes here, from the
  // mouse, the keyboard or an accessibility client: a routine that fails is reported and
  // OnClickFailed runs; nothing escapes.
  void RunClick(const std::wstring& name);
  // Makes the window the active one again, the focus back on the control that had it.
  void Activate();
  void Invalidate(const RECT& rect) const;
  // Hands gathered invalidations to the window system now (before a nested event loop), once
  // the focus has settled.
  void FlushInvalidation();

 protected:
  virtual void Form_Load() {}
  // The window system closes the window (Alt+F4, the task list, the end of the session):
  // runs before the window is unloaded.
  virtual void OnClosedBySystem() {}
  // A click routine failed with an exception: put the form right before the failure is reported.
  virtual void OnClickFailed() {}

  // Binds a click routine to a control name; bindings outlast unloads.
  void Bind(std::wstring_view control, std::function<void()> click);

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Mouse and keyboard messages: true when handled, with the result to return.
  bool HandleMouse(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool HandleKeyboard(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // While a form is displayed modally over this one: activation handed on to it.
  bool HandleModalOwner(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // Gives input back to the owner of a modal display, before this window goes.
  void EndModal();
  void Create(HWND owner);
  void Paint();
  Control* FromHwnd(HWND hwnd) const;
  void FocusFirst();
  void ReleasePress(bool click);
  // True for a press that belongs to the double-click of the last click and lands on something
  // else than it did: on what that click's routine revealed.
  bool IgnoredAfterLastClick(const Control* target, POINT point, DWORD time);
  void MoveFocus(bool forward);
  void SetOuter(int left, int top, int width, int height, UINT flags);
  SIZE MinimumOuterSize() const;

  friend class Control;
  friend class FormAccessible;
  void ControlHidden(Control& control);
  // Moves the focus on from a hidden control that still holds it, as Tab would.
  void SettleFocus();
  void MoveFocusOnFrom(Control& control);
  // A press began, ended or moved in or out of the control: its look and state change.
  void PressChanged(const Control& control);
  // An accessibility client's default action, run from the event loop as a click is.
  void RunDefaultAction(int childId);
  // Tells assistive technology where the focus lies among the windowless controls; inside a
  // message, once at its end, so that a focus passed on several times in one switch is heard once.
  void AnnounceFocus();
  void FlushFocusAnnouncement();
  HFONT FontFor(const FontDef& def);

  struct FontKey {
    std::wstring face;
    double points;
    int weight;
  };
  std::vector<std::pair<FontKey, Font>> fonts_;

  const FormDef& def_;
  HWND hwnd_ = nullptr;
  Form* modalOwner_ = nullptr;    // the form this one is displayed modally over
  Form* modalOver_ = nullptr;     // the form displayed modally over this one
  int dpi_ = 96;
  std::vector<std::unique_ptr<Control>> controls_;
  std::map<std::wstring, std::function<void()>, std::less<>> clicks_;
  PicturePtr background_;
  Brush backBrush_;
  HCURSOR cursor_ = nullptr;  // shared resource cursor: not destroyed
  HICON icon_ = nullptr;      // shared resource icon: not destroyed
  Bitmap canvas_;                 // off-screen surface, kept between paints
  SIZE canvasSize_{};
  Control* focused_ = nullptr;    // a button with the focus (the form's window holds it then)
  Control* pressed_ = nullptr;    // a control pressed by the mouse or the space bar
  bool pressedInside_ = false;    // the mouse still over the pressed button
  bool pressedByKey_ = false;
  POINT pressPoint_{};            // where and when the mouse press began
  DWORD pressTime_ = 0;
  // The last mouse click that ran its control's routine, and the last press of its double-click.
  struct LastClick {
    const Control* control = nullptr;
    POINT point{};
    DWORD time = 0;
  } lastClick_;
  Control* lastFocus_ = nullptr;  // the last control with the focus: given it back on activation
  DWORD keepActiveUntil_ = 0;     // after Activate: the shell's late activation is taken back until then
  int handling_ = 0;              // depth of messages being handled
  mutable RECT dirty_{};
  mutable bool hasDirty_ = false;
  FormAccessible* accessible_ = nullptr;  // handed to assistive technology; cut off on unload
  bool focusToAnnounce_ = false;
  bool focusToSettle_ = false;  // a hidden button holds the focus until the message is handled
  std::vector<Control*> accessibleOrder_;  // child id n is accessibleOrder_[n - 1]

  // How each control looked when the surface was last composed: a paint composes again only
  // what differs, so a window that comes back to a look it had costs one copy.
  struct Look {
    bool visible = false;
    unsigned revision = 0;
    bool focused = false, pressed = false, defaultLook = false;
    bool operator==(const Look& other) const {
      if (!visible && !other.visible) return true;
      return visible == other.visible && revision == other.revision && focused == other.focused &&
             pressed == other.pressed && defaultLook == other.defaultLook;
    }
  };
  std::vector<Look> composed_;  // empty: nothing composed yet
};

}  // namespace forms
