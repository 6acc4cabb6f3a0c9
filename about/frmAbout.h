// frmAbout: the About window with its version, legal notice and closing animation, and the
// system-information launcher the window class carries besides.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "closing_animation.h"
#include "forms/form.h"

namespace about {

// The window's definition: every control in stacking order.
const forms::FormDef& AboutFormDef();

// The maker's texts: the subtitle, the contact block (its runs of blanks make the label's word
// wrap set each item on a line of its own) and the legal notice behind "Copyright".
extern const wchar_t kSubtitle[];
extern const wchar_t kContactBlock[];
extern const wchar_t kLegalNotice[];

class frmAbout : public forms::Form {
 public:
  frmAbout();

  // Starts the system-information tool from where the registry records it, or says that it is
  // unavailable.
  void StartSysInfo();
  // Reads one registry value as text: -1 when read, 0 (and KeyVal emptied) when not.
  std::int16_t GetKeyValue(HKEY& KeyRoot, std::string& KeyName, std::string& SubKeyRef, std::string& KeyVal);

 private:
  void Command1_Click();
  // Starts "Update.bat" of the current folder and waits for it, at most the time-out: the
  // thread handles no event meanwhile. Throws when the batch cannot be started.
  void RunUpdateBatch();
  static constexpr int kUpdateBatchStyle = SW_SHOWMINNOACTIVE;  // its console out of the way
  static constexpr DWORD kUpdateBatchTimeoutMs = 10000;
  friend class UpdateBatchTest;
  void Form_Load() override;
  void SysInfo();  // calls StartSysInfo; nothing calls it
  void cmdOK_Click();

  class Shrinking;  // the animation's view of this window
  std::uint64_t display_ = 0;  // counts the displays: each load starts a new one
  ClosingAnimation animation_;
};

}  // namespace about
