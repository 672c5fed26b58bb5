#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "content/command.h"

namespace tumo {

// Reads what AssetWriter wrote. A read past the end or a count larger than
// the bytes left marks the reader failed and gives defaults from then on, so
// a cut or damaged asset never reads out of bounds or allocates wildly.
class AssetReader {
 public:
  explicit AssetReader(std::string_view bytes) : bytes_(bytes) {}

  std::uint32_t U32();
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  float F32();
  bool Bool();
  std::string String();
  MultipleCommand Command();
  // A count of items that each take at least minimumBytes; 0 and failed when
  // the rest of the bytes could not hold them.
  std::uint32_t Count(std::size_t minimumBytes);

  bool Failed() const { return failed_; }
  bool AtEnd() const { return position_ == bytes_.size(); }

 private:
  bool Take(std::size_t n);
  SubCommand Sub();
  std::string_view bytes_;
  std::size_t position_ = 0;
  bool failed_ = false;
};

}  // namespace tumo
