/*
 * Appends numbers, strings and nested commands to one growing buffer, in an order the reader has
 * to repeat exactly.
 */
#include "content/asset_writer.h"

#include <bit>

namespace tumo {

void AssetWriter::U32(std::uint32_t v) {
  // Shifting makes the result independent of the machine's byte order: 0x01020304 is stored as 04
  // 03 02 01.
  const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                     static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
  bytes_.append(b, 4);
}

void AssetWriter::F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }

void AssetWriter::String(std::string_view s) {
  U32(static_cast<std::uint32_t>(s.size()));
  bytes_.append(s);
}

void AssetWriter::Sub(const SubCommand& sub) {
  String(sub.command);
  U32(static_cast<std::uint32_t>(sub.parameters.size()));
  for (const std::string& p : sub.parameters) String(p);
}

void AssetWriter::Command(const MultipleCommand& cell) {
  // Each count goes before its items, so the reader can check it against the remaining bytes
  // before reserving room.
  U32(static_cast<std::uint32_t>(cell.line.size()));
  for (const SingleCommand& command : cell.line) {
    Sub(command.mainCommand);
    U32(static_cast<std::uint32_t>(command.subCommands.size()));
    for (const SubCommand& sub : command.subCommands) Sub(sub);
    I32(static_cast<std::int32_t>(command.op));
  }
}

}  // namespace tumo
