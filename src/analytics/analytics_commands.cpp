/*
 * Answers the Driver's "analytics" command with the reports of the current run as JSON. The
 * manager is looked up on each call, so registration can come before a game exists; a missing
 * manager gives a failure reply.
 */
#include "analytics/analytics_commands.h"

#include "analytics/analytics_manager.h"
#include "engine/app/driver.h"
#include "services/analytics_local_service.h"

namespace tumo {

void RegisterAnalyticsCommands(engine::Driver& driver) {
  driver.AddCommand("analytics", [](const nlohmann::json&) {
    AnalyticsManager* analytics = AnalyticsManager::ins();
    if (!analytics) return engine::DriverReply::Fail("no analytics manager is running");
    // The pointer form of dynamic_cast gives null for another kind of service, which becomes a
    // failure reply.
    const auto* local = dynamic_cast<const LocalAnalyticsService*>(&analytics->Service());
    if (!local) return engine::DriverReply::Fail("the analytics service keeps no local log");
    nlohmann::json events = nlohmann::json::array();
    for (const AnalyticsRow& row : local->RecordedThisRun())
      events.push_back({{"name", row.name}, {"params", nlohmann::json::parse(row.params.dump())}});
    return engine::DriverReply::Ok({{"events", events}});
  });
}

}  // namespace tumo
