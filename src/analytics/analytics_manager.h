#pragma once

#include <cstdint>
#include <string>

#include "core/game_types.h"
#include "core/hook_registration.h"
#include "services/analytics_service.h"

namespace engine {
class Engine;
}

namespace tumo {

struct GameHooks;

// Reports six kinds of game moments to the analytics service as named events
// with string parameters: reaching a phase, playing a critical event,
// choosing a dialogue answer, finishing a mini-game, buying a product and
// watching an ad. It starts the service on the first frame and listens to its
// push messages, which it only logs. Nothing in the game waits on a report.
// It does not ask for the device's location: the game's own log has no use
// for it, and the player never agreed to give it.
class AnalyticsManager : public AnalyticsListener {
 public:
  // The service's API key: 20 upper-case letters and digits.
  static constexpr const char* kApiKey = "TT7LOCAL2Q9MKX4RB8WN";

  AnalyticsManager(engine::Engine& engine, GameHooks& hooks, AnalyticsService& service);
  ~AnalyticsManager() override;
  AnalyticsManager(const AnalyticsManager&) = delete;
  AnalyticsManager& operator=(const AnalyticsManager&) = delete;

  // The running game's instance, or null.
  static AnalyticsManager* ins();

  // Starts the service with the key and registers the listener (once).
  void StartService();

  void LogGameTime(GameTime gameTime, int GameDay);
  void LogCriticalEvent(const std::string& EventId, GameTime gameTime, int GameDay);
  void LogChooseDialogue(const std::string& dialogueId, int choice_id, int dialogueTriggeredCount);
  void LogFinishedMiniGame(const std::string& mid, int score);
  void LogPurchaseIAP(const std::string& pid, std::int64_t total_event_triggered_count, int total_game_day_count);
  void LogShowAd(int current_energy, std::int64_t total_event_triggered_count, int total_game_day_count,
                 GameTime current_game_time);

  bool OnMessageReceived(const std::string& title) override;
  bool OnMessageClicked(const std::string& title) override;
  void OnMessageDismissed(const std::string& title) override;
  void OnTokenRefresh() override;
  void OnNonServiceMessage() override;

  AnalyticsService& Service() { return service_; }

  std::string ANALYTICS_API_KEY = kApiKey;

 private:
  // Reports the event and logs `logText` followed by the status the service returns.
  void Report(const std::string& name, const AnalyticsParams& params, const char* logText);

  GameHooks& hooks_;
  AnalyticsService& service_;
  bool started_ = false;
  // The analytics hooks it fills, emptied when it goes.
  HookRegistration registration_;
};

}  // namespace tumo
