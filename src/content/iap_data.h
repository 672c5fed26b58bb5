#pragma once

#include "content/single_iap_data.h"
#include "content/table_asset.h"

namespace tumo {

// The table asset of the store products, as the content tool converts it.
struct IAPData : TableAsset<SingleIAPData, IAPData> {
  static constexpr std::uint32_t kKind = 3;
  static const std::size_t kMinimumRowBytes;
  static void WriteRow(AssetWriter& out, const SingleIAPData& row);
  static void ReadRow(AssetReader& in, SingleIAPData& row);
};

}  // namespace tumo
