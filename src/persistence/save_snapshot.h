#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/purchase_receipts.h"

namespace tumo {

// Everything a save carries from one device to another: every record (the
// settings are records too) and the sandbox store's book of purchases. The
// analytics log stays with the device it was written on.
struct SaveSnapshot {
  std::map<std::string, std::string> records;
  std::vector<PurchaseReceipts::Row> purchases;

  bool operator==(const SaveSnapshot&) const = default;

  // The save file at `path` as one read transaction sees it, so a game
  // writing the file meanwhile never splits a purchase from its grant;
  // nothing, with the reason in `error`, when it cannot be read.
  static std::optional<SaveSnapshot> Read(const std::string& path, std::string& error);
  // Makes a new save file at `path` (which must not exist) holding exactly
  // the snapshot, its purchases under their own transaction ids; false with
  // the reason in `error`.
  bool WriteNew(const std::string& path, std::string& error) const;
};

}  // namespace tumo
