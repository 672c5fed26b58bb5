#pragma once

#include <string>

#include "core/player_records.h"

namespace tumo {

// The event manager's operations that effects and waiting events call. Each
// does nothing but log one line while no event manager runs.
void FindEventTrigger(const std::string& EventId);
void UpdateCharacterInst(const CharacterPresistentData& data);
void AttachWaitingEvent(const std::string& soid, const std::string& wid);
void DetachWaitingEvent(const std::string& wid, const std::string& soid);
void RegisterEvent(const std::string& EventId);

}  // namespace tumo
