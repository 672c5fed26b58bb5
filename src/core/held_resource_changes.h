#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tumo {

// Resource changes that a message has announced and that wait for it to
// close before they are made. A game that stops meanwhile (pause, quit)
// takes them all and makes them before it saves, so a price shown is paid
// and a reward shown is kept; the message, closed later, then finds its
// change taken and makes nothing a second time.
class HeldResourceChanges {
 public:
  struct Change {
    std::string resourceId;
    std::int32_t amount = 0;
  };

  // Holds a change; the ticket takes it back.
  std::uint64_t Hold(std::string resourceId, std::int32_t amount);
  // The held change of the ticket, now no longer held; nothing when it was taken already.
  std::optional<Change> Take(std::uint64_t ticket);
  // Every held change, in the order they were held; none is held afterwards.
  std::vector<Change> TakeAll();
  std::size_t Count() const { return held_.size(); }

 private:
  std::map<std::uint64_t, Change> held_;
  std::uint64_t nextTicket_ = 0;
};

}  // namespace tumo
