// Rows of a form's definition.
#include "control_defs.h"

namespace forms {

// Starts from ControlDef's defaults and fills in the rest. The name and caption are kept as bare
// pointers, so the strings must outlive the row, as literals do.
ControlDef ButtonDef(const wchar_t* name, int left, int top, int width, int height, const wchar_t* caption,
                     FontDef font, int tabIndex) {
  ControlDef c;
  c.name = name;
  c.kind = Kind::CommandButton;
  c.left = left, c.top = top, c.width = width, c.height = height;
  c.caption = caption;
  c.font = font;
  c.tabIndex = tabIndex;
  return c;
}

ControlDef GraphicalButtonDef(const wchar_t* name, int left, int top, int width, int height, const wchar_t* caption,
                              Color face, FontDef font, int tabIndex) {
  ControlDef c = ButtonDef(name, left, top, width, height, caption, font, tabIndex);
  // The face colour has an effect only together with the graphical flag: a button without it is
  // drawn in the system's style and ignores backColor.
  c.backColor = face;
  c.graphical = true;
  return c;
}

ControlDef LabelDef(const wchar_t* name, int left, int top, int width, int height, const wchar_t* caption,
                    Color text, FontDef font, Align align, int tabIndex) {
  ControlDef c;
  c.name = name;
  c.kind = Kind::Label;
  c.left = left, c.top = top, c.width = width, c.height = height;
  c.caption = caption;
  // The transparent flag keeps its default of true, so no background is filled.
  c.foreColor = text;
  c.font = font;
  c.align = align;
  c.tabIndex = tabIndex;
  return c;
}

ControlDef LineDef(const wchar_t* name, int x1, int y1, int x2, int y2, Color color, int width, bool insideSolid) {
  ControlDef c;
  c.name = name;
  c.kind = Kind::Line;
  // The end point is stored as it is: a line from (10, 20) to (110, 20) gets width 110, not 100.
  c.left = x1, c.top = y1, c.width = x2, c.height = y2;
  c.foreColor = color;
  c.lineWidth = width;
  c.insideSolid = insideSolid;
  return c;
}

}  // namespace forms
