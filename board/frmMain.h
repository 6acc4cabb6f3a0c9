// frmMain: the board of 53 slots with the note field, and the display of the chosen graphic.
#pragma once

#include <string_view>

#include "forms/form.h"
#include "slot_table.h"

namespace board {

// The board's slot buttons, by number.
#define ZOLVANE_SLOT_BUTTONS(X)                                                                       \
  X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(14) X(15) X(16) X(17) X(18) X(19) \
  X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31) X(32) X(33) X(34) X(35)    \
  X(36) X(37) X(38) X(39) X(40) X(41) X(42) X(43) X(44) X(45) X(46) X(47) X(48) X(49) X(50) X(51)    \
  X(52) X(53) X(55)

// The window's definition: every control in stacking order.
const forms::FormDef& MainFormDef();

// The slot shown by a button, or nullptr when the name is no slot's.
const Slot* SlotOf(std::wstring_view control);

// The text "HELP!" shows.
extern const wchar_t kHelpText[];

class frmMain : public forms::Form {
 public:
  frmMain();

 private:
  void Form_Load() override;
  // Closed by the window system rather than by "EXIT": the desktop must not stay locked.
  void OnClosedBySystem() override;
  // A click routine failed: the desk must not stay locked.
  void OnClickFailed() override;

  // One click routine serves every slot; each button's routine names its slot.
#define ZOLVANE_DECLARE_SLOT_CLICK(n) \
  void Command##n##_Click() { SlotClick(L"Command" #n); }
  ZOLVANE_SLOT_BUTTONS(ZOLVANE_DECLARE_SLOT_CLICK)
#undef ZOLVANE_DECLARE_SLOT_CLICK

  void SlotClick(std::wstring_view control);
  void EnterDisplayMode();
  void ReturnToBoard();
  void Image1_Click();
  void Command56_Click();

  void Command13_Click();  // the logo: the About window over the minimised board
  void Command57_Click();  // "MINIMIZE"
  void Command60_Click();  // "HELP!"
};

}  // namespace board
