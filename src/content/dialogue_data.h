#pragma once

#include "content/single_dialogue.h"
#include "content/table_asset.h"

namespace tumo {

// The table asset of the dialogues, as the content tool converts it.
struct DialogueData : TableAsset<SingleDialogue, DialogueData> {
  static constexpr std::uint32_t kKind = 2;
  static const std::size_t kMinimumRowBytes;
  static void WriteRow(AssetWriter& out, const SingleDialogue& row);
  static void ReadRow(AssetReader& in, SingleDialogue& row);
};

}  // namespace tumo
