/*
 * Keeps the store's record of purchases per product and of granted transactions, and converts it
 * to and from JSON. A product needs a record from TryInitExtraData before PurchasedCompleted can
 * count it; an unknown id is logged and not added.
 */
#include "store/iap_extra_datas.h"

#include <algorithm>

#include "engine/core/log.h"

namespace tumo {

namespace {
void NoSuchProduct(const std::string& Id) {
  engine::Log::Warning("Product with Id [" + Id + "] does not existed.");
}
}  // namespace

void IAPExtraDatas::TryInitExtraData(const std::string& Id, bool DefaultEnabled) {
  // An existing record is left alone: a product bought twice keeps Purchased at 2 and its own
  // Enabled, whatever default is passed.
  datas.try_emplace(Id, IAPExtraData{DefaultEnabled, 0});
}

void IAPExtraDatas::PurchasedCompleted(const std::string& Id) {
  const auto found = datas.find(Id);
  if (found == datas.end()) {
    NoSuchProduct(Id);
    return;
  }
  // Stops at INT32_MAX, since overflowing a signed integer is undefined and a negative count would
  // make IsPurchased false.
  if (found->second.Purchased < INT32_MAX) ++found->second.Purchased;
}

bool IAPExtraDatas::IsPurchased(const std::string& Id) const {
  const auto found = datas.find(Id);
  return found != datas.end() && found->second.Purchased > 0;
}

IAPExtraData* IAPExtraDatas::GetDataById(const std::string& Id, bool) {
  const auto found = datas.find(Id);
  if (found == datas.end()) {
    NoSuchProduct(Id);
    return nullptr;
  }
  // Points into the map: adding other products keeps it valid, but replacing the whole record does
  // not.
  return &found->second;
}

bool IAPExtraDatas::IsGranted(const std::string& transactionId) const {
  return std::find(grantedTransactions.begin(), grantedTransactions.end(), transactionId) !=
         grantedTransactions.end();
}

nlohmann::json ToJson(const IAPExtraData& data) {
  return {{"Enabled", data.Enabled}, {"Purchased", data.Purchased}};
}

bool ReadJson(const nlohmann::json& j, IAPExtraData& out, JsonFault& fault) {
  if (!j.is_object()) return fault.Fail("expected an object");
  // Fields are read into a copy, so a fault in Purchased does not leave out with a new Enabled and
  // an old count.
  IAPExtraData r = out;
  if (!ReadField(j, "Enabled", r.Enabled, fault) || !ReadField(j, "Purchased", r.Purchased, fault)) return false;
  out = r;
  return true;
}

nlohmann::json ToJson(const IAPExtraDatas& data) {
  nlohmann::json datas = nlohmann::json::object();
  for (const auto& [id, extra] : data.datas) datas[id] = ToJson(extra);
  return {{"datas", datas}, {"grantedTransactions", data.grantedTransactions}};
}

bool ReadJson(const nlohmann::json& j, IAPExtraDatas& out, JsonFault& fault) {
  if (!j.is_object()) return fault.Fail("expected an object");
  // The same rule for the whole record: if grantedTransactions cannot be read, the products
  // already read are dropped too and out stays unchanged.
  IAPExtraDatas r = out;
  if (!ReadField(j, "datas", r.datas, fault) || !ReadField(j, "grantedTransactions", r.grantedTransactions, fault))
    return false;
  out = std::move(r);
  return true;
}

}  // namespace tumo
