#include "tutorial/tutorial_content_check.h"

#include <algorithm>
#include <string>

#include "tutorial/tutorial_system.h"

namespace tumo {

ContentChecker::TablesCheck TutorialEventsCheck() {
  return [](const ContentChecker::Tables& tables, const ContentChecker::TablesFault& fault) {
    const auto& rows = tables.events.datas;
    // Tables without any tutorial event (the small tables of a test or a
    // content experiment) have no tutorial to stall.
    const bool hasTutorial = std::any_of(rows.begin(), rows.end(), [](const EventTriggerData& row) {
      return HasAnyPhase(row.TriggerTime, GameTime::Tutorial);
    });
    if (!hasTutorial) return;
    for (std::string_view id : TutorialSystem::kStepEvents) {
      const bool found =
          std::any_of(rows.begin(), rows.end(), [&](const EventTriggerData& row) { return row.EventId == id; });
      if (!found)
        fault(ContentChecker::kEventsCsv, 0, true,
              "the tutorial waits for event [" + std::string(id) + "], which the table lacks");
    }
  };
}

}  // namespace tumo
