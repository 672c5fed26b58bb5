/*
 * Looks up the running engine's settings on each call, with static defaults as fallback.
 */
#include "engine/ui/readability.h"

#include "engine/app/engine.h"

namespace engine {

const Readability& Readability::Current() {
  static const Readability plain;
  Engine* engine = Engine::Current();
  return engine ? engine->Readability() : plain;
}

}  // namespace engine
