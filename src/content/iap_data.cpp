/*
 * Stores product rows in a binary asset and loads them back, with ReadRow repeating the field
 * order of WriteRow.
 */
#include "content/iap_data.h"

namespace tumo {

// Id, size, order, two flags, line.
const std::size_t IAPData::kMinimumRowBytes = 4 + 4 + 4 + 2 + 4;

void IAPData::WriteRow(AssetWriter& out, const SingleIAPData& row) {
  out.String(row.ProductId);
  out.I32(static_cast<std::int32_t>(row.productType));
  out.I32(row.OrderPriorityInPanel);
  out.Bool(row.AvailableByDefault);
  out.Bool(row.OneTimeOnly);
  out.I32(row.SourceLine);
}

void IAPData::ReadRow(AssetReader& in, SingleIAPData& row) {
  row.ProductId = in.String();
  // A stored size that matches no ProductSize loads as Normal, so the row is kept with a valid
  // value.
  row.productType = EnumFromValue<ProductSize>(in.I32()).value_or(ProductSize::Normal);
  row.OrderPriorityInPanel = in.I32();
  row.AvailableByDefault = in.Bool();
  row.OneTimeOnly = in.Bool();
  row.SourceLine = in.I32();
}

}  // namespace tumo
