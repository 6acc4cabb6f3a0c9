// The forms as assistive technology sees them: the real program read, pressed and listened to
// from another process, and a form's accessible object in-process, where a client may hold it
// longer than the form lives.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "about/frmAbout.h"
#include "board/frmMain.h"
#include "board/slot_table.h"
#include "forms/accessibility.h"
#include "forms/app.h"
#include "forms/com_ptr.h"
#include "forms/form.h"
#include "running_program.h"
#include "test_support.h"

namespace {

using forms::ComPtr;
using forms::ControlDef;
using forms::Kind;

VARIANT Child(long id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

std::wstring Name(IAccessible& acc, long id) {
  BSTR name = nullptr;
  if (FAILED(acc.get_accName(Child(id), &name)) || !name) return {};
  std::wstring text(name, SysStringLen(name));
  SysFreeString(name);
  return text;
}

long Role(IAccessible& acc, long id) {
  VARIANT role;
  VariantInit(&role);
  return SUCCEEDED(acc.get_accRole(Child(id), &role)) && role.vt == VT_I4 ? role.lVal : -1;
}

long State(IAccessible& acc, long id) {
  VARIANT state;
  VariantInit(&state);
  return SUCCEEDED(acc.get_accState(Child(id), &state)) && state.vt == VT_I4 ? state.lVal : -1;
}

// Left, top, width, height in screen pixels.
std::vector<long> Location(IAccessible& acc, long id) {
  long x = 0, y = 0, w = 0, h = 0;
  if (FAILED(acc.accLocation(&x, &y, &w, &h, Child(id)))) return {};
  return {x, y, w, h};
}

bool Invisible(IAccessible& acc, long id) { return (State(acc, id) & STATE_SYSTEM_INVISIBLE) != 0; }

// The child id a control of a definition has.
long IdOf(const std::vector<ControlDef>& defs, std::wstring_view name) {
  const auto order = forms::AccessibleOrder(defs);
  for (std::size_t i = 0; i < order.size(); ++i)
    if (defs[order[i]].name == name) return static_cast<long>(i + 1);
  return 0;
}

long BoardId(std::wstring_view name) { return IdOf(board::MainFormDef().controls, name); }

const board::Slot& SlotCaptioned(std::wstring_view caption) {
  for (const board::Slot& slot : board::kSlots)
    if (slot.caption == caption) return slot;
  return board::kSlots[0];
}

void PostClick(HWND hwnd, int x, int y) {
  PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

class RunningBoard : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program_.Started()) << "zolvane.exe not found beside the tests folder";
    ASSERT_TRUE(test::PumpUntil([&] { return program_.Window() != nullptr; }, 15000)) << "the board never showed";
    board_ = program_.Window();
  }
  bool Locked() const { return !shell_.TaskbarVisible() && !shell_.DesktopVisible(); }
  bool Restored() const { return shell_.TaskbarVisible() && shell_.DesktopVisible(); }

  test::FakeShell shell_;
  test::Program program_;
  HWND board_ = nullptr;
};

