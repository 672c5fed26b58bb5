/*
 * Keeps announced resource changes under rising ticket numbers in an ordered map, so that each
 * leaves it once, through Take or TakeAll, whichever comes first.
 */
#include "core/held_resource_changes.h"

#include <utility>

namespace tumo {

std::uint64_t HeldResourceChanges::Hold(std::string resourceId, std::int32_t amount) {
  const std::uint64_t ticket = nextTicket_++;
  held_.emplace(ticket, Change{std::move(resourceId), amount});
  return ticket;
}

std::optional<HeldResourceChanges::Change> HeldResourceChanges::Take(std::uint64_t ticket) {
  const auto it = held_.find(ticket);
  if (it == held_.end()) return std::nullopt;
  Change change = std::move(it->second);
  // Without the erase, a second Take would find the moved-from entry and return it.
  held_.erase(it);
  return change;
}

std::vector<HeldResourceChanges::Change> HeldResourceChanges::TakeAll() {
  std::vector<Change> all;
  all.reserve(held_.size());
  for (auto& [ticket, change] : held_) all.push_back(std::move(change));
  held_.clear();
  return all;
}

}  // namespace tumo
