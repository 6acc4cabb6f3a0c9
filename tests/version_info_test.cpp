// The application's identity read from a version resource block.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "forms/version_info.h"

namespace {

// Builds a VS_VERSIONINFO node: header, key, padding, value, padding, children.
class Node {
 public:
  Node(const std::u16string& key, std::vector<std::byte> value, std::uint16_t type, std::uint16_t valueLength)
      : key_(key), value_(std::move(value)), type_(type), valueLength_(valueLength) {}
  // Stores a copy, so a child must have its own children before it is added.
  Node& Add(Node child) {
    children_.push_back(std::move(child));
    return *this;
  }
  // Padding is counted from the node's own start. That also aligns nested nodes, because the
  // parent pads to a multiple of 4 before each child.
  std::vector<std::byte> Bytes() const {
    std::vector<std::byte> out(6);
    auto pad = [&] { while (out.size() % 4) out.push_back(std::byte{0}); };
    for (char16_t c : key_) Put16(out, c);
    Put16(out, 0);
    pad();
    out.insert(out.end(), value_.begin(), value_.end());
    pad();
    for (const Node& child : children_) {
      auto bytes = child.Bytes();
      out.insert(out.end(), bytes.begin(), bytes.end());
      pad();
    }
    // Filled in last, since the length covers the padding and all children.
    const auto length = static_cast<std::uint16_t>(out.size());
    std::memcpy(out.data(), &length, 2);
    // Given by the caller because its unit varies: bytes for binary values, characters for text.
    std::memcpy(out.data() + 2, &valueLength_, 2);
    std::memcpy(out.data() + 4, &type_, 2);
    return out;
  }
  static void Put16(std::vector<std::byte>& out, std::uint16_t v) {
    out.push_back(static_cast<std::byte>(v & 0xFF));
    out.push_back(static_cast<std::byte>(v >> 8));
  }

 private:
  std::u16string key_;
  std::vector<std::byte> value_;
  std::uint16_t type_, valueLength_;
  std::vector<Node> children_;
};

// The same version pair fills both the file and the product version. Each half packs two 16-bit
// numbers.
std::vector<std::byte> Fixed(std::uint32_t ms, std::uint32_t ls) {
  std::uint32_t words[13] = {0xFEEF04BD, 0x00010000, ms, ls, ms, ls, 0x3F, 0, 0x40004, 1, 0, 0, 0};
  std::vector<std::byte> out(sizeof words);
  std::memcpy(out.data(), words, sizeof words);
  return out;
}

// Writes UTF-16 with the low byte first and a terminating zero, which the value length counts too.
std::vector<std::byte> Text(const std::u16string& text) {
  std::vector<std::byte> out;
  for (char16_t c : text) Node::Put16(out, c);
  Node::Put16(out, 0);
  return out;
}

std::vector<std::byte> Block(std::uint32_t ms, std::uint32_t ls, const std::u16string& product) {
  // 52 is the size in bytes of the 13 words from Fixed.
  Node root(u"VS_VERSION_INFO", Fixed(ms, ls), 0, 52);
  Node strings(u"StringFileInfo", {}, 1, 0);
  Node table(u"040904B0", {}, 1, 0);
  // 17 characters and the terminator make 18.
  table.Add(Node(u"CompanyName", Text(u"Quellary Software"), 1, 18));
  // An empty name leaves the node out altogether, so the parser meets a missing entry, not an
  // empty value.
  if (!product.empty())
    table.Add(Node(u"ProductName", Text(product), 1, static_cast<std::uint16_t>(product.size() + 1)));
  // Built from the inside out, because Add copies.
  strings.Add(table);
  root.Add(strings);
  return root.Bytes();
}

TEST(VersionInfo, ReadsVersionAndProductName) {
  const auto bytes = Block((1u << 16) | 0u, 4u << 16, u"Zolvane");
  const auto info = forms::ParseVersionResource(bytes);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->major, 1);
  EXPECT_EQ(info->minor, 0);
  EXPECT_EQ(info->revision, 4);
  EXPECT_EQ(info->productName, L"Zolvane");
}

TEST(VersionInfo, MissingProductNameLeavesItEmpty) {
  // Revision comes from the high half of the second word, 13; the 9 in the low half must not show
  // up in it.
  const auto info = forms::ParseVersionResource(Block((2u << 16) | 7u, (13u << 16) | 9u, u""));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->major, 2);
  EXPECT_EQ(info->minor, 7);
  EXPECT_EQ(info->revision, 13);
  EXPECT_TRUE(info->productName.empty());
}

// Each damaged copy starts from the same good block, so a rejection points to the one change made.
TEST(VersionInfo, RejectsMalformedBlocks) {
  auto good = Block(1u << 16, 4u << 16, u"Zolvane");
  EXPECT_FALSE(forms::ParseVersionResource({}));
  EXPECT_FALSE(forms::ParseVersionResource(std::span(good).first(40)));  // cut inside the fixed part
  auto badSignature = good;
  // The header takes 6 bytes, the key with its terminator 32 and padding 2, which puts the fixed
  // part at offset 40.
  badSignature[40] = std::byte{0};  // first byte of the signature
  EXPECT_FALSE(forms::ParseVersionResource(badSignature));
  auto overlong = good;
  // Both bytes of the root length become 0xFF, claiming 65535 bytes.
  overlong[0] = std::byte{0xFF}, overlong[1] = std::byte{0xFF};  // length beyond the data
  EXPECT_FALSE(forms::ParseVersionResource(overlong));
}

}  // namespace