TEST_F(RunningBoard, AnotherProcessReadsEveryButtonAndPressesASlot) {
  ComPtr<IAccessible> acc;
  ASSERT_HRESULT_SUCCEEDED(
      AccessibleObjectFromWindow(board_, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(acc.Put())));
  const auto& defs = board::MainFormDef().controls;
  long count = 0;
  ASSERT_HRESULT_SUCCEEDED(acc->get_accChildCount(&count));
  EXPECT_EQ(count, static_cast<long>(defs.size()));

  POINT origin{0, 0};
  ClientToScreen(board_, &origin);
  auto at = [&](long x, long y, long w, long h) { return std::vector<long>{origin.x + x, origin.y + y, w, h}; };
  for (const ControlDef& def : defs) {
    if (def.kind != Kind::CommandButton) continue;
    const long id = BoardId(def.name);
    const std::string where(def.name, def.name + wcslen(def.name));
    EXPECT_EQ(Role(*acc.Get(), id), ROLE_SYSTEM_PUSHBUTTON) << where;
    EXPECT_EQ(Name(*acc.Get(), id), def.accessibleName ? def.accessibleName : def.caption) << where;
    EXPECT_FALSE(Invisible(*acc.Get(), id)) << where;
  }
  EXPECT_EQ(Location(*acc.Get(), BoardId(L"Command57")), at(472, 0, 81, 25));
  EXPECT_EQ(Name(*acc.Get(), BoardId(L"Command57")), L"MINIMIZE");
  EXPECT_EQ(Location(*acc.Get(), BoardId(L"Command56")), at(560, 0, 81, 25));
  EXPECT_EQ(Name(*acc.Get(), BoardId(L"Command56")), L"EXIT");
  for (const board::Slot& slot : board::kSlots) {
    const long id = BoardId(slot.control);
    EXPECT_EQ(Name(*acc.Get(), id), slot.caption);
    EXPECT_EQ(Location(*acc.Get(), id), at(slot.left / 15, slot.top / 15, slot.width / 15, slot.height / 15))
        << std::string(slot.control, slot.control + wcslen(slot.control));
  }
  // The logo is named for what it does, and holds the focus at start.
  const long logo = BoardId(L"Command13");
  EXPECT_EQ(Name(*acc.Get(), logo), L"About");
  VARIANT focus;
  VariantInit(&focus);
  ASSERT_HRESULT_SUCCEEDED(acc->get_accFocus(&focus));
  EXPECT_EQ(focus.vt, VT_I4);
  EXPECT_EQ(focus.lVal, logo);
  EXPECT_EQ(State(*acc.Get(), logo) & (STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE),
            STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE);
  // Labels and the image have their roles; the note field is its own window's object.
  EXPECT_EQ(Role(*acc.Get(), BoardId(L"Label2")), ROLE_SYSTEM_STATICTEXT);
  EXPECT_EQ(Name(*acc.Get(), BoardId(L"Label2")), L"Be Back At:");
  EXPECT_EQ(Role(*acc.Get(), BoardId(L"Image1")), ROLE_SYSTEM_GRAPHIC);
  IDispatch* note = nullptr;
  EXPECT_EQ(acc->get_accChild(Child(BoardId(L"Text1")), &note), S_OK);
  EXPECT_NE(note, nullptr);
  if (note) note->Release();

  // The default action of "8:15" runs its slot: the graphic, the desktop locked, "EXIT" gone.
  const long slot = BoardId(SlotCaptioned(L"8:15").control);
  BSTR action = nullptr;
  ASSERT_HRESULT_SUCCEEDED(acc->get_accDefaultAction(Child(slot), &action));
  EXPECT_EQ(std::wstring(action ? action : L""), L"Press");
  SysFreeString(action);
  ASSERT_HRESULT_SUCCEEDED(acc->accDoDefaultAction(Child(slot)));
  ASSERT_TRUE(test::PumpUntil([&] { return Locked(); }, 10000)) << "the default action did not lock the desktop";
  EXPECT_TRUE(test::PumpUntil([&] { return Invisible(*acc.Get(), BoardId(L"Command56")); }, 2000));
  EXPECT_FALSE(Invisible(*acc.Get(), BoardId(L"Image1")));
  EXPECT_FALSE(Invisible(*acc.Get(), BoardId(L"Label6")));
  EXPECT_TRUE(Invisible(*acc.Get(), slot));
  EXPECT_EQ(acc->accDoDefaultAction(Child(BoardId(L"Command56"))), E_FAIL);  // hidden: out of reach

  // A click on the graphic brings "EXIT" back.
  PostClick(board_, 300, 200);
  ASSERT_TRUE(test::PumpUntil([&] { return Restored(); }, 10000)) << "the click on the graphic did not restore";
  EXPECT_TRUE(test::PumpUntil([&] { return !Invisible(*acc.Get(), BoardId(L"Command56")); }, 2000));
  EXPECT_TRUE(Invisible(*acc.Get(), BoardId(L"Image1")));

  // Held after the program has gone: an error, never a crash.
  PostMessageW(board_, WM_CLOSE, 0, 0);
  ASSERT_TRUE(test::PumpUntil([&] { return program_.Ended(); }, 10000));
  EXPECT_TRUE(FAILED(acc->get_accChildCount(&count)));
}

