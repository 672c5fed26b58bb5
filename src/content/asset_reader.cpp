/*
 * Decodes little-endian numbers, length-prefixed strings and nested command cells from a byte view
 * by moving one shared position forward. A failure sticks, so a caller can read a whole record and
 * ask Failed once afterwards. Reads must follow the order of the writes, because the bytes carry
 * no field tags.
 */
#include "content/asset_reader.h"

#include <bit>

namespace tumo {

// Only checks; the caller moves the position. The position never passes the end, so the
// subtraction cannot wrap, while adding n to the position could.
bool AssetReader::Take(std::size_t n) {
  if (failed_ || bytes_.size() - position_ < n) {
    failed_ = true;
    return false;
  }
  return true;
}

std::uint32_t AssetReader::U32() {
  if (!Take(4)) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes_.data() + position_);
  position_ += 4;
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

float AssetReader::F32() { return std::bit_cast<float>(U32()); }

bool AssetReader::Bool() {
  if (!Take(1)) return false;
  const char b = bytes_[position_++];
  if (b != 0 && b != 1) failed_ = true;
  return b == 1;
}

std::string AssetReader::String() {
  const std::uint32_t length = U32();
  if (!Take(length)) return {};
  std::string s(bytes_.substr(position_, length));
  position_ += length;
  return s;
}

std::uint32_t AssetReader::Count(std::size_t minimumBytes) {
  const std::uint32_t n = U32();
  if (failed_) return 0;
  // Dividing avoids an overflowing product: with 40 bytes left and a minimum of 16, a count of 2
  // passes and 3 fails.
  if (minimumBytes > 0 && n > (bytes_.size() - position_) / minimumBytes) {
    failed_ = true;
    return 0;
  }
  return n;
}

SubCommand AssetReader::Sub() {
  SubCommand sub;
  sub.command = String();
  const std::uint32_t n = Count(4);
  sub.parameters.reserve(n);
  for (std::uint32_t i = 0; i < n && !failed_; ++i) sub.parameters.push_back(String());
  return sub;
}

MultipleCommand AssetReader::Command() {
  MultipleCommand cell;
  // The smallest command is 16 bytes: word length, parameter count, qualifier count and operator,
  // 4 bytes each.
  const std::uint32_t n = Count(16);
  cell.line.reserve(n);
  for (std::uint32_t i = 0; i < n && !failed_; ++i) {
    SingleCommand& command = cell.line.emplace_back();
    command.mainCommand = Sub();
    const std::uint32_t subs = Count(8);
    command.subCommands.reserve(subs);
    for (std::uint32_t k = 0; k < subs && !failed_; ++k) command.subCommands.push_back(Sub());
    const std::int32_t op = I32();
    if (op < 0 || op > 2) failed_ = true;
    command.op = static_cast<BooleanOp>(op);
  }
  return cell;
}

}  // namespace tumo
