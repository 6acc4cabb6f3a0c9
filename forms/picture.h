// Pictures held by forms and controls: bitmaps and JPEGs from the program's resources or from files.
#pragma once

#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "gdi.h"

namespace forms {

// A decoded picture: a 32-bit top-down DIB section (or a resource bitmap) and its size in pixels.
class Picture {
 public:
  Picture(Bitmap bitmap, int width, int height)
      : bitmap_(std::move(bitmap)), width_(width), height_(height) {}
  HBITMAP Handle() const { return bitmap_.Get(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  Bitmap bitmap_;
  int width_;
  int height_;
};

using PicturePtr = std::shared_ptr<const Picture>;

// Why a picture could not be loaded.
class PictureError : public std::runtime_error {
 public:
  enum class Reason { NotFound, Unreadable, NotAPicture, TooLarge };
  PictureError(Reason reason, const std::string& what) : std::runtime_error(what), reason_(reason) {}
  Reason reason() const { return reason_; }

 private:
  Reason reason_;
};

// Largest picture the loader decodes, in pixels: anything bigger would take hundreds of
// megabytes before it could be scaled down, so it is refused up front.
constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;
constexpr int kMaxPictureSide = 32768;
constexpr unsigned long kMaxPictureFileBytes = 256ul * 1024 * 1024;

// Size that a loaded picture is decoded to; {0, 0} keeps its own size.
struct PixelSize {
  int width = 0;
  int height = 0;
};

// Loads a picture file (JPEG, or any format the system's codecs read), resolved against the
// current folder when relative. With a size given, the picture is decoded straight to that size
// (stretched without keeping proportions), so what is held is what is shown. The file is closed
// before this returns, whatever happens. Throws PictureError, also when memory runs out.
PicturePtr LoadPicture(const std::wstring& file, PixelSize decodeTo = {});

// Decodes a picture held in memory (for JPEGs carried as resources). Throws PictureError.
PicturePtr LoadPictureFromMemory(const void* data, std::size_t size, PixelSize decodeTo = {});

// A BITMAP resource of the program; a JPEG carried as an RCDATA resource. Throw PictureError.
PicturePtr LoadBitmapResource(int id);
PicturePtr LoadJpegResource(int id);

// Draws the picture unscaled at (x, y); pixels of keyColor, when given, are left out.
void DrawPicture(HDC dc, const Picture& picture, int x, int y);
void DrawPictureTransparent(HDC dc, const Picture& picture, int x, int y, COLORREF keyColor);
// Draws the picture stretched to the rectangle; a 1:1 copy when the sizes already match.
void DrawPictureStretched(HDC dc, const Picture& picture, const RECT& target);

// Call on the UI thread before loading pictures: starts COM there. ShutdownPictureLoading
// releases the decoder factory and ends COM again; the two pair like CoInitializeEx and
// CoUninitialize.
void InitializePictureLoading();
void ShutdownPictureLoading();

}  // namespace forms
