// Picture loading through WIC, and drawing with an optional transparent colour.
#include "picture.h"

#include <objbase.h>
#include <wincodec.h>

#include <new>
#include <string>
#include <vector>

#include "com_ptr.h"
#include "jpeg_header.h"

namespace forms {
namespace {

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out.push_back(c < 128 ? static_cast<char>(c) : '?');
  return out;
}

// The decoder factory, made on first use and kept until picture loading shuts down.
ComPtr<IWICImagingFactory> g_factory;
bool g_comStarted = false;  // CoInitializeEx succeeded: CoUninitialize is owed

IWICImagingFactory* Factory() {
  // A factory that could not be made is not remembered: the next load tries again.
  if (!g_factory &&
      FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(g_factory.Put()))))
    g_factory.Reset();
  return g_factory.Get();
}

[[noreturn]] void Fail(PictureError::Reason reason, const std::string& what) {
  throw PictureError(reason, what);
}

// An open file, closed when it goes out of scope.
struct FileHandle {
  explicit FileHandle(HANDLE handle) : h(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  const HANDLE h;
};

// The file's whole content; the handle is closed on every way out.
std::vector<std::byte> ReadWholeFile(const std::wstring& file, const std::string& name) {
  const FileHandle handle(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (handle.h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME)
      Fail(PictureError::Reason::NotFound, name + ": the file was not found");
    Fail(PictureError::Reason::Unreadable, name + ": the file cannot be read");
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle.h, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    Fail(PictureError::Reason::NotFound, name + ": the file was not found");
  if (info.nFileSizeHigh != 0 || info.nFileSizeLow > kMaxPictureFileBytes)
    Fail(PictureError::Reason::TooLarge, name + ": the file is too large");
  std::vector<std::byte> bytes(info.nFileSizeLow);
  DWORD read = 0;
  if (!bytes.empty() && (!ReadFile(handle.h, bytes.data(), info.nFileSizeLow, &read, nullptr) || read != bytes.size()))
    Fail(PictureError::Reason::Unreadable, name + ": the file cannot be read");
  return bytes;
}

void CheckSize(UINT width, UINT height, const std::string& name) {
  if (width > kMaxPictureSide || height > kMaxPictureSide ||
      static_cast<long long>(width) * height > kMaxPicturePixels)
    Fail(PictureError::Reason::TooLarge, name + ": the picture is too large");
}

// Decodes the first frame of a decoder into a 32-bit DIB section, scaled to decodeTo if given.
PicturePtr DecodeFrame(IWICBitmapDecoder* decoder, PixelSize decodeTo, const std::string& name) {
  IWICImagingFactory* factory = Factory();
  ComPtr<IWICBitmapFrameDecode> frame;
  if (FAILED(decoder->GetFrame(0, frame.Put()))) Fail(PictureError::Reason::NotAPicture, name + ": no picture in the file");
  UINT width = 0, height = 0;
  if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0)
    Fail(PictureError::Reason::NotAPicture, name + ": the picture has no size");
  CheckSize(width, height, name);

  IWICBitmapSource* source = frame.Get();
  ComPtr<IWICBitmapScaler> scaler;
  UINT outWidth = width, outHeight = height;
  if (decodeTo.width > 0 && decodeTo.height > 0 &&
      (static_cast<UINT>(decodeTo.width) != width || static_cast<UINT>(decodeTo.height) != height)) {
    outWidth = static_cast<UINT>(decodeTo.width);
    outHeight = static_cast<UINT>(decodeTo.height);
    if (FAILED(factory->CreateBitmapScaler(scaler.Put())) ||
        FAILED(scaler->Initialize(source, outWidth, outHeight, WICBitmapInterpolationModeFant)))
      Fail(PictureError::Reason::Unreadable, name + ": the picture could not be scaled");
    source = scaler.Get();
  }

  ComPtr<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(converter.Put())) ||
      FAILED(converter->Initialize(source, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr,
                                   0.0, WICBitmapPaletteTypeCustom)))
    Fail(PictureError::Reason::NotAPicture, name + ": the picture's format cannot be read");

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(outWidth);
  info.bmiHeader.biHeight = -static_cast<LONG>(outHeight);  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  Bitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) Fail(PictureError::Reason::TooLarge, name + ": not enough memory for the picture");
  const UINT stride = outWidth * 4;
  if (FAILED(converter->CopyPixels(nullptr, stride, stride * outHeight, static_cast<BYTE*>(bits))))
    Fail(PictureError::Reason::Unreadable, name + ": the picture's data is damaged");
  GdiFlush();
  return std::make_shared<Picture>(std::move(bitmap), static_cast<int>(outWidth), static_cast<int>(outHeight));
}

