#pragma once

#include "content/event_trigger_data.h"
#include "content/table_asset.h"

namespace tumo {

// The table asset of the events, as the content tool converts it.
struct EventData : TableAsset<EventTriggerData, EventData> {
  static constexpr std::uint32_t kKind = 1;
  static const std::size_t kMinimumRowBytes;
  static void WriteRow(AssetWriter& out, const EventTriggerData& row);
  static void ReadRow(AssetReader& in, EventTriggerData& row);
};

}  // namespace tumo
