// Reads the application's identity (title and version) out of a VS_VERSIONINFO resource block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace forms {

struct VersionInfo {
  std::uint16_t major = 0;
  std::uint16_t minor = 0;
  std::uint16_t revision = 0;
  std::wstring productName;  // StringFileInfo "ProductName"; empty when absent
};

// Parses the raw bytes of an RT_VERSION resource. Major and minor are the two words of the
// file version's most significant half, revision the high word of its least significant half
// (FILEVERSION major,minor,revision,build). Empty when the block is malformed.
std::optional<VersionInfo> ParseVersionResource(std::span<const std::byte> data);

}  // namespace forms
