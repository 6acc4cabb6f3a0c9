// frmAbout's system-information launcher and update batch: routines no control invokes.
#include "frmAbout.h"

namespace about {

void frmAbout::StartSysInfo() {}

std::int16_t frmAbout::GetKeyValue(HKEY&, std::string&, std::string&, std::string& KeyVal) {
  KeyVal.clear();
  return 0;
}

void frmAbout::RunUpdateBatch() {}

void frmAbout::SysInfo() { StartSysInfo(); }

}  // namespace about
