#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/save_snapshot.h"

namespace tumo {

// The text of an export file: one header line, "tumo-town-save VERSION
// LENGTH CHECKSUM", then LENGTH bytes of JSON holding the records and the
// purchases. The checksum is the CRC-32 of those bytes in eight hex digits,
// so a file cut short, altered or made by something else is told apart from
// a good one before anything of it is used.
class SaveExportFormat {
 public:
  static constexpr std::string_view Magic = "tumo-town-save";
  static constexpr int Version = 1;

  static std::string Encode(const SaveSnapshot& snapshot);
  // The snapshot the text holds, or nothing with a one-line reason in
  // `error`: not an export, a newer format, cut short, damaged, or a record
  // or purchase that cannot be read.
  static std::optional<SaveSnapshot> Decode(std::string_view text, std::string& error);

  static std::uint32_t Crc32(std::string_view bytes);
};

}  // namespace tumo
