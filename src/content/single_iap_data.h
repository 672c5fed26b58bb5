#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/enum_names.h"

namespace tumo {

// The size of a product's tile in the store.
enum class ProductSize : std::int32_t {
  Normal = 0,
  Large = 1,
};

template <>
struct EnumTraits<ProductSize> {
  static constexpr std::string_view kName = "ProductSize";
  static constexpr std::array<std::pair<ProductSize, std::string_view>, 2> kValues{{
      {ProductSize::Normal, "Normal"},
      {ProductSize::Large, "Large"},
  }};
};

// One row of the store product table.
struct SingleIAPData {
  std::string ProductId;
  ProductSize productType = ProductSize::Normal;
  std::int32_t OrderPriorityInPanel = 0;  // kept for authors; the store shows table order
  bool AvailableByDefault = true;
  bool OneTimeOnly = false;
  std::int32_t SourceLine = -1;  // line of the authored file the row came from

  bool operator==(const SingleIAPData&) const = default;
};

}  // namespace tumo