PicturePtr Decode(const void* data, std::size_t size, PixelSize decodeTo, const std::string& name) {
  const JpegHeader header = ReadJpegHeader(std::span(static_cast<const std::byte*>(data), size));
  if (header.isJpeg) {
    if (!header.width || !header.height || *header.width == 0 || *header.height == 0)
      Fail(PictureError::Reason::NotAPicture, name + ": the picture's header is damaged");
    CheckSize(static_cast<UINT>(*header.width), static_cast<UINT>(*header.height), name);
  }
  IWICImagingFactory* factory = Factory();
  if (!factory) Fail(PictureError::Reason::Unreadable, name + ": pictures cannot be loaded on this system");
  ComPtr<IWICStream> stream;
  if (FAILED(factory->CreateStream(stream.Put())) ||
      FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), static_cast<DWORD>(size))))
    Fail(PictureError::Reason::Unreadable, name + ": the picture cannot be read");
  ComPtr<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Put())))
    Fail(PictureError::Reason::NotAPicture, name + ": the file holds no picture");
  return DecodeFrame(decoder.Get(), decodeTo, name);
}

}  // namespace

void InitializePictureLoading() {
  if (!g_comStarted) g_comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void ShutdownPictureLoading() {
  g_factory.Reset();  // before COM ends on this thread
  if (g_comStarted) CoUninitialize();
  g_comStarted = false;
}

PicturePtr LoadPicture(const std::wstring& file, PixelSize decodeTo) {
  const std::string name = Narrow(file);
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
    Fail(PictureError::Reason::NotFound, name + ": the file was not found");
  try {
    // Read the whole file first: the file is closed before decoding starts, and the header can
    // be checked before a decoder commits memory to it.
    const std::vector<std::byte> bytes = ReadWholeFile(file, name);
    if (bytes.empty()) Fail(PictureError::Reason::NotAPicture, name + ": the file is empty");
    return Decode(bytes.data(), bytes.size(), decodeTo, name);
  } catch (const std::bad_alloc&) {
    // A file of up to 256 MB is read whole: running out of memory is one more reason it fails.
    Fail(PictureError::Reason::TooLarge, name + ": there is not enough memory to read it");
  }
}

PicturePtr LoadPictureFromMemory(const void* data, std::size_t size, PixelSize decodeTo) {
  return Decode(data, size, decodeTo, "picture");
}

PicturePtr LoadBitmapResource(int id) {
  Bitmap bitmap(static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!bitmap) Fail(PictureError::Reason::NotFound, "bitmap resource " + std::to_string(id) + " is missing");
  BITMAP bm{};
  GetObjectW(bitmap.Get(), sizeof bm, &bm);
  return std::make_shared<Picture>(std::move(bitmap), bm.bmWidth, bm.bmHeight);
}

PicturePtr LoadJpegResource(int id) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) Fail(PictureError::Reason::NotFound, "picture resource " + std::to_string(id) + " is missing");
  return LoadPictureFromMemory(data, SizeofResource(module, resource));
}

void DrawPicture(HDC dc, const Picture& picture, int x, int y) {
  MemoryDC source(dc);
  Selection select(source.Get(), picture.Handle());
  BitBlt(dc, x, y, picture.Width(), picture.Height(), source.Get(), 0, 0, SRCCOPY);
}

void DrawPictureTransparent(HDC dc, const Picture& picture, int x, int y, COLORREF keyColor) {
  const int w = picture.Width(), h = picture.Height();
  MemoryDC source(dc);
  Selection selectSource(source.Get(), picture.Handle());
  // Monochrome mask: white where the key colour is, black elsewhere.
  Bitmap maskBitmap(CreateBitmap(w, h, 1, 1, nullptr));
  MemoryDC mask(dc);
  Selection selectMask(mask.Get(), maskBitmap.Get());
  const COLORREF oldBack = SetBkColor(source.Get(), keyColor);
  BitBlt(mask.Get(), 0, 0, w, h, source.Get(), 0, 0, SRCCOPY);
  SetBkColor(source.Get(), oldBack);
  // XOR the picture in, clear the opaque pixels' background via the mask, XOR again.
  const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF oldDcBack = SetBkColor(dc, RGB(255, 255, 255));
  BitBlt(dc, x, y, w, h, source.Get(), 0, 0, SRCINVERT);
  BitBlt(dc, x, y, w, h, mask.Get(), 0, 0, SRCAND);
  BitBlt(dc, x, y, w, h, source.Get(), 0, 0, SRCINVERT);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldDcBack);
}

void DrawPictureStretched(HDC dc, const Picture& picture, const RECT& target) {
  const int w = target.right - target.left, h = target.bottom - target.top;
  MemoryDC source(dc);
  Selection select(source.Get(), picture.Handle());
  if (w == picture.Width() && h == picture.Height()) {
    BitBlt(dc, target.left, target.top, w, h, source.Get(), 0, 0, SRCCOPY);
    return;
  }
  const int oldMode = SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchBlt(dc, target.left, target.top, w, h, source.Get(), 0, 0, picture.Width(), picture.Height(), SRCCOPY);
  SetStretchBltMode(dc, oldMode);
}

}  // namespace forms
