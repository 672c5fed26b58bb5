#pragma once

namespace engine {
class Driver;
}

namespace tumo {

// The Driver's "analytics": the reports the analytics service recorded since
// the start of the run, in order.
void RegisterAnalyticsCommands(engine::Driver& driver);

}  // namespace tumo
