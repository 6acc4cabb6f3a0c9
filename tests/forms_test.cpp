// The forms layer on real windows: placement, painting order, clicks, keyboard, modal display,
// pictures, message boxes, the settings store and the application's identity.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "assets/resource.h"
#include "forms/app.h"
#include "forms/form.h"
#include "forms/gdi.h"
#include "forms/number_text.h"
#include "forms/picture.h"
#include "forms/settings.h"
#include "forms/system_error.h"
#include "test_support.h"

namespace {

using forms::ControlDef;
using forms::Kind;

ControlDef Def(const wchar_t* name, Kind kind, int left, int top, int width, int height, int tab = forms::kNoTabStop) {
  ControlDef c;
  c.name = name;
  c.kind = kind;
  c.left = left, c.top = top, c.width = width, c.height = height;
  c.tabIndex = tab;
  c.font = forms::kStandardFont;
  return c;
}

// A small form: three buttons whose tab order differs from their stacking order, a text box,
// a label over an image, and an opaque label under the image.
forms::FormDef SampleDef() {
  forms::FormDef f;
  f.name = L"sample";
  f.caption = L"Sample";
  f.clientLeft = 1500, f.clientTop = 1500, f.clientWidth = 6000, f.clientHeight = 4500;
  f.backColor = 0x00FF8080;
  ControlDef a = Def(L"A", Kind::CommandButton, 150, 150, 1500, 450, 2);
  a.graphical = true;
  a.caption = L"A";
  a.backColor = 0x000000FF;
  ControlDef b = Def(L"B", Kind::CommandButton, 150, 750, 1500, 450, 0);
  b.caption = L"B";
  b.isDefault = true;
  ControlDef c = Def(L"C", Kind::CommandButton, 150, 1350, 1500, 450, 1);
  c.caption = L"C";
  c.isCancel = true;
  ControlDef text = Def(L"Text", Kind::TextBox, 1800, 150, 3000, 900, 3);
  text.multiLine = true;
  text.caption = L"Note:  ";
  ControlDef top = Def(L"Top", Kind::Label, 3000, 2250, 1500, 450);
  top.caption = L"over";
  top.transparent = false;
  top.backColor = 0x0000FF00;
  ControlDef image = Def(L"Image", Kind::Image, 0, 1950, 6000, 2550);
  ControlDef under = Def(L"Under", Kind::Label, 4500, 2250, 1500, 450);
  under.transparent = false;
  under.backColor = 0x000000FF;
  f.controls = {a, b, c, text, top, image, under};
  return f;
}

class Sample : public forms::Form {
 public:
  Sample() : forms::Form(def_) {
    for (const wchar_t* name : {L"A", L"B", L"C", L"Top", L"Image", L"Under"})
      Bind(name, [this, name] { clicks += std::wstring(name) + L";"; });
  }
  std::wstring clicks;

