// Reads a JPEG's frame size from its header without decoding it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace forms {

struct JpegHeader {
  bool isJpeg = false;               // starts with the start-of-image marker
  std::optional<int> width, height;  // from the first frame header, when one was found
};

// Walks the markers up to the first frame header (SOF0 to SOF15) or the start of scan.
JpegHeader ReadJpegHeader(std::span<const std::byte> data);

}  // namespace forms
