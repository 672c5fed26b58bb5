#pragma once

#include <deque>
#include <optional>
#include <string>

#include "core/game_types.h"
#include "core/hook_registration.h"
#include "engine/core/signal.h"

namespace engine {
class Engine;
}

namespace tumo {

class GameServices;
struct GameHooks;
struct WaitingEventPresistentData;

// Nudges the player through the system's notifications while the game runs
// but cannot be seen (a minimised window): when a waiting task finishes, and
// when a new part of the day begins with something waiting for the player.
// The nudges go out one at a time, never two within a minute, each in the
// language of the moment it goes out; showing the game again drops those
// still waiting their turn. The player's NotificationToggle (on until turned
// off) is its own record of the save, written at once when switched.
class NotificationManager {
 public:
  static constexpr double kSecondsApart = 60;

  explicit NotificationManager(GameServices& game);
  ~NotificationManager();
  NotificationManager(const NotificationManager&) = delete;
  NotificationManager& operator=(const NotificationManager&) = delete;

  static NotificationManager* ins();

  bool GetNotificationToggle() const { return on_; }
  void ToggleNotification(bool on);

  // The per-frame step: posts the next nudge once its turn has come.
  void Update();
  // The localization keys of the nudges waiting for their turn, oldest first.
  const std::deque<std::string>& Queued() const { return queue_; }

  void Load();
  void Save() const;

 private:
  void OnWaitingEventFinished(const WaitingEventPresistentData& data);
  void OnGameTimeChanged();
  // Whether a nudge would reach the player now: switched on, and the game unseen.
  bool Wanted() const;
  bool SomethingWaitsForThePlayer() const;
  void Queue(const std::string& key);
  void PostNext();

  engine::Engine& engine_;
  GameHooks& hooks_;
  bool on_ = true;
  std::deque<std::string> queue_;
  std::optional<double> lastPostAt_;  // frame time of the last nudge
  GameTime lastPhase_ = GameTime::None;
  engine::SignalConnection waitingConnection_ = 0;
  engine::SignalConnection phaseConnection_ = 0;
  // The hooks the game connected for it.
  HookRegistration wiring_;
};

}  // namespace tumo
