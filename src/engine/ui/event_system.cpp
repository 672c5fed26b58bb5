#include "engine/ui/event_system.h"

namespace engine {

void EventSystem::Process(const PointerState&, Node&, Node&, const Camera&) { overUi_ = false; }

}  // namespace engine
