// What assistive technology sees of a form: its controls as the children of the form's accessible
// object, and the events that tell it about focus, visibility, names and states.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

#include "definition.h"

namespace forms {

class Control;
class Form;
class FormAccessible;

// The order of a form's accessible children, as indexes into its definition: the controls that
// take the focus by rising tab index, then the others as the definition lists them. Child id
// n is the n-th of them, counted from 1.
std::vector<std::size_t> AccessibleOrder(const std::vector<ControlDef>& controls);

// The control's role as MSAA names it (ROLE_SYSTEM_...).
long AccessibleRole(Kind kind);

// The answer to WM_GETOBJECT for the form's client area; creates the object on first use.
LRESULT AnswerGetObject(Form& form, FormAccessible*& object, WPARAM wParam);
// Cuts the object off from its form: clients that still hold it get RPC_E_DISCONNECTED.
void DisconnectAccessible(FormAccessible*& object);

// Tells assistive technology about a windowless control that changed (EVENT_OBJECT_...).
void NotifyControl(DWORD event, const Control& control);

}  // namespace forms
