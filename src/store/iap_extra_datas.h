#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/record_json.h"

namespace tumo {

// What the device keeps of one product: listed in the store or not, and how
// often it was bought here.
struct IAPExtraData {
  bool Enabled = true;
  std::int32_t Purchased = 0;
  bool operator==(const IAPExtraData&) const = default;
};

// The store's persisted record (key "IAPExtraDatas"): one IAPExtraData per
// product, and the transaction ids of every purchase already granted, so a
// purchase the service delivers again is never granted twice.
struct IAPExtraDatas {
  std::map<std::string, IAPExtraData> datas;
  std::vector<std::string> grantedTransactions;

  // A record with Enabled = DefaultEnabled for an id that has none.
  void TryInitExtraData(const std::string& Id, bool DefaultEnabled);
  void PurchasedCompleted(const std::string& Id);
  bool IsPurchased(const std::string& Id) const;
  // The record, or a warning and null (DefaultEnabled is not used).
  IAPExtraData* GetDataById(const std::string& Id, bool DefaultEnabled);
  bool IsGranted(const std::string& transactionId) const;

  bool operator==(const IAPExtraDatas&) const = default;
};

nlohmann::json ToJson(const IAPExtraData& data);
bool ReadJson(const nlohmann::json& j, IAPExtraData& out, JsonFault& fault);
nlohmann::json ToJson(const IAPExtraDatas& data);
bool ReadJson(const nlohmann::json& j, IAPExtraDatas& out, JsonFault& fault);

}  // namespace tumo
