#pragma once

#include <string>
#include <vector>

#include "core/game_fixture.h"
#include "engine/task/task.h"
#include "engine/ui/button.h"
#include "store/ad_local_service.h"
#include "store/ad_video_layer.h"
#include "services/analytics_local_service.h"
#include "analytics/analytics_manager.h"
#include "store/ad_manager.h"

// A game in a day phase with 30 of 100 energy whose message pop-ups close at
// once (their texts are kept), so a reward is made as soon as it is given.
class AdFixture : public GameFixture {
 protected:
  AdFixture() {
    Hooks().dialogue.ScenePopup = [this](const std::string& text, const std::string&) { return Shown(text); };
    system->playerData.CurrentGameTime = tumo::GameTime::MorningStart;
    system->SetMaxResource("energy", 100);
    system->SetResource("energy", 30);
    Frames(1);  // the analytics service starts on the first frame
  }

  tumo::AdManager& Ads() { return *tumo::AdManager::ins(); }
  tumo::AdVideoLayer& Layer() { return *dynamic_cast<tumo::LocalAdService&>(Ads().Service()).Layer(); }
  int Energy() { return system->GetResource("energy"); }
  void PlaySeconds(float seconds) { Frames(static_cast<int>(seconds * 60) + 1); }
  // A tap through the engine's hit test at the middle of the node.
  void Tap(engine::UiNode& node) {
    const engine::Vec2 p = node.ScreenRect().Center();
    game->Engine().GetInput().Press(p);
    Frames(1);
    game->Engine().GetInput().Release(p);
    Frames(1);
  }
  std::vector<tumo::AnalyticsRow> Reports() {
    auto& service = dynamic_cast<tumo::LocalAnalyticsService&>(tumo::AnalyticsManager::ins()->Service());
    return service.RecordedThisRun();
  }

  std::vector<std::string> messages;

 private:
  engine::Task Shown(std::string text) {
    messages.push_back(std::move(text));
    co_return;
  }
};
