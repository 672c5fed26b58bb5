/*
 * Turns calls on the game's analytics hooks into named events for the analytics service. The
 * constructor fills the hooks with lambdas that forward to the Log methods; each of those builds a
 * list of string pairs and hands it to Report, the one place that sends an event. The hooks are
 * live from construction, while the service is started later from a frame step, which also makes
 * this object the push listener. The destructor undoes both links.
 */
#include "analytics/analytics_manager.h"

#include "content/csv_reader.h"
#include "core/game_hooks.h"
#include "core/game_services.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"

namespace tumo {

AnalyticsManager::AnalyticsManager(engine::Engine& engine, GameHooks& hooks, AnalyticsService& service)
    : hooks_(hooks), service_(service) {
  // The first frame starts the service; the step asks for the running manager,
  // so it does nothing once this one is gone.
  engine.AddFrameStep([] {
    if (AnalyticsManager* self = ins()) self->StartService();
  });
  // Each lambda captures this, so the hooks must be emptied before the object goes; registration_
  // remembers them for that.
  AnalyticsHooks& a = hooks_.analytics;
  registration_.Fill(a.LogGameTime, [this](GameTime time, int day) { LogGameTime(time, day); });
  registration_.Fill(a.LogCriticalEvent,
                     [this](const std::string& id, GameTime time, int day) { LogCriticalEvent(id, time, day); });
  registration_.Fill(a.LogChooseDialogue,
                     [this](const std::string& id, int choice, int count) { LogChooseDialogue(id, choice, count); });
  registration_.Fill(a.LogFinishedMiniGame,
                     [this](const std::string& id, int score) { LogFinishedMiniGame(id, score); });
  registration_.Fill(a.LogPurchaseIAP,
                     [this](const std::string& id, std::int64_t count, int day) { LogPurchaseIAP(id, count, day); });
  registration_.Fill(a.LogShowAd, [this](int energy, std::int64_t count, int day, GameTime time) {
    LogShowAd(energy, count, day, time);
  });
}

AnalyticsManager::~AnalyticsManager() {
  // The hooks and the service are held by reference and can outlive this object, so neither may
  // keep a pointer to it. The listener is cleared even if StartService never ran.
  registration_.Clear();
  service_.SetListener(nullptr);
}

// Looked up afresh on each call rather than stored, so callers must check for null.
AnalyticsManager* AnalyticsManager::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetAnalyticsManager() : nullptr;
}

void AnalyticsManager::StartService() {
  if (started_) return;
  // Set before the calls below, so however often the frame step runs, the service is started a
  // single time.
  started_ = true;
  // The key is read from the public member here; assigning a new one after this has no effect.
  service_.Start(ANALYTICS_API_KEY, AnalyticsStartSettings{});
  engine::Log::Info("AgentVersion: " + service_.AgentVersion());
  engine::Log::Info("ReleaseVersion: " + service_.ReleaseVersion());
  service_.SetListener(this);
}

// The status name is joined straight onto logText, which is why the texts end with a space. A null
// logText still sends the event and skips only the log line. Callers do not get the status, so a
// refused event is not sent again.
void AnalyticsManager::Report(const std::string& name, const AnalyticsParams& params, const char* logText) {
  const EventRecordStatus status = service_.LogEvent(name, params);
  if (logText) engine::Log::Info(std::string(logText) + EventRecordStatusName(status));
}

// The phase has its own key in each event: gameTime here, currentGameTime for a critical event,
// current_game_time for an ad. Day 3 is sent as the text "3".
void AnalyticsManager::LogGameTime(GameTime gameTime, int GameDay) {
  Report("reach_game_time",
         {{"gameTime", CSVReader::ParseGameTimeStr(gameTime)}, {"currentGameDayCount", std::to_string(GameDay)}},
         "Analytics Manager: LogGameTime ");
}

void AnalyticsManager::LogCriticalEvent(const std::string& EventId, GameTime gameTime, int GameDay) {
  Report("activate_critical_event",
         {{"eventId", EventId},
          {"currentGameTime", CSVReader::ParseGameTimeStr(gameTime)},
          {"currentGameDayCount", std::to_string(GameDay)}},
         "Analytics Manager: LogCriticalEvent ");
}

void AnalyticsManager::LogChooseDialogue(const std::string& dialogueId, int choice_id, int dialogueTriggeredCount) {
  Report("choose_dialogue",
         {{"dialogueId", dialogueId},
          {"choice_id", std::to_string(choice_id)},
          {"dialogueTriggeredCount", std::to_string(dialogueTriggeredCount)}},
         "Analytics Manager: LogChooseDialogue ");
}

void AnalyticsManager::LogFinishedMiniGame(const std::string& mid, int score) {
  Report("finish_mini_game", {{"mini_game_id", mid}, {"score", std::to_string(score)}},
         "Analytics Manager: LogFinishedMiniGame ");
}

void AnalyticsManager::LogPurchaseIAP(const std::string& pid, std::int64_t total_event_triggered_count,
                                      int total_game_day_count) {
  Report("purchase_iap",
         {{"product_id", pid},
          {"total_event_triggered_count", std::to_string(total_event_triggered_count)},
          {"total_game_day_count", std::to_string(total_game_day_count)}},
         "Analytics Manager: LogPurchaseIAP ");
}

// The one report that passes a null log text, so its status never reaches the log.
void AnalyticsManager::LogShowAd(int current_energy, std::int64_t total_event_triggered_count,
                                 int total_game_day_count, GameTime current_game_time) {
  Report("watch_ad",
         {{"current_energy", std::to_string(current_energy)},
          {"total_event_triggered_count", std::to_string(total_event_triggered_count)},
          {"total_game_day_count", std::to_string(total_game_day_count)},
          {"current_game_time", CSVReader::ParseGameTimeStr(current_game_time)}},
         nullptr);
}

bool AnalyticsManager::OnMessageReceived(const std::string& title) {
  engine::Log::Info("Analytics Manager: push message received: " + title);
  return false;
}

bool AnalyticsManager::OnMessageClicked(const std::string& title) {
  engine::Log::Info("Analytics Manager: push message tapped: " + title);
  return false;
}

void AnalyticsManager::OnMessageDismissed(const std::string& title) {
  engine::Log::Info("Analytics Manager: push message dismissed: " + title);
}

void AnalyticsManager::OnTokenRefresh() { engine::Log::Info("Analytics Manager: push token renewed"); }

void AnalyticsManager::OnNonServiceMessage() {
  engine::Log::Info("Analytics Manager: a push message from another sender");
}

}  // namespace tumo
