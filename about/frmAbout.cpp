// frmAbout: its definition, the version text, the legal notice and the closing animation.
#include "frmAbout.h"

#include "assets/resource.h"
#include "forms/app.h"
#include "forms/control_defs.h"

namespace about {

const wchar_t kSubtitle[] = L"Desk Sign Utility";
const wchar_t kContactBlock[] =
    L"Quellary Software Inc.           Business Software          www.quellary.example          "
    L"info@quellary.example          Phone (555) 014-2770";
const wchar_t kLegalNotice[] =
    L"Copyright (C) 2026 Quellary Software Inc. All rights reserved. This program, \"Zolvane?\", and its "
    L"documentation are protected by copyright law and international treaties. No part of this program or of its "
    L"documentation may be reproduced, transmitted, stored in a retrieval system or translated into any language, "
    L"in any form or by any means, electronic, mechanical, photocopying, recording or otherwise, without the prior "
    L"written permission of Quellary Software Inc. Quellary Software Inc. reserves all of its patents, patent "
    L"applications, trademarks, service marks, copyrights and other intellectual property rights in this program; "
    L"no licence to any of them is granted by implication.";

namespace {

using forms::Align;
using forms::ButtonDef;
using forms::ControlDef;
using forms::FontDef;
using forms::Kind;
using forms::LabelDef;
using forms::LineDef;

constexpr FontDef kSansBold825{L"MS Sans Serif", 8.25, FW_BOLD};

forms::FormDef BuildAboutFormDef() {
  forms::FormDef f;
  f.name = L"frmAbout";
  f.caption = L"About Quellary";
  f.border = forms::BorderStyle::FixedDialog;
  f.controlBox = true;
  f.showInTaskbar = false;
  f.clientLeft = 3000, f.clientTop = 2505;
  f.clientWidth = 5655, f.clientHeight = 3765;
  f.picture = forms::BitmapResource(IDB_ABOUT_BACKGROUND);
  f.iconId = IDI_ABOUT;

  auto& c = f.controls;
  // Windowed controls, topmost first.
  ControlDef logo;
  logo.name = L"picIcon";
  logo.kind = Kind::PictureBox;
  logo.left = 120, logo.top = 120, logo.width = 3000, logo.height = 2100;
  logo.backColor = forms::kWindowBackground;
  logo.picture = forms::JpegResource(IDR_ABOUT_LOGO);
  logo.autoSize = true;
  logo.tabIndex = 8;
  c.push_back(logo);
  c.push_back(ButtonDef(L"Command1", 3960, 2520, 1575, 495, L"Copyright", kSansBold825, 6));
  ControlDef ok = ButtonDef(L"cmdOK", 4440, 3120, 1095, 495, L"OK", forms::kStandardFont, 0);
  ok.isDefault = true;
  ok.isCancel = true;
  c.push_back(ok);

  // Drawn controls, topmost first.
  c.push_back(LabelDef(L"Label5", 2400, 2160, 135, 135, L"", forms::kWindowText, FontDef{}, Align::Left, 7));
  c.push_back(LabelDef(L"Label2", 3360, 840, 1815, 255, kSubtitle, 0x00FFFFFF, kSansBold825, Align::Left, 5));
  c.push_back(LabelDef(L"Label3", 3240, 240, 2445, 480, L"Zolvane?", 0x0000FFFF,
                       FontDef{L"Arial Black", 20.25, FW_BOLD}, Align::Center, 4));
  c.push_back(LabelDef(L"Label1", 240, 2280, 3495, 1335, kContactBlock, 0x0080FFFF,
                       FontDef{L"MS Sans Serif", 9.75, FW_BOLD}, Align::Left, 3));
  c.push_back(LabelDef(L"lblDisclaimer(1)", 240, 2040, 3870, 225, L"Developed and Distributed by:", 0x00FFFF80,
                       kSansBold825, Align::Left, 2));
  c.push_back(LineDef(L"Line1(1)", 240, 2040, 5465, 2040, 0x00808080, 1, true));
  c.push_back(LineDef(L"Line1(0)", 240, 2040, 5450, 2040, 0x00FFFFFF, 2, false));
  c.push_back(LabelDef(L"lblVersion", 3600, 1440, 2085, 465, L"Version 1.04", 0x00000000,
                       FontDef{L"MS Sans Serif", 13.5, FW_BOLD}, Align::Left, 1));
  return f;
}

}  // namespace

const forms::FormDef& AboutFormDef() {
  static const forms::FormDef def = BuildAboutFormDef();
  return def;
}

// The animation works on this window through the forms run time.
class frmAbout::Shrinking final : public ShrinkingWindow {
 public:
  explicit Shrinking(frmAbout& form) : form_(form) {}
  std::uint64_t Display() const override { return form_.Loaded() ? form_.display_ : 0; }
  float Height() const override { return form_.Height(); }
  float Width() const override { return form_.Width(); }
  void SetHeight(float twips) override { form_.SetHeight(twips); }
  void SetWidth(float twips) override { form_.SetWidth(twips); }
  void SetTop(float twips) override { form_.SetTop(twips); }
  void SetLeft(float twips) override { form_.SetLeft(twips); }
  void SetCaption(const std::wstring& caption) override { form_.SetCaption(caption); }
  float ScreenHeight() const override { return forms::app::ScreenHeight(); }
  float ScreenWidth() const override { return forms::app::ScreenWidth(); }
  void HandlePendingEvents() override { forms::app::DoEvents(); }
  void Unload() override { form_.Unload(); }
  void EndProgram() override { forms::app::End(); }

 private:
  frmAbout& form_;
};

frmAbout::frmAbout() : forms::Form(AboutFormDef()) {
  Bind(L"Command1", [this] { Command1_Click(); });
  Bind(L"cmdOK", [this] { cmdOK_Click(); });
}

void frmAbout::Form_Load() {
  ++display_;
  const forms::VersionInfo& version = forms::app::Version();
  Ctl(L"lblVersion")
      .SetText(L"Version " + std::to_wstring(version.major) + L"." + std::to_wstring(version.minor) + L"." +
               std::to_wstring(version.revision));
}

void frmAbout::Command1_Click() { forms::app::MsgBox(kLegalNotice, MB_OK); }

void frmAbout::cmdOK_Click() {
  Shrinking window(*this);
  animation_.Run(window);
}

}  // namespace about
