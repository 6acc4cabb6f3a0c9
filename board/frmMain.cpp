// frmMain: its definition, start state, and the switch between the board and the graphic.
#include "frmMain.h"

#include <cstdint>
#include <memory>
#include <string>

#include "Module1.h"
#include "about/frmAbout.h"
#include "placement.h"
#include "assets/resource.h"
#include "forms/app.h"
#include "forms/control_defs.h"
#include "forms/settings.h"
#include "forms/units.h"

namespace board {
namespace {

using forms::Align;
using forms::ControlDef;
using forms::FontDef;
using forms::GraphicalButtonDef;
using forms::Kind;
using forms::LabelDef;
using forms::LineDef;

constexpr FontDef kArial975Bold{L"Arial", 9.75, FW_BOLD};
constexpr FontDef kArialBlack12{L"Arial Black", 12, FW_NORMAL};
constexpr FontDef kArialBlack36{L"Arial Black", 36, FW_NORMAL};
constexpr FontDef kSlotFont{L"Arial Rounded MT Bold", 12, FW_BOLD};
constexpr FontDef kSignFont{L"Arial Rounded MT Bold", 72, FW_BOLD};
constexpr wchar_t kNoteText[] = L"Note:  ";

// One About window for the whole run, made on its first use.
std::unique_ptr<about::frmAbout> g_frmAbout;

forms::FormDef BuildMainFormDef() {
  forms::FormDef f;
  f.name = L"frmMain";
  f.caption = L"Zolvane?";
  f.border = forms::BorderStyle::FixedSingle;
  f.controlBox = false;
  f.showInTaskbar = true;
  f.clientLeft = 1395, f.clientTop = 915;
  f.clientWidth = 9615, f.clientHeight = 7200;
  f.backColor = 0x00FF8080;
  f.picture = forms::BitmapResource(IDB_MAIN_BACKGROUND);
  f.iconId = IDI_MAIN;
  f.cursorId = IDC_MAIN_CURSOR;

  auto& c = f.controls;
  // Windowed controls, topmost first.
  ControlDef logo = GraphicalButtonDef(L"Command13", 120, 120, 1935, 2535, L"", 0x00000000, FontDef{}, 0);
  logo.picture = forms::BitmapResource(IDB_MAIN_LOGO);
  logo.useMaskColor = true;
  logo.maskColor = 0x00000000;
  logo.accessibleName = L"About";  // what the board's hint says the logo does
  c.push_back(logo);
  c.push_back(GraphicalButtonDef(L"Command57", 7080, 0, 1215, 375, L"MINIMIZE", 0x00FF8080, kArial975Bold, 63));
  c.push_back(GraphicalButtonDef(L"Command56", 8400, 0, 1215, 375, L"EXIT", 0x000000FF, kArial975Bold, 62));
  c.push_back(
      GraphicalButtonDef(L"Command54", 480, 5160, 2655, 375, L"Leave a note too!", 0x00C0FFFF, kArialBlack12, 58));
  ControlDef note;
  note.name = L"Text1";
  note.kind = Kind::TextBox;
  note.left = 600, note.top = 5640, note.width = 8535, note.height = 1095;
  note.caption = kNoteText;
  note.backColor = 0x00FFFFC0;
  note.foreColor = 0x00000000;
  note.font = kArial975Bold;
  note.tabIndex = 1;
  note.multiLine = true;
  note.verticalScroll = true;
  note.border = true;
  c.push_back(note);
  c.push_back(GraphicalButtonDef(L"Command60", 480, 6840, 1335, 255, L"HELP!", 0x0080FFFF, forms::kStandardFont, 69));
  for (const Slot& slot : kSlots)
    c.push_back(GraphicalButtonDef(slot.control, slot.left, slot.top, slot.width, slot.height, slot.caption,
                                   slot.status ? kStatusFace : kTimeFace, kSlotFont, slot.tabIndex));

  // Drawn controls, topmost first.
  ControlDef boardHint = LabelDef(L"Label7", 0, 2640, 2175, 255, L"Click Logo for 'About' Info", 0x00808080,
                                  FontDef{L"Small Fonts", 6.75, FW_BOLD}, Align::Center);
  boardHint.enabled = false;
  c.push_back(boardHint);
  ControlDef returnHint = LabelDef(L"Label6", 3120, 0, 3015, 255, L"Click on Graphic to Return to Menu", 0x0080FFFF,
                                   FontDef{L"Arial", 9, FW_BOLD}, Align::Center);
  returnHint.transparent = false;
  returnHint.backColor = 0x00000000;
  c.push_back(returnHint);
  c.push_back(LabelDef(L"Label3", 3120, 5280, 2895, 255, L"(Note will appear on time graphic)", forms::kButtonText,
                       FontDef{L"Arial", 8.25, FW_BOLD}, Align::Center));
  ControlDef image;
  image.name = L"Image1";
  image.kind = Kind::Image;
  image.left = 0, image.top = 0, image.width = 9615, image.height = 7215;
  // What it shows in place of a graphic that cannot be shown: the slot's caption.
  image.font = kSignFont;
  image.backColor = 0x00FFFFFF;
  image.foreColor = 0x00800000;
  c.push_back(image);
  c.push_back(LabelDef(L"Label2", 3240, 2280, 2295, 495, L"Be Back At:", 0x00800000,
                       FontDef{L"Times New Roman MT Extra Bold", 21.75, FW_EXTRABOLD}, Align::Left));
  c.push_back(LabelDef(L"Label1", 2400, 1200, 2415, 855,
                       L"Version 1.04                   Copyright (C) 2026 Quellary Software Inc.", 0x00000000,
                       kArial975Bold, Align::Left));
  c.push_back(LineDef(L"Line3", 2400, 2040, 5040, 2040, 0x00404040, 1));
  c.push_back(LineDef(L"Line2", 2400, 2040, 5040, 2040, 0x0000FFFF, 2));
  c.push_back(LabelDef(L"Label4", 2280, 360, 4245, 960, L"Zolvane?", 0x00404040, kArialBlack36, Align::Center));
  c.push_back(LabelDef(L"Label5", 2280, 360, 4005, 1080, L"Zolvane?", 0x00C0C0C0, kArialBlack36, Align::Center));
  return f;
}

// A caption as the sign shows it: without the blank that pads " 9:00".
std::wstring SignText(std::wstring_view caption) {
  const auto first = caption.find_first_not_of(L' ');
  if (first == std::wstring_view::npos) return {};
  return std::wstring(caption.substr(first, caption.find_last_not_of(L' ') - first + 1));
}

}  // namespace

const wchar_t kHelpText[] =
    L"Welcome to 'Zolvane?'.  To use 'Zolvane?' is simple!  Just start the program, type whatever note you want "
    L"to show up on the graphic, and click the box representing the time you will return!  To return to the menu, "
    L"simply click the time graphic. More?  See the 'readme.doc' in the program installation directory!  Thank "
    L"You!!";

const forms::FormDef& MainFormDef() {
  static const forms::FormDef def = BuildMainFormDef();
  return def;
}

const Slot* SlotOf(std::wstring_view control) {
  for (const Slot& slot : kSlots)
    if (control == slot.control) return &slot;
  return nullptr;
}

frmMain::frmMain() : forms::Form(MainFormDef()) {
#define ZOLVANE_BIND_SLOT_CLICK(n) Bind(L"Command" #n, [this] { Command##n##_Click(); });
  ZOLVANE_SLOT_BUTTONS(ZOLVANE_BIND_SLOT_CLICK)
#undef ZOLVANE_BIND_SLOT_CLICK
  Bind(L"Image1", [this] { Image1_Click(); });
  Bind(L"Command56", [this] { Command56_Click(); });
  Bind(L"Command13", [this] { Command13_Click(); });
  Bind(L"Command57", [this] { Command57_Click(); });
  Bind(L"Command60", [this] { Command60_Click(); });
}

void frmMain::Form_Load() { Ctl(L"Label6").SetVisible(false); }

void frmMain::SlotClick(std::wstring_view control) {
  const Slot* slot = SlotOf(control);
  if (!slot) return;
  forms::Control& image = Ctl(L"Image1");
  image.SetVisible(true);
  EnterDisplayMode();
  // Decode straight to the size shown: what the image holds is what it paints.
  const RECT box = image.PixelRect();
  forms::PicturePtr picture;
  std::wstring reason;
  try {
    picture = forms::LoadPicture(slot->file, {box.right - box.left, box.bottom - box.top});
  } catch (const forms::PictureError& error) {
    const std::string what = error.what();
    const auto colon = what.find(": ");
    for (char ch : colon == std::string::npos ? what : what.substr(colon + 2))
      reason.push_back(static_cast<unsigned char>(ch));
  } catch (...) {
    reason = L"it could not be read";
  }
  // Whatever failed, the last slot's graphic must not stay: it would tell colleagues the wrong
  // thing. The sign still reads right: the slot's own caption, large, in place of its graphic.
  const bool shown = picture != nullptr;
  image.SetPicture(std::move(picture));
  image.SetText(shown ? std::wstring() : SignText(slot->caption));
  if (!shown)
    forms::app::MsgBox(L"The graphic \"" + std::wstring(slot->file) + L"\" could not be shown: " + reason +
                       L".\n\nClick on the graphic to return to the menu");
}

void frmMain::EnterDisplayMode() {
  for (int n = 1; n <= 57; ++n) Ctl(L"Command" + std::to_wstring(n)).SetVisible(false);
  Ctl(L"Label3").SetVisible(false);
  Ctl(L"Label6").SetVisible(true);
  Ctl(L"Label7").SetVisible(false);
  SetScreenSaverRunning(kTrue);
  ShowDesktopIcons(kFalse);
  ShowTaskbar(kFalse);
}

void frmMain::ReturnToBoard() {
  for (int n = 1; n <= 57; ++n) Ctl(L"Command" + std::to_wstring(n)).SetVisible(true);
  Ctl(L"Label7").SetVisible(true);
  Ctl(L"Label3").SetVisible(true);
  Ctl(L"Text1").SetText(kNoteText);
  Ctl(L"Label6").SetVisible(false);
  RestoreDesktop();
  // Showing the taskbar activates it (and showing the desktop window raises that): take the
  // board back, keyboard and all, with the focus where it was.
  Activate();
}

void frmMain::Image1_Click() {
  Ctl(L"Image1").SetVisible(false);
  ReturnToBoard();
}

void frmMain::Command56_Click() {
  // Every other window first, the highest index down to 1; index 0 is this one.
  std::int16_t index = static_cast<std::int16_t>(static_cast<int>(forms::app::Forms().size()) - 1);
  while (index > 0) {
    const auto& loaded = forms::app::Forms();
    if (static_cast<std::size_t>(index) < loaded.size()) loaded[static_cast<std::size_t>(index)]->Unload();
    --index;
  }
  const int state = WindowState();
  if (state != 1) {
    // A failed write must not keep the program from ending: say so once, then go on.
    const auto save = [](const wchar_t* key, const std::wstring& text) {
      return forms::SaveSetting(forms::app::Title(), L"Settings", key, text);
    };
    const LSTATUS error = WritePlacement({Left(), Top(), Width(), Height()}, save);
    if (error != ERROR_SUCCESS) forms::app::MsgBox(PlacementNotSavedMessage(error));
  }
  RestoreDesktop();
  Unload();
}

void frmMain::OnClosedBySystem() { RestoreDesktop(); }

void frmMain::Command13_Click() {
  SetWindowState(1);
  PlayWave("open.wav");
  if (!g_frmAbout) g_frmAbout = std::make_unique<about::frmAbout>();
  // Returns once the About window is gone, by "OK" or by its close box alike.
  g_frmAbout->ShowModal(*this);
  SetWindowState(0);
}

void frmMain::Command57_Click() {
  SetWindowState(1);
  const Flag running = kFalse;
  SetScreenSaverRunning(running);
  ShowDesktopIcons(kTrue);
  ShowTaskbar(kTrue);
}

void frmMain::Command60_Click() { forms::app::MsgBox(kHelpText, MB_OK); }

void frmMain::OnClickFailed() {
  // A routine that failed half-way may have locked the desk: give it back, and bring the board
  // back too if it was put away, so that the window agrees with the desk.
  try {
    if (Loaded() && Ctl(L"Label6").Visible()) {
      Image1_Click();  // the way back, restore included
      return;
    }
  } catch (...) {
  }
  RestoreDesktop();
}

}  // namespace board
