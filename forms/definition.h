// Tables that define a form: the window's properties and one row per control, in twips.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace forms {

using Color = std::uint32_t;  // 0x00BBGGRR; the top bit set names a system colour

constexpr Color kSystemColor = 0x80000000u;
constexpr Color SystemColor(int index) { return kSystemColor | static_cast<Color>(index); }
constexpr Color kButtonText = SystemColor(COLOR_BTNTEXT);
constexpr Color kWindowBackground = SystemColor(COLOR_WINDOW);
constexpr Color kWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr Color kButtonFace = SystemColor(COLOR_BTNFACE);

// The colour to draw with: system colours resolved.
COLORREF ResolveColor(Color color);

struct FontDef {
  const wchar_t* face = nullptr;  // nullptr: no font (the control shows no text)
  double points = 0;
  int weight = FW_NORMAL;
};

// The standard control font.
constexpr FontDef kStandardFont{L"MS Sans Serif", 8.25, FW_NORMAL};

enum class Kind {
  CommandButton,  // windowed
  TextBox,        // windowed
  PictureBox,     // windowed
  Label,          // drawn on the form
  Line,           // drawn on the form
  Image,          // drawn on the form
};

// The upper layer, above every drawn control. Buttons belong to it although the form paints them
// itself rather than giving each a window.
constexpr bool IsWindowed(Kind kind) {
  return kind == Kind::CommandButton || kind == Kind::TextBox || kind == Kind::PictureBox;
}

enum class Align { Left, Center };

// How a control gets its picture: a resource bitmap or a JPEG carried as RCDATA.
struct PictureRef {
  enum class Type { None, Bitmap, Jpeg } type = Type::None;
  int id = 0;
};

constexpr PictureRef BitmapResource(int id) { return {PictureRef::Type::Bitmap, id}; }
constexpr PictureRef JpegResource(int id) { return {PictureRef::Type::Jpeg, id}; }

constexpr int kNoTabStop = -1;

// One control. Place and size in twips within the client area; a line uses left/top as its
// start point and width/height as its end point (x2, y2).
struct ControlDef {
  const wchar_t* name = L"";
  Kind kind = Kind::Label;
  int left = 0, top = 0, width = 0, height = 0;
  const wchar_t* caption = L"";
  Color backColor = kButtonFace;  // button face, text box or opaque label background
  Color foreColor = kButtonText;  // text or line colour
  FontDef font{};
  int tabIndex = kNoTabStop;      // windowed controls only; labels take no focus
  bool visible = true;
  bool enabled = true;
  bool graphical = false;         // button face painted in backColor
  bool transparent = true;        // labels: background not painted
  Align align = Align::Left;
  PictureRef picture{};
  bool useMaskColor = false;      // button picture: pixels of maskColor let the face show through
  Color maskColor = 0;
  int lineWidth = 1;              // lines: pen width in pixels
  bool insideSolid = false;       // lines: inside-solid pen
  bool isDefault = false;         // push button pressed by Enter
  bool isCancel = false;          // push button pressed by Esc
  bool multiLine = false;         // text boxes
  bool verticalScroll = false;    // text boxes
  bool autoSize = false;          // picture boxes: size taken from the picture
  bool border = false;            // picture boxes and text boxes
  const wchar_t* accessibleName = nullptr;  // what assistive technology calls it; nullptr: the caption
};

enum class BorderStyle {
  FixedSingle,  // title bar, thin frame, not resizable
  FixedDialog,  // title bar, dialog frame, not resizable
};

struct FormDef {
  const wchar_t* name = L"";
  const wchar_t* caption = L"";
  BorderStyle border = BorderStyle::FixedSingle;
  bool controlBox = false;       // system menu with its close box
  bool showInTaskbar = true;
  int clientLeft = 0, clientTop = 0;        // twips from the screen's top-left corner
  int clientWidth = 0, clientHeight = 0;    // twips
  Color backColor = kButtonFace;
  PictureRef picture{};           // drawn unscaled at the client's top-left corner
  int iconId = 0;
  int cursorId = 0;               // 0: the system's arrow
  // Controls in stacking order, topmost first within each layer (windowed above drawn).
  std::vector<ControlDef> controls;
};

}  // namespace forms
