// The form's accessible object (MSAA): the windowless controls as children that a screen
// reader, a magnifier or a UI-automation tool can find, read and press, as they would find
// child windows; and the events that keep those tools up to date.
#include "accessibility.h"

#include <oleacc.h>

#include <algorithm>
#include <new>
#include <string>

#include "form.h"
#include "form_internal.h"

namespace forms {

std::vector<std::size_t> AccessibleOrder(const std::vector<ControlDef>& controls) {
  auto takesFocus = [](const ControlDef& def) {
    return (def.kind == Kind::CommandButton || def.kind == Kind::TextBox) && def.tabIndex != kNoTabStop;
  };
  std::vector<std::size_t> order, others;
  for (std::size_t i = 0; i < controls.size(); ++i) (takesFocus(controls[i]) ? order : others).push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return controls[a].tabIndex < controls[b].tabIndex; });
  order.insert(order.end(), others.begin(), others.end());
  return order;
}

long AccessibleRole(Kind kind) {
  switch (kind) {
    case Kind::CommandButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case Kind::TextBox:
      return ROLE_SYSTEM_TEXT;
    case Kind::PictureBox:
    case Kind::Image:
      return ROLE_SYSTEM_GRAPHIC;
    case Kind::Label:
      return ROLE_SYSTEM_STATICTEXT;
    case Kind::Line:
      return ROLE_SYSTEM_SEPARATOR;
  }
  return ROLE_SYSTEM_CLIENT;
}

void NotifyControl(DWORD event, const Control& control) {
  if (control.Hwnd() || control.AccessibleId() == 0) return;  // child windows tell for themselves
  if (HWND form = control.FormHwnd()) NotifyWinEvent(event, form, OBJID_CLIENT, control.AccessibleId());
}

namespace {

BSTR MakeBstr(const std::wstring& text) { return SysAllocStringLen(text.data(), static_cast<UINT>(text.size())); }

// The window system's own object for a child window, as clients expect for windowed children.
HRESULT WindowObject(HWND hwnd, IDispatch** out) {
  return CreateStdAccessibleObject(hwnd, OBJID_WINDOW, __uuidof(IDispatch), reinterpret_cast<void**>(out));
}

}  // namespace

// COM interfaces have no virtual destructor; the object deletes itself in Release.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif
// Answers for one form while the form is loaded. Calls arrive on the form's thread (the
// apartment's message loop), between messages or inside a nested loop; the default action is
// therefore posted and run from the event loop, so that no click routine runs inside a call.
class FormAccessible final : public IAccessible {
 public:
  explicit FormAccessible(Form& form) : form_(&form) {}
  FormAccessible(const FormAccessible&) = delete;
  FormAccessible& operator=(const FormAccessible&) = delete;

