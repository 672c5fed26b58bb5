#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tumo {

// What the game has shown or begun and not yet finished, kept so that a stop
// never leaves it half made. A change that a message announces is held until
// the message closes. A run that must end as a whole once it has changed
// something (an event, a dialogue, the end of a mini-game) is open with its
// finish. Settle, called by every save of all records, makes the held
// changes and finishes every open run that has changed something, so that
// save holds each run done; the message or the run that ends later finds its
// part made and does not make it a second time.
class HeldChanges {
 public:
  using Ticket = std::uint64_t;
  // What closing a run found.
  struct Closed {
    bool changed = false;   // the run changed something
    bool finished = false;  // a settle finished it; its own end must not finish it again
  };

  // Holds a change; held, it counts as a change of every open run.
  Ticket Hold(std::function<void()> change);
  // Holds a resource change whose message is still to come: the message of
  // the same change takes it over (Adopt) in place of holding one of its own,
  // and finds it made when a save made it meanwhile.
  Ticket HoldForMessage(std::string resourceId, std::int32_t amount, std::function<void()> change);
  // The ticket of a change held for its message with this resource and amount, now the message's.
  std::optional<Ticket> Adopt(std::string_view resourceId, std::int32_t amount);
  // Makes the held change now; false when it was made already.
  bool Make(Ticket ticket);
  // A change held for its message that no message took over is made now.
  void Release(Ticket ticket);
  // Changes held and not made yet.
  std::size_t Count() const { return held_.size(); }

  // Opens a run that finish ends.
  Ticket Open(std::function<void()> finish);
  // The open runs have changed something.
  void Touch();
  // Ends the run (nothing is finished here: the caller finishes it unless `finished`).
  Closed Close(Ticket run);
  std::size_t OpenRuns() const { return runs_.size(); }
  // An open run has changed something and is not finished: a save now stores half of it.
  bool Unsettled() const;
  // Makes every held change, then finishes every open run that changed something, newest first.
  void Settle();

 private:
  struct Run {
    Ticket ticket = 0;
    std::function<void()> finish;
    Closed state;
  };
  struct Awaited {
    std::string resourceId;
    std::int32_t amount = 0;
    Ticket ticket = 0;
  };

  std::map<Ticket, std::function<void()>> held_;
  std::vector<Awaited> awaited_;
  std::vector<Run> runs_;
  Ticket next_ = 1;
};

}  // namespace tumo
