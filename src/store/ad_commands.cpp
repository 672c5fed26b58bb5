/*
 * Registers the "ads" command, which looks up the current AdManager on each call, so none has to
 * exist at registration.
 */
#include "store/ad_commands.h"

#include "engine/app/driver.h"
#include "store/ad_local_service.h"
#include "store/ad_video_layer.h"
#include "store/ad_manager.h"

namespace tumo {

void RegisterAdCommands(engine::Driver& driver) {
  driver.AddCommand("ads", [](const nlohmann::json&) {
    AdManager* ads = AdManager::ins();
    if (!ads) return engine::DriverReply::Fail("no ad manager is running");
    const bool showing = ads->Service().IsShowing();
    // Stays null unless a LocalAdService is showing a video, which keeps "no video" apart from 0
    // seconds left.
    nlohmann::json remaining = nullptr;
    if (const auto* local = dynamic_cast<const LocalAdService*>(&ads->Service()); local && showing && local->Layer())
      remaining = local->Layer()->Remaining();
    return engine::DriverReply::Ok({{"canPlay", ads->CanPlay()}, {"showing", showing}, {"remaining", remaining}});
  });
}

}  // namespace tumo
