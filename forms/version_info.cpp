// Walks the VS_VERSIONINFO tree by hand: version.dll isn't among the libraries the program uses.
#include "version_info.h"

#include <cstring>

namespace forms {
namespace {

constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;

struct Reader {
  std::span<const std::byte> data;

  bool Has(std::size_t offset, std::size_t count) const {
    return offset <= data.size() && count <= data.size() - offset;
  }
  std::uint16_t Word(std::size_t offset) const {
    std::uint16_t v;
    std::memcpy(&v, data.data() + offset, sizeof v);
    return v;
  }
  std::uint32_t Dword(std::size_t offset) const {
    std::uint32_t v;
    std::memcpy(&v, data.data() + offset, sizeof v);
    return v;
  }
  // Reads a NUL-terminated UTF-16 string starting at offset; returns the offset past the NUL.
  std::optional<std::size_t> String(std::size_t offset, std::size_t end, std::wstring& out) const {
    out.clear();
    for (std::size_t p = offset; p + 2 <= end; p += 2) {
      const std::uint16_t c = Word(p);
      if (c == 0) return p + 2;
      out.push_back(static_cast<wchar_t>(c));
    }
    return std::nullopt;
  }
};

constexpr std::size_t Align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

struct Node {
  std::size_t begin = 0, end = 0;       // the node's bytes
  std::size_t value = 0, valueBytes = 0; // its value
  std::size_t children = 0;             // first child
  std::uint16_t type = 0;
  std::wstring key;
};

std::optional<Node> ReadNode(const Reader& r, std::size_t offset, std::size_t limit) {
  if (!r.Has(offset, 6)) return std::nullopt;
  Node n;
  n.begin = offset;
  const std::uint16_t length = r.Word(offset);
  std::uint16_t valueLength = r.Word(offset + 2);
  n.type = r.Word(offset + 4);
  if (length < 6 || offset + length > limit) return std::nullopt;
  n.end = offset + length;
  auto afterKey = r.String(offset + 6, n.end, n.key);
  if (!afterKey) return std::nullopt;
  n.value = Align4(*afterKey);
  // Text values count their length in characters.
  n.valueBytes = n.type == 1 ? std::size_t{valueLength} * 2 : valueLength;
  if (n.value > n.end) n.value = n.end;
  if (n.valueBytes > n.end - n.value) n.valueBytes = n.end - n.value;
  n.children = Align4(n.value + n.valueBytes);
  return n;
}

// Calls visit for each child of parent; stops early when visit returns true.
template <typename Visit>
bool ForEachChild(const Reader& r, const Node& parent, Visit visit) {
  std::size_t p = parent.children;
  while (p + 6 <= parent.end) {
    auto child = ReadNode(r, p, parent.end);
    if (!child) return false;
    if (visit(*child)) return true;
    p = Align4(child->end);
  }
  return false;
}

}  // namespace

std::optional<VersionInfo> ParseVersionResource(std::span<const std::byte> data) {
  Reader r{data};
  auto root = ReadNode(r, 0, data.size());
  if (!root || root->key != L"VS_VERSION_INFO" || root->valueBytes < 52) return std::nullopt;
  if (r.Dword(root->value) != kFixedSignature) return std::nullopt;

  VersionInfo info;
  const std::uint32_t ms = r.Dword(root->value + 8);
  const std::uint32_t ls = r.Dword(root->value + 12);
  info.major = static_cast<std::uint16_t>(ms >> 16);
  info.minor = static_cast<std::uint16_t>(ms & 0xFFFF);
  info.revision = static_cast<std::uint16_t>(ls >> 16);

  ForEachChild(r, *root, [&](const Node& fileInfo) {
    if (fileInfo.key != L"StringFileInfo") return false;
    return ForEachChild(r, fileInfo, [&](const Node& table) {
      return ForEachChild(r, table, [&](const Node& entry) {
        if (entry.key != L"ProductName") return false;
        std::wstring text;
        if (r.String(entry.value, entry.end, text)) info.productName = text;
        return true;
      });
    });
  });
  return info;
}

}  // namespace forms
