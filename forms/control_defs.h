// Rows of a form's definition: one call a control, read like the table that defines the window.
#pragma once

#include "definition.h"

namespace forms {

// A push button in the system's button colours.
ControlDef ButtonDef(const wchar_t* name, int left, int top, int width, int height, const wchar_t* caption,
                     FontDef font, int tabIndex);
// A graphical button: its face painted in its own colour.
ControlDef GraphicalButtonDef(const wchar_t* name, int left, int top, int width, int height, const wchar_t* caption,
                              Color face, FontDef font, int tabIndex);
// A transparent label.
ControlDef LabelDef(const wchar_t* name, int left, int top, int width, int height, const wchar_t* caption,
                    Color text, FontDef font, Align align = Align::Left, int tabIndex = kNoTabStop);
// A line from (x1, y1) to (x2, y2), its pen width in pixels.
ControlDef LineDef(const wchar_t* name, int x1, int y1, int x2, int y2, Color color, int width,
                   bool insideSolid = false);

}  // namespace forms
