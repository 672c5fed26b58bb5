#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "content/command.h"

namespace tumo {

// Writes the compact little-endian form of the table assets: fixed-size
// numbers and length-prefixed strings, so loading is a bounds-checked copy.
class AssetWriter {
 public:
  void U32(std::uint32_t v);
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void F32(float v);
  void Bool(bool v) { bytes_.push_back(v ? 1 : 0); }
  void String(std::string_view s);
  void Command(const MultipleCommand& cell);

  const std::string& Bytes() const { return bytes_; }
  std::string TakeBytes() { return std::move(bytes_); }

 private:
  void Sub(const SubCommand& sub);
  std::string bytes_;
};

}  // namespace tumo
