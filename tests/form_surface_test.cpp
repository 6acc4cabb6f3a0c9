// The form's look kept composed off screen: what changed while a full-window picture covered
// the form shows once the picture goes, and what did not change comes back as it was.
#include <gtest/gtest.h>

#include "forms/form.h"
#include "forms/picture.h"
#include "test_support.h"

namespace {

using forms::ControlDef;
using forms::Kind;

ControlDef Def(const wchar_t* name, Kind kind, int left, int top, int width, int height) {
  ControlDef c;
  c.name = name;
  c.kind = kind;
  c.left = left, c.top = top, c.width = width, c.height = height;
  c.font = forms::kStandardFont;
  return c;
}

// A button and two opaque labels (one hidden) under an image as large as the client area.
forms::FormDef CoveredDef() {
  forms::FormDef f;
  f.name = L"covered";
  f.caption = L"Covered";
  f.clientLeft = 1500, f.clientTop = 1500, f.clientWidth = 6000, f.clientHeight = 4500;
  f.backColor = 0x00FF8080;
  ControlDef button = Def(L"Button", Kind::CommandButton, 150, 150, 1500, 450);
  button.graphical = true;
  button.backColor = 0x000000FF;
  button.tabIndex = 0;
  ControlDef image = Def(L"Image", Kind::Image, 0, 0, 6000, 4500);
  ControlDef green = Def(L"Green", Kind::Label, 3000, 1500, 1500, 450);
  green.transparent = false;
  green.backColor = 0x0000FF00;
  ControlDef red = Def(L"Red", Kind::Label, 3000, 3000, 1500, 450);
  red.transparent = false;
  red.backColor = 0x000000FF;
  red.visible = false;
  f.controls = {button, image, green, red};
  return f;
}

class Covered : public forms::Form {
 public:
  Covered() : forms::Form(def_) {}

 private:
  inline static const forms::FormDef def_ = CoveredDef();
};

TEST(FormSurface, TheLookUnderAFullWindowPictureComesBackWithWhatChangedMeanwhile) {
  Covered form;
  form.Show();
  HWND hwnd = form.Hwnd();
  const COLORREF background = 0x00FF8080, green = 0x0000FF00, red = 0x000000FF;
  EXPECT_EQ(test::ClientPixel(hwnd, 20, 20), red);          // the button's face
  EXPECT_EQ(test::ClientPixel(hwnd, 250, 110), green);
  EXPECT_EQ(test::ClientPixel(hwnd, 250, 210), background);  // the hidden label's place

  const std::string jpeg = test::SampleJpeg();
  form.Ctl(L"Image").SetPicture(forms::LoadPictureFromMemory(jpeg.data(), jpeg.size()));
  EXPECT_NE(test::ClientPixel(hwnd, 250, 210), background);
  EXPECT_EQ(test::ClientPixel(hwnd, 20, 20), red);  // the button lies above the picture

  // Beneath the picture: one label shown, the other hidden, the button hidden and shown again.
  form.Ctl(L"Red").SetVisible(true);
  form.Ctl(L"Green").SetVisible(false);
  form.Ctl(L"Button").SetVisible(false);
  EXPECT_NE(test::ClientPixel(hwnd, 250, 210), red);  // still under the picture
  form.Ctl(L"Button").SetVisible(true);

  form.Ctl(L"Image").SetVisible(false);
  EXPECT_EQ(test::ClientPixel(hwnd, 250, 210), red);
  EXPECT_EQ(test::ClientPixel(hwnd, 250, 110), background);
  EXPECT_EQ(test::ClientPixel(hwnd, 20, 20), red);

  // The window system asking for the whole window again gets the same look.
  InvalidateRect(hwnd, nullptr, FALSE);
  EXPECT_EQ(test::ClientPixel(hwnd, 250, 210), red);
  EXPECT_EQ(test::ClientPixel(hwnd, 250, 110), background);
  form.Unload();
}

}  // namespace