// The About window of a process: a visible form window of its own caption.
struct FindAbout {
  DWORD process;
  HWND found = nullptr;
};

BOOL CALLBACK MatchAbout(HWND hwnd, LPARAM context) {
  auto* find = reinterpret_cast<FindAbout*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  wchar_t caption[64] = {};
  GetWindowTextW(hwnd, caption, 64);
  if (owner == find->process && IsWindowVisible(hwnd) && std::wstring(caption) == L"About Quellary") {
    find->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

HWND AboutWindow(DWORD process) {
  FindAbout find{process};
  EnumWindows(MatchAbout, reinterpret_cast<LPARAM>(&find));
  return find.found;
}

TEST_F(RunningBoard, AnotherProcessOpensTheAboutWindowAndPressesItsDefaultButton) {
  ComPtr<IAccessible> board;
  ASSERT_HRESULT_SUCCEEDED(
      AccessibleObjectFromWindow(board_, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(board.Put())));
  ASSERT_HRESULT_SUCCEEDED(board->accDoDefaultAction(Child(BoardId(L"Command13"))));
  HWND about = nullptr;
  ASSERT_TRUE(test::PumpUntil([&] { return (about = AboutWindow(program_.Id())) != nullptr; }, 10000))
      << "the logo's default action did not open the About window";

  ComPtr<IAccessible> acc;
  ASSERT_HRESULT_SUCCEEDED(
      AccessibleObjectFromWindow(about, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(acc.Put())));
  const auto& defs = about::AboutFormDef().controls;
  const long ok = IdOf(defs, L"cmdOK"), copyright = IdOf(defs, L"Command1");
  EXPECT_EQ(ok, 1);  // first in the tab order
  EXPECT_EQ(Name(*acc.Get(), ok), L"OK");
  EXPECT_EQ(Role(*acc.Get(), ok), ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_TRUE(test::PumpUntil(
      [&] { return (State(*acc.Get(), ok) & STATE_SYSTEM_FOCUSED) != 0; }, 2000));
  EXPECT_NE(State(*acc.Get(), ok) & STATE_SYSTEM_DEFAULT, 0);
  EXPECT_EQ(Name(*acc.Get(), copyright), L"Copyright");
  EXPECT_EQ(State(*acc.Get(), copyright) & STATE_SYSTEM_DEFAULT, 0);
  EXPECT_EQ(Role(*acc.Get(), IdOf(defs, L"picIcon")), ROLE_SYSTEM_GRAPHIC);
  EXPECT_EQ(Name(*acc.Get(), IdOf(defs, L"Label3")), L"Zolvane?");
  POINT origin{0, 0};
  ClientToScreen(about, &origin);
  EXPECT_EQ(Location(*acc.Get(), ok), (std::vector<long>{origin.x + 296, origin.y + 208, 73, 33}));

  // "OK" runs the closing animation; the window goes and the board comes back.
  ASSERT_HRESULT_SUCCEEDED(acc->accDoDefaultAction(Child(ok)));
  ASSERT_TRUE(test::PumpUntil([&] { return !IsWindow(about); }, 20000)) << "the About window did not close";
  EXPECT_TRUE(test::PumpUntil([&] { return !IsIconic(board_); }, 5000));
  long count = 0;
  EXPECT_TRUE(FAILED(acc->get_accChildCount(&count)));  // held after its window is gone
  EXPECT_HRESULT_SUCCEEDED(board->get_accChildCount(&count));
  EXPECT_EQ(count, static_cast<long>(board::MainFormDef().controls.size()));
}

struct Heard {
  HWND window = nullptr;
  std::vector<std::pair<DWORD, long>> events;  // event, child id
  std::vector<long> Of(DWORD event) const {
    std::vector<long> ids;
    for (const auto& [e, id] : events)
      if (e == event) ids.push_back(id);
    return ids;
  }
};
Heard g_heard;

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  // The windowless controls' events: the form's client area with a child id.
  if (hwnd == g_heard.window && object == OBJID_CLIENT && child != CHILDID_SELF) g_heard.events.emplace_back(event, child);
}

std::vector<long> Sorted(std::vector<long> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST_F(RunningBoard, AnotherProcessHearsTheFocusMoveAndTheBoardChange) {
  g_heard = Heard{board_, {}};
  HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_FOCUS, nullptr, OnWinEvent, program_.Id(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);

  // From the logo, Tab goes to the note field (a window of its own), then "Lunch", then "Meeting".
  for (int i = 0; i < 3; ++i) {
    PostMessageW(board_, WM_KEYDOWN, VK_TAB, 0);
    PostMessageW(board_, WM_KEYUP, VK_TAB, 0);
  }
  test::PumpUntil([&] { return g_heard.Of(EVENT_OBJECT_FOCUS).size() >= 2; }, 5000);
  test::Pump(200);
  EXPECT_EQ(g_heard.Of(EVENT_OBJECT_FOCUS), (std::vector<long>{BoardId(L"Command1"), BoardId(L"Command2")}));

  // A slot click hides every button but "HELP!" and the two board hints, and shows the return
  // hint: one event each.
  std::vector<long> buttons;
  for (int n = 1; n <= 57; ++n) buttons.push_back(BoardId(L"Command" + std::to_wstring(n)));
  std::vector<long> hidden = buttons;
  hidden.push_back(BoardId(L"Label3"));
  hidden.push_back(BoardId(L"Label7"));
  g_heard.events.clear();
  const board::Slot& slot = SlotCaptioned(L"11:30");
  PostClick(board_, (slot.left + slot.width / 2) / 15, (slot.top + slot.height / 2) / 15);
  ASSERT_TRUE(test::PumpUntil([&] { return Locked(); }, 10000));
  test::Pump(200);
  EXPECT_EQ(Sorted(g_heard.Of(EVENT_OBJECT_HIDE)), Sorted(hidden));
  EXPECT_EQ(g_heard.Of(EVENT_OBJECT_SHOW), std::vector<long>{BoardId(L"Label6")});
  // The focus: on the button pressed, then, as the switch hides button after button, once on
  // where it comes to rest ("HELP!", the last in the tab order), not on each button between.
  EXPECT_EQ(g_heard.Of(EVENT_OBJECT_FOCUS), (std::vector<long>{BoardId(slot.control), BoardId(L"Command60")}));

  // The way back: the same, the other way round, and the image hidden.
  g_heard.events.clear();
  PostClick(board_, 300, 200);
  ASSERT_TRUE(test::PumpUntil([&] { return Restored(); }, 10000));
  test::Pump(200);
  EXPECT_EQ(Sorted(g_heard.Of(EVENT_OBJECT_SHOW)), Sorted(hidden));
  EXPECT_EQ(Sorted(g_heard.Of(EVENT_OBJECT_HIDE)), Sorted({BoardId(L"Image1"), BoardId(L"Label6")}));
  UnhookWinEvent(hook);
}

// In-process: a form with a button that unloads it, one that is hidden, a note field, and a
// picture that takes clicks.
ControlDef Def(const wchar_t* name, Kind kind, int left, int top, int tab, const wchar_t* caption) {
  ControlDef c;
  c.name = name;
  c.kind = kind;
  c.left = left, c.top = top, c.width = 1500, c.height = 450;
  c.tabIndex = tab;
  c.caption = caption;
  c.font = forms::kStandardFont;
  return c;
}

forms::FormDef SmallDef() {
  forms::FormDef f;
  f.name = L"small";
  f.caption = L"Small";
  f.clientLeft = 1500, f.clientTop = 1500, f.clientWidth = 6000, f.clientHeight = 3000;
  ControlDef close = Def(L"Close", Kind::CommandButton, 150, 150, 2, L"Close");
  close.isDefault = true;
  ControlDef hidden = Def(L"Hidden", Kind::CommandButton, 150, 750, 0, L"Hidden");
  hidden.visible = false;
  ControlDef text = Def(L"Text", Kind::TextBox, 1800, 150, 1, L"typed");
  ControlDef label = Def(L"Label", Kind::Label, 1800, 750, forms::kNoTabStop, L"Read me");
  ControlDef image = Def(L"Image", Kind::Image, 0, 1500, forms::kNoTabStop, L"");
  image.width = 6000;
  f.controls = {close, hidden, text, label, image};
  return f;
}

class Small : public forms::Form {
 public:
  Small() : forms::Form(def_) {
    Bind(L"Close", [this] {
      clicks += L"Close;";
      Unload();
    });
    Bind(L"Image", [this] { clicks += L"Image;"; });
  }
  static const forms::FormDef& Definition() { return def_; }
  std::wstring clicks;

 private:
  inline static const forms::FormDef def_ = SmallDef();
};

TEST(AccessibleObject, ChildrenInTabOrderThenTheRestWithStatesHitTestAndNavigation) {
  Small form;
  form.Show();
  ComPtr<IAccessible> acc;
  ASSERT_HRESULT_SUCCEEDED(AccessibleObjectFromWindow(form.Hwnd(), OBJID_CLIENT, __uuidof(IAccessible),
                                                      reinterpret_cast<void**>(acc.Put())));
  // Hidden (tab 0), Text (1), Close (2), then Label and Image as defined.
  std::vector<std::wstring> names;
  for (long id = 1; id <= 5; ++id) names.push_back(Name(*acc.Get(), id));
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Hidden", L"", L"Close", L"Read me", L""}));
  const long hidden = 1, text = 2, close = 3, label = 4, image = 5;
  EXPECT_EQ(Role(*acc.Get(), text), ROLE_SYSTEM_TEXT);
  EXPECT_EQ(Role(*acc.Get(), CHILDID_SELF), ROLE_SYSTEM_CLIENT);
  EXPECT_EQ(Name(*acc.Get(), CHILDID_SELF), L"Small");
  BSTR value = nullptr;
  ASSERT_HRESULT_SUCCEEDED(acc->get_accValue(Child(text), &value));
  EXPECT_EQ(std::wstring(value), L"typed");
  SysFreeString(value);

  EXPECT_TRUE(Invisible(*acc.Get(), hidden));
  EXPECT_EQ(acc->accDoDefaultAction(Child(hidden)), E_FAIL);
  EXPECT_NE(State(*acc.Get(), close) & STATE_SYSTEM_DEFAULT, 0);
  EXPECT_NE(State(*acc.Get(), label) & STATE_SYSTEM_READONLY, 0);
  EXPECT_EQ(State(*acc.Get(), label) & STATE_SYSTEM_FOCUSABLE, 0);

  // Pressed while the mouse holds it down, not after.
  const RECT r = form.Ctl(L"Close").PixelRect();
  const LPARAM middle = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(form.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, middle);
  EXPECT_NE(State(*acc.Get(), close) & STATE_SYSTEM_PRESSED, 0);
  EXPECT_NE(State(*acc.Get(), close) & STATE_SYSTEM_FOCUSED, 0);
  SendMessageW(form.Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(390, 10));  // dragged off
  EXPECT_EQ(State(*acc.Get(), close) & STATE_SYSTEM_PRESSED, 0);
  SendMessageW(form.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(390, 10));
  EXPECT_EQ(form.clicks, L"");

  // Hit testing: a windowless button by id, the note field as its window's object, the bare
  // surface as the form itself.
  POINT origin{0, 0};
  ClientToScreen(form.Hwnd(), &origin);
  VARIANT hit;
  ASSERT_EQ(acc->accHitTest(origin.x + (r.left + r.right) / 2, origin.y + (r.top + r.bottom) / 2, &hit), S_OK);
  EXPECT_EQ(hit.vt, VT_I4);
  EXPECT_EQ(hit.lVal, close);
  const RECT t = form.Ctl(L"Text").PixelRect();
  ASSERT_EQ(acc->accHitTest(origin.x + t.left + 5, origin.y + t.top + 5, &hit), S_OK);
  EXPECT_EQ(hit.vt, VT_DISPATCH);
  if (hit.vt == VT_DISPATCH && hit.pdispVal) hit.pdispVal->Release();
  ASSERT_EQ(acc->accHitTest(origin.x + 390, origin.y + 60, &hit), S_OK);
  EXPECT_EQ(hit.vt, VT_I4);
  EXPECT_EQ(hit.lVal, CHILDID_SELF);
  EXPECT_EQ(acc->accHitTest(origin.x - 5, origin.y - 5, &hit), S_FALSE);

  // Navigation: first and last child, next and previous, spatial.
  VARIANT to;
  ASSERT_EQ(acc->accNavigate(NAVDIR_FIRSTCHILD, Child(CHILDID_SELF), &to), S_OK);
  EXPECT_EQ(to.lVal, hidden);
  ASSERT_EQ(acc->accNavigate(NAVDIR_LASTCHILD, Child(CHILDID_SELF), &to), S_OK);
  EXPECT_EQ(to.lVal, image);
  ASSERT_EQ(acc->accNavigate(NAVDIR_NEXT, Child(close), &to), S_OK);
  EXPECT_EQ(to.lVal, label);
  EXPECT_EQ(acc->accNavigate(NAVDIR_NEXT, Child(image), &to), S_FALSE);
  ASSERT_EQ(acc->accNavigate(NAVDIR_DOWN, Child(close), &to), S_OK);
  EXPECT_EQ(to.lVal, label);  // "Hidden" lies nearer but is not shown
  EXPECT_EQ(acc->accNavigate(NAVDIR_RIGHT, Child(label), &to), S_FALSE);  // nothing lies right of it
  EXPECT_EQ(acc->accNavigate(NAVDIR_NEXT, Child(99), &to), E_INVALIDARG);

  // Focus taken through the object moves the form's focus.
  ASSERT_HRESULT_SUCCEEDED(acc->accSelect(SELFLAG_TAKEFOCUS, Child(close)));
  EXPECT_EQ(form.FocusedControl(), &form.Ctl(L"Close"));
  form.Unload();
}

TEST(AccessibleObject, ADefaultActionRunsFromTheLoopAndAnObjectHeldAfterUnloadAnswersDisconnected) {
  Small form;
  form.Show();
  ComPtr<IAccessible> acc;
  ASSERT_HRESULT_SUCCEEDED(AccessibleObjectFromWindow(form.Hwnd(), OBJID_CLIENT, __uuidof(IAccessible),
                                                      reinterpret_cast<void**>(acc.Put())));
  // The drawn picture that waits for clicks is clicked as the mouse would.
  BSTR action = nullptr;
  ASSERT_EQ(acc->get_accDefaultAction(Child(5), &action), S_OK);
  EXPECT_EQ(std::wstring(action), L"Click");
  SysFreeString(action);
  EXPECT_EQ(acc->get_accDefaultAction(Child(4), &action), DISP_E_MEMBERNOTFOUND);  // a label without a routine
  ASSERT_EQ(acc->accDoDefaultAction(Child(5)), S_OK);
  // "Close" unloads its form: the call answers first, the routine runs from the event loop.
  ASSERT_EQ(acc->accDoDefaultAction(Child(3)), S_OK);
  EXPECT_EQ(form.clicks, L"");
  test::Pump();
  EXPECT_EQ(form.clicks, L"Image;Close;");
  ASSERT_FALSE(form.Loaded());

  long count = 0;
  EXPECT_EQ(acc->get_accChildCount(&count), RPC_E_DISCONNECTED);
  BSTR name = nullptr;
  EXPECT_EQ(acc->get_accName(Child(3), &name), RPC_E_DISCONNECTED);
  EXPECT_EQ(acc->accDoDefaultAction(Child(3)), RPC_E_DISCONNECTED);
  VARIANT hit;
  EXPECT_EQ(acc->accHitTest(0, 0, &hit), RPC_E_DISCONNECTED);

  // Loaded again, the form hands out a new object that works.
  form.Show();
  ComPtr<IAccessible> again;
  ASSERT_HRESULT_SUCCEEDED(AccessibleObjectFromWindow(form.Hwnd(), OBJID_CLIENT, __uuidof(IAccessible),
                                                      reinterpret_cast<void**>(again.Put())));
  EXPECT_EQ(again->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(acc->get_accChildCount(&count), RPC_E_DISCONNECTED);
  form.Unload();
}

}  // namespace
