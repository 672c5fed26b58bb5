#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/asset_reader.h"
#include "content/asset_writer.h"
#include "engine/core/log.h"

namespace tumo {

// What every table asset shares: its rows in file order (`datas`) and the
// compact file form that the content tool writes and the game loads. A file
// starts with "TTBL", the format version, the table's kind and the row count.
// Row describes one row type: kKind, kMinimumBytes, Write and Read.
template <class Row, class Self>
struct TableAsset {
  static constexpr std::uint32_t kVersion = 1;

  std::vector<Row> datas;

  std::string Serialize() const {
    AssetWriter out;
    out.U32(kMagic);
    out.U32(kVersion);
    out.U32(Self::kKind);
    out.U32(static_cast<std::uint32_t>(datas.size()));
    for (const Row& row : datas) Self::WriteRow(out, row);
    return out.TakeBytes();
  }

  // Nothing when the bytes are not a whole table of this kind.
  static std::optional<Self> Deserialize(std::string_view bytes) {
    AssetReader in(bytes);
    if (in.U32() != kMagic || in.U32() != kVersion || in.U32() != Self::kKind) return std::nullopt;
    Self table;
    const std::uint32_t n = in.Count(Self::kMinimumRowBytes);
    table.datas.reserve(n);
    for (std::uint32_t i = 0; i < n && !in.Failed(); ++i) Self::ReadRow(in, table.datas.emplace_back());
    if (in.Failed() || !in.AtEnd()) return std::nullopt;
    return table;
  }

  bool Save(const std::filesystem::path& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = Serialize();
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
      engine::Log::Error("Content: cannot write table asset " + path.string());
      return false;
    }
    return true;
  }

  // The table in the file; an empty table and one error line when the file
  // is missing or damaged, so the game still starts.
  static Self Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      engine::Log::Error("Content: cannot open table asset " + path.string());
      return Self{};
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::optional<Self> table = Deserialize(bytes);
    if (!table) {
      engine::Log::Error("Content: table asset " + path.string() + " is damaged or of another version");
      return Self{};
    }
    return std::move(*table);
  }

 private:
  static constexpr std::uint32_t kMagic = 0x4C425454;  // "TTBL" in file order
};

}  // namespace tumo