 private:
  inline static const forms::FormDef def_ = SampleDef();
};

void ClickClient(HWND hwnd, int x, int y) {
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

TEST(Form, ClientAreaAtItsDesignedPlaceAndOuterFrameInTwips) {
  Sample form;
  form.Show();
  RECT client;
  GetClientRect(form.Hwnd(), &client);
  POINT origin{0, 0};
  ClientToScreen(form.Hwnd(), &origin);
  EXPECT_EQ(origin.x, 100);
  EXPECT_EQ(origin.y, 100);
  EXPECT_EQ(client.right, 400);
  EXPECT_EQ(client.bottom, 300);
  RECT outer;
  GetWindowRect(form.Hwnd(), &outer);
  EXPECT_FLOAT_EQ(form.Left(), outer.left * 15.0f);
  EXPECT_FLOAT_EQ(form.Top(), outer.top * 15.0f);
  EXPECT_FLOAT_EQ(form.Width(), (outer.right - outer.left) * 15.0f);
  EXPECT_FLOAT_EQ(form.Height(), (outer.bottom - outer.top) * 15.0f);
  form.SetLeft(3000);
  form.SetTop(-1500);
  EXPECT_FLOAT_EQ(form.Left(), 3000);
  EXPECT_FLOAT_EQ(form.Top(), -1500);
  form.Unload();
}

TEST(Form, LoadedFormsCollectionAndUnload) {
  const auto before = forms::app::Forms().size();
  Sample first, second;
  first.Load();
  second.Load();
  ASSERT_EQ(forms::app::Forms().size(), before + 2);
  EXPECT_EQ(forms::app::Forms()[before], &first);
  EXPECT_EQ(forms::app::Forms()[before + 1], &second);
  HWND hwnd = second.Hwnd();
  second.Unload();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(second.Loaded());
  EXPECT_EQ(forms::app::Forms().size(), before + 1);
  first.Unload();
  EXPECT_EQ(forms::app::Forms().size(), before);
  // The last form gone ends the event loop: a quit message waits.
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(Form, DrawnControlsPaintInStackingOrderOverTheBackColour) {
  Sample form;
  form.Show();
  form.Ctl(L"Top").SetVisible(true);
  EXPECT_EQ(test::ClientPixel(form.Hwnd(), 390, 10), 0x00FF8080u);   // back colour
  EXPECT_EQ(test::ClientPixel(form.Hwnd(), 250, 160), 0x0000FF00u);  // "Top" above
  EXPECT_EQ(test::ClientPixel(form.Hwnd(), 350, 160), 0x000000FFu);  // "Under", no picture above it
  // A picture in the image covers what lies beneath it, not what lies above it.
  form.Ctl(L"Image").SetPicture(forms::LoadPictureFromMemory(test::SampleJpeg().data(), test::SampleJpeg().size()));
  EXPECT_NE(test::ClientPixel(form.Hwnd(), 350, 160), 0x000000FFu);
  EXPECT_EQ(test::ClientPixel(form.Hwnd(), 250, 160), 0x0000FF00u);
  // The graphical button's face.
  EXPECT_EQ(test::ClientPixel(form.Hwnd(), 20, 20), 0x000000FFu);
  form.Unload();
}

TEST(Form, ClicksGoToTheTopmostVisibleDrawnControl) {
  Sample form;
  form.Show();
  ClickClient(form.Hwnd(), 200, 250);  // the image, nothing above
  ClickClient(form.Hwnd(), 250, 160);  // the label above the image
  ClickClient(form.Hwnd(), 350, 160);  // the label under the image: the image takes it
  EXPECT_EQ(form.clicks, L"Image;Top;Image;");
  form.clicks.clear();
  form.Ctl(L"Image").SetVisible(false);
  ClickClient(form.Hwnd(), 200, 250);  // nothing there now
  ClickClient(form.Hwnd(), 350, 160);
  EXPECT_EQ(form.clicks, L"Under;");
  // A press on one control released over another is no click.
  form.clicks.clear();
  SendMessageW(form.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(250, 160));
  SendMessageW(form.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(350, 160));
  EXPECT_EQ(form.clicks, L"");
  form.Unload();
}

TEST(Form, ButtonClicksByMouseSpaceAndEnter) {
  Sample form;
  form.Show();
  test::Pump();
  test::ClickControl(form, L"A");
  EXPECT_EQ(form.clicks, L"A;");
  EXPECT_EQ(form.FocusedControl(), &form.Ctl(L"A"));  // a click also gives the focus
  form.SetFocusTo(form.Ctl(L"C"));
  test::PressKey(form.Hwnd(), VK_RETURN);  // Enter on a focused button presses it
  EXPECT_EQ(form.clicks, L"A;C;");
  form.SetFocusTo(form.Ctl(L"A"));
  test::PressKey(form.Hwnd(), VK_SPACE);
  EXPECT_EQ(form.clicks, L"A;C;A;");
  form.SetFocusTo(form.Ctl(L"Text"));
  test::PressKey(form.Ctl(L"Text").Hwnd(), VK_ESCAPE);  // Esc presses the cancel button wherever the focus is
  EXPECT_EQ(form.clicks, L"A;C;A;C;");
  form.Unload();
}

TEST(Form, TheFocusComesBackAfterAMessageBox) {
  struct Telling : Sample {
    Telling() {
      Bind(L"A", [] { forms::app::MsgBox(L"Told"); });
    }
  } form;
  form.Show();
  form.SetFocusTo(form.Ctl(L"A"));
  test::MessageBoxCloser closer;
  test::PressKey(form.Hwnd(), VK_RETURN);
  EXPECT_TRUE(closer.Closed());
  EXPECT_EQ(form.FocusedControl(), &form.Ctl(L"A"));  // not the first stop of the tab order
  form.Unload();
}

TEST(Form, APressReleasedOffTheButtonOrOnAHiddenOneIsNoClick) {
  Sample form;
  form.Show();
  const RECT a = form.Ctl(L"A").PixelRect();
  SendMessageW(form.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.left + 5, a.top + 5));
  SendMessageW(form.Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(a.right + 20, a.top + 5));
  SendMessageW(form.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(a.right + 20, a.top + 5));
  EXPECT_EQ(form.clicks, L"");
  form.Ctl(L"A").SetVisible(false);
  test::ClickControl(form, L"A");
  EXPECT_EQ(form.clicks, L"");
  EXPECT_EQ(form.ControlAt(POINT{a.left + 5, a.top + 5}), nullptr);
  form.Unload();
}

TEST(Form, TabFollowsTabIndexNotStacking) {
  Sample form;
  form.Show();
  test::Pump();
  EXPECT_EQ(form.FocusedControl(), &form.Ctl(L"B"));  // lowest tab index first
  const wchar_t* expected[] = {L"C", L"A", L"Text", L"B"};
  for (const wchar_t* name : expected) {
    test::PressKey(GetFocus(), VK_TAB);
    EXPECT_EQ(form.FocusedControl(), &form.Ctl(name)) << std::string(name, name + wcslen(name));
  }
  // Hiding the focused control hands the focus on, so keys never reach a hidden button.
  form.Ctl(L"B").SetVisible(false);
  EXPECT_EQ(form.FocusedControl(), &form.Ctl(L"C"));
  for (int i = 0; i < 3; ++i) test::PressKey(GetFocus(), VK_TAB);
  EXPECT_EQ(form.FocusedControl(), &form.Ctl(L"C"));  // B is skipped while hidden
  form.Unload();
}

TEST(Form, TextBoxKeepsEnterAndText) {
  Sample form;
  form.Show();
  forms::Control& text = form.Ctl(L"Text");
  EXPECT_EQ(text.Text(), L"Note:  ");
  form.SetFocusTo(text);
  test::PressKey(text.Hwnd(), VK_RETURN);  // a new line, not the default button
  EXPECT_EQ(form.clicks, L"");
  text.SetText(L"Back soon");
  EXPECT_EQ(text.Text(), L"Back soon");
  form.Unload();
}

// Runs a routine from inside the event loop after a delay, as a click would.
class Later {
 public:
  Later(int ms, std::function<void()> routine) : routine_(std::move(routine)) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, static_cast<UINT>(ms), &Later::Fire);
  }
  ~Later() { KillTimer(nullptr, timer_); current_ = nullptr; }

