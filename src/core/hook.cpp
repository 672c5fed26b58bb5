/*
 * Builds the warning that an empty hook's Ready() logs once.
 */
#include "core/hook.h"

#include "engine/core/log.h"

namespace tumo {

void LogMissingService(const char* service, const char* name) {
  engine::Log::Warning(std::string(service) + " missing: " + name);
}

}  // namespace tumo