  void Disconnect() { form_ = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: clients of this object use its vtable, as they do for the window system's objects.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!Alive()) return RPC_E_DISCONNECTED;
    return WindowObject(form_->Hwnd(), parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    if (!Alive()) return RPC_E_DISCONNECTED;
    *count = static_cast<long>(form_->accessibleOrder_.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    Control* control = nullptr;
    if (HRESULT hr = Resolve(child, control); hr != S_OK) return hr;
    if (!control) return E_INVALIDARG;
    if (!control->Hwnd()) return S_FALSE;  // a simple element: asked through this object
    return WindowObject(control->Hwnd(), out);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return Text(child, name, [this](Control* control) -> std::wstring {
      if (!control) return form_->Caption();
      if (control->Def().accessibleName) return control->Def().accessibleName;
      if (control->GetKind() == Kind::TextBox) return {};  // its text is its value
      return control->Text();
    });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    Control* control = nullptr;
    if (HRESULT hr = Resolve(child, control); hr != S_OK) return hr;
    if (!control || control->GetKind() != Kind::TextBox) return DISP_E_MEMBERNOTFOUND;
    try {
      *value = MakeBstr(control->Text());
    } catch (...) {  // nothing crosses into the caller
      return E_OUTOFMEMORY;
    }
    return *value ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override { return Nothing(child, text); }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    VariantInit(role);
    Control* control = nullptr;
    if (HRESULT hr = Resolve(child, control); hr != S_OK) return hr;
    role->vt = VT_I4;
    role->lVal = control ? AccessibleRole(control->GetKind()) : ROLE_SYSTEM_CLIENT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    VariantInit(state);
    Control* control = nullptr;
    if (HRESULT hr = Resolve(child, control); hr != S_OK) return hr;
    state->vt = VT_I4;
    state->lVal = control ? StateOf(*control) : FormState();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return Nothing(child, help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return Alive() ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override { return Nothing(child, keys); }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    VariantInit(focus);
    if (!Alive()) return RPC_E_DISCONNECTED;
    HWND has = GetFocus();
    if (has == form_->Hwnd()) {
      const Control* control = form_->focused_;
      focus->vt = VT_I4;
      focus->lVal = control ? control->AccessibleId() : CHILDID_SELF;
      return S_OK;
    }
    if (Control* control = form_->FromHwnd(has)) return ChildVariant(*control, focus);
    return S_FALSE;  // neither the form nor any of its controls has it
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    VariantInit(selection);
    return Alive() ? S_FALSE : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!action) return E_POINTER;
    *action = nullptr;
    Control* control = nullptr;
    if (HRESULT hr = Resolve(child, control); hr != S_OK) return hr;
    const wchar_t* name = control ? ActionName(*control) : nullptr;
    if (!name) return DISP_E_MEMBERNOTFOUND;
    *action = SysAllocString(name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    Control* control = nullptr;
    if (HRESULT hr = Resolve(child, control); hr != S_OK) return hr;
    if (flags != SELFLAG_TAKEFOCUS) return DISP_E_MEMBERNOTFOUND;  // nothing here is selectable
    if (!control) {
      SetFocus(form_->Hwnd());
      return S_OK;
    }
    if (!control->CanTakeFocus()) return E_FAIL;
    form_->SetFocusTo(*control);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    Control* control = nullptr;
    if (HRESULT hr = Resolve(child, control); hr != S_OK) return hr;
    RECT r{};
    if (!control) {
      GetClientRect(form_->Hwnd(), &r);
      MapWindowPoints(form_->Hwnd(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    } else if (control->Hwnd()) {
      GetWindowRect(control->Hwnd(), &r);
    } else {
      r = control->PixelRect();
      if (control->GetKind() == Kind::Line)
        r = RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right) + 1,
                 std::max(r.top, r.bottom) + control->Def().lineWidth};
      MapWindowPoints(form_->Hwnd(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    }
    *left = r.left, *top = r.top, *width = r.right - r.left, *height = r.bottom - r.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    VariantInit(end);
    Control* from = nullptr;
    if (HRESULT hr = Resolve(start, from); hr != S_OK) return hr;
    const long count = static_cast<long>(form_->accessibleOrder_.size());
    long to = 0;
    switch (direction) {
      case NAVDIR_FIRSTCHILD:
      case NAVDIR_LASTCHILD:
        if (from) return E_INVALIDARG;  // simple elements have no children
        to = direction == NAVDIR_FIRSTCHILD ? 1 : count;
        break;
      case NAVDIR_NEXT:
      case NAVDIR_PREVIOUS:
        if (!from) return S_FALSE;  // siblings of the client area are the window's business
        to = from->AccessibleId() + (direction == NAVDIR_NEXT ? 1 : -1);
        break;
      case NAVDIR_UP:
      case NAVDIR_DOWN:
      case NAVDIR_LEFT:
      case NAVDIR_RIGHT:
        if (!from) return S_FALSE;
        to = Beside(*from, direction);
        break;
      default:
        return E_INVALIDARG;
    }
    if (to < 1 || to > count) return S_FALSE;
    return ChildVariant(*form_->accessibleOrder_[static_cast<std::size_t>(to - 1)], end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
    if (!hit) return E_POINTER;
    VariantInit(hit);
    if (!Alive()) return RPC_E_DISCONNECTED;
    POINT point{x, y};
    ScreenToClient(form_->Hwnd(), &point);
    RECT client;
    GetClientRect(form_->Hwnd(), &client);
    if (!PtInRect(&client, point)) return S_FALSE;
    if (Control* control = form_->ControlAt(point)) return ChildVariant(*control, hit);
    hit->vt = VT_I4;
    hit->lVal = CHILDID_SELF;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    Control* control = nullptr;
    if (HRESULT hr = Resolve(child, control); hr != S_OK) return hr;
    if (!control || !ActionName(*control)) return DISP_E_MEMBERNOTFOUND;
    if (!control->Visible() || !control->Enabled()) return E_FAIL;  // out of the mouse's reach too
    // Run from the event loop, not inside this call: the routine may open a modal box or
    // unload the form, and the caller must get its answer first.
    PostMessageW(form_->Hwnd(), kDefaultActionMessage, static_cast<WPARAM>(control->AccessibleId()), 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return Alive() ? E_NOTIMPL : RPC_E_DISCONNECTED; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return Alive() ? E_NOTIMPL : RPC_E_DISCONNECTED; }

 private:
  bool Alive() const { return form_ && form_->Hwnd(); }

  // The control a VARIANT names (nullptr for the form itself); S_OK when it names one.
  HRESULT Resolve(const VARIANT& child, Control*& control) const {
    control = nullptr;
    if (!Alive()) return RPC_E_DISCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) return S_OK;
    if (child.lVal < 1 || static_cast<std::size_t>(child.lVal) > form_->accessibleOrder_.size()) return E_INVALIDARG;
    control = form_->accessibleOrder_[static_cast<std::size_t>(child.lVal - 1)];
    return S_OK;
  }

  template <typename Get>
  HRESULT Text(const VARIANT& child, BSTR* out, Get get) {
    if (!out) return E_POINTER;
    *out = nullptr;
    Control* control = nullptr;
    if (HRESULT hr = Resolve(child, control); hr != S_OK) return hr;
    try {
      const std::wstring text = get(control);
      if (text.empty()) return S_FALSE;
      *out = MakeBstr(text);
    } catch (...) {  // nothing crosses into the caller
      return E_OUTOFMEMORY;
    }
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT Nothing(const VARIANT& child, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    Control* control = nullptr;
    if (HRESULT hr = Resolve(child, control); hr != S_OK) return hr;
    return S_FALSE;
  }

  // A child with a window of its own is handed out as that window's object.
  static HRESULT ChildVariant(Control& control, VARIANT* out) {
    VariantInit(out);
    if (control.Hwnd()) {
      IDispatch* object = nullptr;
      if (SUCCEEDED(WindowObject(control.Hwnd(), &object)) && object) {
        out->vt = VT_DISPATCH;
        out->pdispVal = object;
        return S_OK;
      }
    }
    out->vt = VT_I4;
    out->lVal = control.AccessibleId();
    return S_OK;
  }

  const wchar_t* ActionName(const Control& control) const {
    if (control.IsButton()) return L"Press";
    // Drawn controls act only where a routine waits for their click (the full-window image).
    if ((control.GetKind() == Kind::Label || control.GetKind() == Kind::Image) &&
        form_->clicks_.count(control.Name()))
      return L"Click";
    return nullptr;
  }

  long FormState() const {
    long state = STATE_SYSTEM_FOCUSABLE;
    if (GetFocus() == form_->Hwnd()) state |= STATE_SYSTEM_FOCUSED;
    return state;
  }

  long StateOf(const Control& control) const {
    long state = 0;
    const bool visible = control.Hwnd() ? IsWindowVisible(control.Hwnd()) != FALSE : control.Visible();
    if (!visible) state |= STATE_SYSTEM_INVISIBLE;
    if (!control.Enabled()) state |= STATE_SYSTEM_UNAVAILABLE;
    switch (control.GetKind()) {
      case Kind::CommandButton:
      case Kind::TextBox:
        if (control.Def().tabIndex != kNoTabStop) state |= STATE_SYSTEM_FOCUSABLE;
        break;
      case Kind::Label:
        state |= STATE_SYSTEM_READONLY;
        break;
      default:
        break;
    }
    if (form_->FocusedControl() == &control) state |= STATE_SYSTEM_FOCUSED;
    if (control.Def().isDefault) state |= STATE_SYSTEM_DEFAULT;
    if (form_->pressed_ == &control && form_->pressedInside_) state |= STATE_SYSTEM_PRESSED;
    return state;
  }

  // The nearest visible sibling whose middle lies beyond the edge faced; 0 for none.
  long Beside(const Control& from, long direction) const {
    const RECT a = from.PixelRect();
    const long ax = (a.left + a.right) / 2, ay = (a.top + a.bottom) / 2;
    long best = 0;
    long long bestDistance = 0;
    for (const Control* other : form_->accessibleOrder_) {
      if (other == &from || !other->Visible() || other->GetKind() == Kind::Line) continue;
      const RECT b = other->PixelRect();
      const long bx = (b.left + b.right) / 2, by = (b.top + b.bottom) / 2;
      const long dx = bx - ax, dy = by - ay;
      const bool ahead = (direction == NAVDIR_UP && by <= a.top) || (direction == NAVDIR_DOWN && by >= a.bottom) ||
                         (direction == NAVDIR_LEFT && bx <= a.left) || (direction == NAVDIR_RIGHT && bx >= a.right);
      if (!ahead) continue;
      const long long distance = static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy;
      if (!best || distance < bestDistance) best = other->AccessibleId(), bestDistance = distance;
    }
    return best;
  }

  LONG references_ = 1;
  Form* form_;
};
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

LRESULT AnswerGetObject(Form& form, FormAccessible*& object, WPARAM wParam) {
  if (!object) object = new (std::nothrow) FormAccessible(form);
  if (!object) return 0;
  return LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
}

void DisconnectAccessible(FormAccessible*& object) {
  if (!object) return;
  object->Disconnect();
  // Remote clients' proxies stop reaching the object; in-process holders find it cut off.
  CoDisconnectObject(static_cast<IAccessible*>(object), 0);
  object->Release();
  object = nullptr;
}

}  // namespace forms