 private:
  static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (current_) current_->routine_();
  }
  inline static Later* current_ = nullptr;
  std::function<void()> routine_;
  UINT_PTR timer_ = 0;
};

TEST(Form, ModalDisplayDisablesTheOwnerAndReturnsOnUnload) {
  Sample owner, dialog;
  owner.Show();
  bool ownerEnabledDuring = true;
  Later later(100, [&] {
    ownerEnabledDuring = IsWindowEnabled(owner.Hwnd()) != FALSE;
    dialog.SetCaption(L"Changed");
    dialog.Unload();
  });
  dialog.ShowModal(owner);
  EXPECT_FALSE(ownerEnabledDuring);
  EXPECT_FALSE(dialog.Loaded());
  EXPECT_TRUE(IsWindowEnabled(owner.Hwnd()));
  // Each display starts from the definition.
  dialog.Load();
  EXPECT_EQ(dialog.Caption(), L"Sample");
  dialog.Unload();
  owner.Unload();
}

TEST(Form, WindowStateMinimisedAndNormal) {
  Sample form;
  form.Show();
  EXPECT_EQ(form.WindowState(), 0);
  form.SetWindowState(1);
  EXPECT_EQ(form.WindowState(), 1);
  form.SetWindowState(0);
  EXPECT_EQ(form.WindowState(), 0);
  form.Unload();
}

