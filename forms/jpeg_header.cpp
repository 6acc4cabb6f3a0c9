// JPEG marker walk: enough to learn a frame's size before a decoder commits memory to it.
#include "jpeg_header.h"

namespace forms {
namespace {

int Byte(std::span<const std::byte> d, std::size_t i) { return std::to_integer<int>(d[i]); }

bool IsFrameMarker(int marker) {
  // SOF0..SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

JpegHeader ReadJpegHeader(std::span<const std::byte> data) {
  JpegHeader header;
  if (data.size() < 2 || Byte(data, 0) != 0xFF || Byte(data, 1) != 0xD8) return header;
  header.isJpeg = true;
  std::size_t p = 2;
  while (p + 1 < data.size()) {
    if (Byte(data, p) != 0xFF) return header;  // not at a marker: damaged
    while (p < data.size() && Byte(data, p) == 0xFF) ++p;  // fill bytes
    if (p >= data.size()) return header;
    const int marker = Byte(data, p++);
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length follows
    if (marker == 0xD9 || marker == 0xDA) return header;  // end of image, start of scan
    if (p + 2 > data.size()) return header;
    const std::size_t length = static_cast<std::size_t>(Byte(data, p) << 8 | Byte(data, p + 1));
    if (length < 2) return header;
    if (IsFrameMarker(marker)) {
      if (p + 7 > data.size()) return header;
      header.height = Byte(data, p + 3) << 8 | Byte(data, p + 4);
      header.width = Byte(data, p + 5) << 8 | Byte(data, p + 6);
      return header;
    }
    p += length;
  }
  return header;
}

}  // namespace forms
