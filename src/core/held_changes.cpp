/*
 * A change waits in held_ under its ticket until Make or Settle runs it, and a run stays in runs_
 * from Open to Close. Both draw tickets from one counter. Settle empties held_ and marks changed
 * runs finished, so a later Make answers false and a later Close reports the run finished.
 */
#include "core/held_changes.h"

#include <algorithm>
#include <utility>

namespace tumo {

HeldChanges::Ticket HeldChanges::Hold(std::function<void()> change) {
  const Ticket ticket = next_++;
  held_.emplace(ticket, std::move(change));
  Touch();
  return ticket;
}

HeldChanges::Ticket HeldChanges::HoldForMessage(std::string resourceId, std::int32_t amount,
                                                std::function<void()> change) {
  const Ticket ticket = Hold(std::move(change));
  awaited_.push_back({std::move(resourceId), amount, ticket});
  return ticket;
}

std::optional<HeldChanges::Ticket> HeldChanges::Adopt(std::string_view resourceId, std::int32_t amount) {
  // With two equal entries the one held first is taken. Settle leaves awaited_ alone, so the
  // ticket may belong to a change already made.
  const auto it = std::find_if(awaited_.begin(), awaited_.end(), [&](const Awaited& a) {
    return a.resourceId == resourceId && a.amount == amount;
  });
  if (it == awaited_.end()) return std::nullopt;
  const Ticket ticket = it->ticket;
  awaited_.erase(it);
  return ticket;
}

bool HeldChanges::Make(Ticket ticket) {
  const auto it = held_.find(ticket);
  if (it == held_.end()) return false;
  std::function<void()> change = std::move(it->second);
  // Erased before it runs, so a change that reaches Make or Settle again cannot run twice.
  held_.erase(it);
  if (change) change();
  return true;
}

void HeldChanges::Release(Ticket ticket) {
  std::erase_if(awaited_, [ticket](const Awaited& a) { return a.ticket == ticket; });
  Make(ticket);
}

HeldChanges::Ticket HeldChanges::Open(std::function<void()> finish) {
  const Ticket ticket = next_++;
  runs_.push_back({ticket, std::move(finish), {}});
  return ticket;
}

void HeldChanges::Touch() {
  for (Run& run : runs_) run.state.changed = true;
}

HeldChanges::Closed HeldChanges::Close(Ticket run) {
  const auto it = std::find_if(runs_.begin(), runs_.end(), [run](const Run& r) { return r.ticket == run; });
  if (it == runs_.end()) return {};
  const Closed state = it->state;
  runs_.erase(it);
  return state;
}

bool HeldChanges::Unsettled() const {
  return std::any_of(runs_.begin(), runs_.end(), [](const Run& r) { return r.state.changed && !r.state.finished; });
}

void HeldChanges::Settle() {
  // A change may hold or touch again while it is made: take the held ones first.
  std::map<Ticket, std::function<void()>> held;
  // Changes held during the loop land in the emptied held_ and wait for the next Make or Settle.
  held.swap(held_);
  for (auto& [ticket, change] : held)
    if (change) change();
  // Newest first: a dialogue is finished before the event that showed it.
  for (std::size_t i = runs_.size(); i-- > 0;) {
    // A finish may close runs: if three shrink to one, index 1 is skipped and 0 still visited.
    if (i >= runs_.size() || !runs_[i].state.changed || runs_[i].state.finished) continue;
    // Marked first, so a nested Settle passes over this run.
    runs_[i].state.finished = true;
    // Copied, because finish may close its own run and destroy the stored function.
    std::function<void()> finish = runs_[i].finish;
    if (finish) finish();
  }
}

}  // namespace tumo
