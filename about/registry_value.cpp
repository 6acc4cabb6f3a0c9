// A registry value's data as text.
#include "registry_value.h"

#include <cstdint>

namespace about {

std::optional<std::string> DecodeRegistryValue(DWORD type, std::span<const unsigned char> data) {
  if (data.empty()) throw EmptyValueError();
  // One terminating zero byte is dropped, whatever the type.
  const std::size_t n = data.back() == 0 ? data.size() - 1 : data.size();
  switch (type) {
    case REG_SZ:
      return std::string(reinterpret_cast<const char*>(data.data()), n);
    case REG_DWORD: {
      if (n > 4) throw std::range_error("a 32-bit registry value holds more than four bytes");
      std::uint32_t number = 0;
      for (std::size_t i = n; i-- > 0;) number = (number << 8) | data[i];
      return std::to_string(number);
    }
    default:
      return std::nullopt;
  }
}

}  // namespace about