TEST(Form, NoSizeBelowTheSmallestCaptionedWindowIsAsked) {
  Sample form;
  form.Show();
  for (const float asked : {-600.f, 0.f, 12.f}) {
    form.SetWidth(asked);
    form.SetHeight(asked);
    EXPECT_EQ(form.Width(), static_cast<float>(15 * GetSystemMetrics(SM_CXMIN))) << asked;
    EXPECT_EQ(form.Height(), static_cast<float>(15 * GetSystemMetrics(SM_CYMIN))) << asked;
  }
  form.Unload();
}

TEST(Form, LoadAndUnloadHoldNoGdiObjectsAfterwards) {
  const long before = forms::GdiObjectsHeld();
  for (int i = 0; i < 20; ++i) {
    Sample form;
    form.Show();
    form.Ctl(L"Image").SetPicture(forms::LoadPictureFromMemory(test::SampleJpeg().data(), test::SampleJpeg().size()));
    test::ClientPixel(form.Hwnd(), 1, 1);
    form.Unload();
  }
  EXPECT_EQ(forms::GdiObjectsHeld(), before);
}

TEST(Form, AnAutoSizedPictureBoxTakesItsPicturesSizeAndShowsIt) {
  forms::FormDef def;
  def.name = L"boxes";
  def.caption = L"Boxes";
  def.clientLeft = 1500, def.clientTop = 1500, def.clientWidth = 6000, def.clientHeight = 4500;
  ControlDef sized = Def(L"Sized", Kind::PictureBox, 150, 150, 300, 300);
  sized.picture = forms::JpegResource(IDR_ABOUT_LOGO);
  sized.autoSize = true;
  ControlDef fixed = sized;
  fixed.name = L"Fixed";
  fixed.top = 3000;
  fixed.autoSize = false;
  def.controls = {sized, fixed};
  forms::Form form(def);
  form.Show();
  test::Pump();
  const forms::PicturePtr picture = forms::LoadJpegResource(IDR_ABOUT_LOGO);
  RECT box;
  GetWindowRect(form.Ctl(L"Sized").Hwnd(), &box);
  EXPECT_EQ(box.right - box.left, picture->Width());
  EXPECT_EQ(box.bottom - box.top, picture->Height());
  GetWindowRect(form.Ctl(L"Fixed").Hwnd(), &box);
  EXPECT_EQ(box.right - box.left, 20);  // keeps its designed 300 twips
  // Drawn unscaled from the box's top-left: a pixel inside matches the picture's own.
  forms::MemoryDC dc(nullptr);
  forms::Selection select(dc.Get(), picture->Handle());
  const int x = picture->Width() / 2, y = picture->Height() / 2;
  EXPECT_EQ(test::ClientPixel(form.Ctl(L"Sized").Hwnd(), x, y), GetPixel(dc.Get(), x, y));
  form.Unload();
}

TEST(Picture, LoadsAFileAtItsOwnSizeOrDecodedToAGivenSize) {
  test::TempFolder folder;
  folder.Write(L"good.jpg", test::SampleJpeg());
  auto own = forms::LoadPicture(L"good.jpg");
  EXPECT_EQ(own->Width(), 200);
  EXPECT_EQ(own->Height(), 140);
  auto fitted = forms::LoadPicture(L"good.jpg", {641, 481});
  EXPECT_EQ(fitted->Width(), 641);
  EXPECT_EQ(fitted->Height(), 481);
  // The file is closed once loaded: it can be replaced at once.
  EXPECT_TRUE(DeleteFileW(L"good.jpg"));
}

