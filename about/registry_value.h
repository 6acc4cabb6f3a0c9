// A registry value's data as text, the way the system-information launcher reads it.
#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace about {

// A value with no data: there is no last byte to look at, so it cannot be decoded.
class EmptyValueError : public std::runtime_error {
 public:
  EmptyValueError() : std::runtime_error("the registry value has no data") {}
};

// The data of a value of the given type, as the registry returned it:
// - REG_SZ: its bytes (ANSI), less one terminating zero byte when there is one;
// - REG_DWORD: the number, least significant byte first, written in decimal; read unsigned,
//   so that a value with its top bit set stays positive (FF FF FF FF gives "4294967295");
// - any other type: nothing (std::nullopt), the data is not converted.
// Throws EmptyValueError for data of size 0, and std::range_error for REG_DWORD data of more
// than four bytes besides a terminating zero.
std::optional<std::string> DecodeRegistryValue(DWORD type, std::span<const unsigned char> data);

}  // namespace about
