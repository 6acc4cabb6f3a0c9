// frmAbout: its definition, the version text, the legal notice and the closing animation.
#include "frmAbout.h"

namespace about {

const forms::FormDef& AboutFormDef() {
  static const forms::FormDef def = [] {
    forms::FormDef f;
    f.name = L"frmAbout";
    f.caption = L"About Quellary";
    return f;
  }();
  return def;
}

frmAbout::frmAbout() : forms::Form(AboutFormDef()) {}

void frmAbout::Command1_Click() {}
void frmAbout::Form_Load() {}
void frmAbout::cmdOK_Click() {}

}  // namespace about
