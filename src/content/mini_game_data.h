#pragma once

#include "content/single_mini_game_data.h"
#include "content/table_asset.h"

namespace tumo {

// The table asset of the mini-games, as the content tool converts it.
struct MiniGameData : TableAsset<SingleMiniGameData, MiniGameData> {
  static constexpr std::uint32_t kKind = 4;
  static const std::size_t kMinimumRowBytes;
  static void WriteRow(AssetWriter& out, const SingleMiniGameData& row);
  static void ReadRow(AssetReader& in, SingleMiniGameData& row);
};

}  // namespace tumo
