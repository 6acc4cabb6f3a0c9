// The application object: identity, the loaded forms, the event loop, message boxes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "version_info.h"

namespace forms {

class Form;

namespace app {

// Reads the title and version from the program's version resource, sets up picture loading.
void Initialize(HINSTANCE instance);
// Undoes what Initialize set up for picture loading; the last call of the program.
void Shutdown();
HINSTANCE Instance();

const std::wstring& Title();
const VersionInfo& Version();

// The loaded forms, in the order they were loaded: index 0 is the first.
const std::vector<Form*>& Forms();
void FormLoaded(Form& form);
void FormUnloaded(Form& form);

// Runs the event loop until no form is loaded; returns the exit code.
int Run();
// Handles every pending event, then returns.
void DoEvents();
// Handles one message the way the event loop does (keyboard of forms included).
void Dispatch(MSG& msg);
// Lets every form repaint what changed in the message being handled (before a nested loop).
void FlushPaint();
// Ends the program at once: no form is unloaded, no routine runs.
[[noreturn]] void End();

// A modal message box over the active window; the caption is the application's title
// unless one is given. Returns the button pressed.
int MsgBox(const std::wstring& prompt, UINT style = MB_OK, const std::wstring& title = {});

// The screen's size in twips.
float ScreenWidth();
float ScreenHeight();
int ScreenDpi();

}  // namespace app
}  // namespace forms
