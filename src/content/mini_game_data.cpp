/*
 * Defines the row encoding that the shared table code uses to save and load mini-game tables.
 */
#include "content/mini_game_data.h"

namespace tumo {

// Id, cost, two reward numbers, flag, line.
const std::size_t MiniGameData::kMinimumRowBytes = 4 + 4 + 8 + 1 + 4;

// The order of these calls is the row's layout; ReadRow has to repeat it exactly.
void MiniGameData::WriteRow(AssetWriter& out, const SingleMiniGameData& row) {
  out.String(row.MiniGameId);
  out.I32(row.EnergyCost);
  out.F32(row.RewardRange.x);
  out.F32(row.RewardRange.y);
  out.Bool(row.UnlockedByDefault);
  out.I32(row.SourceLine);
}

void MiniGameData::ReadRow(AssetReader& in, SingleMiniGameData& row) {
  row.MiniGameId = in.String();
  row.EnergyCost = in.I32();
  row.RewardRange.x = in.F32();
  row.RewardRange.y = in.F32();
  row.UnlockedByDefault = in.Bool();
  row.SourceLine = in.I32();
}

}  // namespace tumo
