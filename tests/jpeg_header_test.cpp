// Frame sizes read from JPEG headers, and headers that are damaged.
#include <gtest/gtest.h>

#include <string>

#include "forms/jpeg_header.h"

namespace {

std::span<const std::byte> Bytes(const std::string& s) {
  return std::span(reinterpret_cast<const std::byte*>(s.data()), s.size());
}

// SOI, an APP0 segment, optional fill bytes, then a frame header of the given marker and size.
std::string Jpeg(unsigned char sof, int width, int height, const std::string& fill = "") {
  std::string s = "\xFF\xD8";
  s += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
  s += fill;
  s += std::string("\xFF") + static_cast<char>(sof) + std::string("\x00\x11\x08", 3);
  s += static_cast<char>(height >> 8), s += static_cast<char>(height & 0xFF);
  s += static_cast<char>(width >> 8), s += static_cast<char>(width & 0xFF);
  s += std::string("\x03\x01\x11\x00\x02\x11\x01\x03\x11\x01", 10);
  return s;
}

TEST(JpegHeader, ReadsTheFrameSizeOfBaselineAndProgressiveFrames) {
  for (unsigned char sof : {0xC0, 0xC1, 0xC2}) {
    const auto header = forms::ReadJpegHeader(Bytes(Jpeg(sof, 641, 481)));
    EXPECT_TRUE(header.isJpeg);
    ASSERT_TRUE(header.width && header.height) << int(sof);
    EXPECT_EQ(*header.width, 641);
    EXPECT_EQ(*header.height, 481);
  }
  const auto huge = forms::ReadJpegHeader(Bytes(Jpeg(0xC0, 60000, 60000, "\xFF\xFF")));
  ASSERT_TRUE(huge.width);
  EXPECT_EQ(*huge.width, 60000);
}

TEST(JpegHeader, DamagedOrForeignDataGivesNoSize) {
  const std::string good = Jpeg(0xC0, 641, 481);
  for (const std::string& bad : {std::string(), std::string("\xFF"), std::string("GIF89a"), good.substr(0, 2),
                                 good.substr(0, 25), good.substr(0, good.size() - 12)}) {
    const auto header = forms::ReadJpegHeader(Bytes(bad));
    EXPECT_FALSE(header.width && header.height) << bad.size();
  }
  EXPECT_FALSE(forms::ReadJpegHeader(Bytes("GIF89a")).isJpeg);
  // A huffman table (C4) shares the frame markers' range but is no frame.
  std::string table = "\xFF\xD8\xFF\xC4";
  table += std::string("\x00\x04\x00\x00", 4);
  EXPECT_FALSE(forms::ReadJpegHeader(Bytes(table)).width);
}

}  // namespace