TEST(Picture, BadFilesFailWithAReason) {
  using Reason = forms::PictureError::Reason;
  test::TempFolder folder;
  const std::string jpeg = test::SampleJpeg();
  std::string huge = jpeg;
  // Claim 60000 x 60000 pixels in the frame header (SOF0: FF C0, length, precision, height, width).
  const auto sof = huge.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  huge[sof + 5] = static_cast<char>(0xEA), huge[sof + 6] = 0x60;
  huge[sof + 7] = static_cast<char>(0xEA), huge[sof + 8] = 0x60;
  folder.Write(L"empty.jpg", "");
  folder.Write(L"text.jpg", "this is not a picture at all");
  folder.Write(L"huge.jpg", huge);
  CreateDirectoryW(L"folder.jpg", nullptr);
  struct Case { const wchar_t* file; Reason reason; };
  for (const Case c : {Case{L"missing.jpg", Reason::NotFound}, Case{L"folder.jpg", Reason::NotFound},
                       Case{L"empty.jpg", Reason::NotAPicture}, Case{L"text.jpg", Reason::NotAPicture},
                       Case{L"huge.jpg", Reason::TooLarge}}) {
    try {
      forms::LoadPicture(c.file, {641, 481});
      ADD_FAILURE() << "loaded " << std::string(c.file, c.file + wcslen(c.file));
    } catch (const forms::PictureError& e) {
      EXPECT_EQ(e.reason(), c.reason) << e.what();
    }
    // Whatever failed, the file is not left open: nobody else holds it now.
    if (c.reason != Reason::NotFound) {
      HANDLE alone = CreateFileW(c.file, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      EXPECT_NE(alone, INVALID_HANDLE_VALUE) << std::string(c.file, c.file + wcslen(c.file));
      if (alone != INVALID_HANDLE_VALUE) CloseHandle(alone);
    }
  }
  RemoveDirectoryW(L"folder.jpg");
}

// The first pixel row of a decoded picture.
std::string FirstRow(const forms::Picture& picture) {
  DIBSECTION section{};
  if (GetObjectW(picture.Handle(), sizeof section, &section) != sizeof section || !section.dsBm.bmBits) return {};
  return std::string(static_cast<const char*>(section.dsBm.bmBits), static_cast<std::size_t>(section.dsBm.bmWidthBytes));
}

TEST(Picture, TruncatedFilesFailAsNoPictureOrShowTheirFirstRows) {
  using Reason = forms::PictureError::Reason;
  test::TempFolder folder;
  const std::string jpeg = test::SampleJpeg();
  folder.Write(L"whole.jpg", jpeg);
  const forms::PicturePtr whole = forms::LoadPicture(L"whole.jpg");
  const auto sof = jpeg.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  // Cut before the frame header has given the size, a file is no picture: the loader's own check.
  // Cut later, the decoder may refuse it (Wine's does) or show it with the missing part made up.
  struct Case { std::size_t length; bool sized; };
  for (const Case c : {Case{2, false}, Case{200, false}, Case{sof + 4, false}, Case{jpeg.size() / 2, true},
                       Case{jpeg.size() - 2, true}}) {
    folder.Write(L"cut.jpg", jpeg.substr(0, c.length));
    try {
      const forms::PicturePtr picture = forms::LoadPicture(L"cut.jpg");
      EXPECT_TRUE(c.sized) << c.length << ": loaded without a size";
      EXPECT_EQ(picture->Width(), whole->Width()) << c.length;
      EXPECT_EQ(picture->Height(), whole->Height()) << c.length;
      EXPECT_EQ(FirstRow(*picture), FirstRow(*whole)) << c.length << ": not the file's own picture";
    } catch (const forms::PictureError& e) {
      if (c.sized) EXPECT_TRUE(e.reason() == Reason::NotAPicture || e.reason() == Reason::Unreadable) << e.what();
      else EXPECT_EQ(e.reason(), Reason::NotAPicture) << e.what();
    }
  }
}

// Run in a process of its own: once any thread of a process holds a COM apartment, the system
// makes the decoder for a thread without one too, so the failure could not be brought about here.
void LoadFailsWithoutComThenRecovers() {
  test::TempFolder folder;
  folder.Write(L"good.jpg", test::SampleJpeg());
  // With COM ended on this thread no decoder can be made: the load fails calmly...
  forms::ShutdownPictureLoading();
  try {
    forms::LoadPicture(L"good.jpg");
    std::fputs("loaded without COM\n", stderr);
    std::exit(1);
  } catch (const forms::PictureError&) {
  }
  // ...and once it is back, the next load makes its decoder afresh.
  forms::InitializePictureLoading();
  if (forms::LoadPicture(L"good.jpg")->Width() != 200) std::exit(2);
  std::exit(0);
}

TEST(PictureDeathTest, LoadingRecoversAfterPictureLoadingWasUnavailable) {
  EXPECT_EXIT(LoadFailsWithoutComThenRecovers(), testing::ExitedWithCode(0), "");
}

TEST(App, IdentityComesFromTheVersionResource) {
  EXPECT_EQ(forms::app::Title(), L"Zolvane");
  EXPECT_EQ(forms::app::Version().major, 1);
  EXPECT_EQ(forms::app::Version().minor, 0);
  EXPECT_EQ(forms::app::Version().revision, 4);
}

TEST(App, MessageBoxHasTheTitleAsCaptionOkOnlyAndNoIcon) {
  test::MessageBoxCloser closer;
  forms::app::MsgBox(L"Hello there");
  ASSERT_TRUE(closer.Closed());
  EXPECT_EQ(closer.Caption(), "Zolvane");
  EXPECT_EQ(closer.Text(), "Hello there");
  EXPECT_FALSE(closer.HadIcon());
}

TEST(App, ScreenSizeInTwips) {
  EXPECT_FLOAT_EQ(forms::app::ScreenWidth(), GetSystemMetrics(SM_CXSCREEN) * 15.0f);
  EXPECT_FLOAT_EQ(forms::app::ScreenHeight(), GetSystemMetrics(SM_CYSCREEN) * 15.0f);
}

std::wstring ReadSetting(const wchar_t* path, const wchar_t* key) {
  wchar_t buffer[256] = {};
  DWORD size = sizeof buffer;
  if (RegGetValueW(HKEY_CURRENT_USER, path, key, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS) return L"<none>";
  return buffer;
}

TEST(App, SaveSettingCreatesAndReplacesTextValues) {
  const wchar_t* path = L"Software\\ZolvaneTest\\Settings";
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\ZolvaneTest");
  EXPECT_EQ(forms::SaveSetting(L"ZolvaneTest", L"Settings", L"MainLeft", L"1320"), ERROR_SUCCESS);
  EXPECT_EQ(ReadSetting(path, L"MainLeft"), L"1320");
  EXPECT_EQ(forms::SaveSetting(L"ZolvaneTest", L"Settings", L"MainLeft", L"-45"), ERROR_SUCCESS);
  EXPECT_EQ(ReadSetting(path, L"MainLeft"), L"-45");
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\ZolvaneTest");
}

TEST(App, SaveSettingGivesTheSystemsReasonForAFailure) {
  // A lasting section cannot be made below a volatile application key.
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\ZolvaneTest");
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\ZolvaneTest", 0, nullptr, REG_OPTION_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(forms::SaveSetting(L"ZolvaneTest", L"Settings", L"MainLeft", L"1320"), ERROR_CHILD_MUST_BE_VOLATILE);
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\ZolvaneTest");

  const std::wstring reason = forms::SystemErrorText(ERROR_CHILD_MUST_BE_VOLATILE);
  EXPECT_FALSE(reason.empty());
  EXPECT_NE(reason.back(), L'\n');
  EXPECT_EQ(forms::SystemErrorText(0x2FFFFFFF), L"error 805306367");  // a code the system has no words for
}

TEST(App, NumberTextFollowsTheUsersDecimalSeparator) {
  wchar_t saved[8] = {};
  ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, 8), 0);
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
  const std::wstring withComma = forms::SingleToText(15.5f);
  const std::wstring whole = forms::SingleToText(-3000);
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved);
  EXPECT_EQ(withComma, L"15,5");
  EXPECT_EQ(whole, L"-3000");
  EXPECT_EQ(forms::SingleToText(15.5f), std::wstring(L"15") + saved + L"5");
}

}  // namespace
