// GameSystem: the event and dialogue counters and the event locks.
#include "core/game_system.h"

#include "core/game_clock.h"
#include "core/game_system_calls.h"

namespace tumo {

using namespace game_system_calls;

// Keeps per-name statistics for events and dialogues in eventExtraData and dialogueExtraData.
// Counting an event also stamps the game day and clock time, so the three maps gain their entries
// together. Reading a count or a stamp adds no entry, but the first read of a lock does.
// Everything stays in memory until SaveExtraData writes it.
void GameSystem::CountEvent(const std::string& e) {
  eventExtraData.eventCount[e] += 1;
  eventExtraData.eventLastTriggerGameDay[e] = playerData.GameDay;
  eventExtraData.eventLastTriggerTime[e] = GameClock::GetCurrentTimeStamp();
}

std::int32_t GameSystem::GetEventTriggerCount(const std::string& e) const {
  const auto it = eventExtraData.eventCount.find(e);
  return it == eventExtraData.eventCount.end() ? 0 : it->second;
}

// Summed in 64 bits, since the 32-bit counts together may exceed one of them.
std::int64_t GameSystem::GetTotalEventTriggerCount() const {
  std::int64_t total = 0;
  for (const auto& [id, count] : eventExtraData.eventCount) total += count;
  return total;
}

// An event never counted gives -1, which keeps it apart from one triggered on day 0.
std::int32_t GameSystem::GetEventLastTriggerGameDay(const std::string& e) const {
  const auto it = eventExtraData.eventLastTriggerGameDay.find(e);
  return it == eventExtraData.eventLastTriggerGameDay.end() ? -1 : it->second;
}

std::int64_t GameSystem::GetEventLastTriggerTime(const std::string& e) const {
  const auto it = eventExtraData.eventLastTriggerTime.find(e);
  return it == eventExtraData.eventLastTriggerTime.end() ? -1 : it->second;
}

// With the hook empty, false is what gets stored, and later reads return it without asking again;
// the hook has to be filled before the first read for the table to count.
bool GameSystem::GetEventLock(const std::string& e) {
  const auto it = eventExtraData.eventLock.find(e);
  if (it != eventExtraData.eventLock.end()) return it->second;
  // The table's default is fixed into the save on first read.
  const bool lock = Ask(hooks_.events.GetDefaultLock, false, e);
  ToggleEventLock(e, lock);
  return lock;
}

void GameSystem::ToggleEventLock(const std::string& e, bool b) { eventExtraData.eventLock[e] = b; }

void GameSystem::CountDialogue(const std::string& d) { dialogueExtraData.dialogueCount[d] += 1; }

std::int32_t GameSystem::GetDialogueTriggerCount(const std::string& d) const {
  const auto it = dialogueExtraData.dialogueCount.find(d);
  return it == dialogueExtraData.dialogueCount.end() ? 0 : it->second;
}

}  // namespace tumo
