/*
 * Passes collected parse faults to the game's log, each at its own level.
 */
#include "content/parse_faults.h"

#include "engine/core/log.h"

namespace tumo {

void ParseFaults::Log() const {
  for (const ParseFault& fault : faults_) {
    if (fault.error) {
      engine::Log::Error(fault.message);
    } else {
      engine::Log::Warning(fault.message);
    }
  }
}

}  // namespace tumo
