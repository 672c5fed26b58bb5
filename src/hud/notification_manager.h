#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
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
class SaveGameManager;
struct WaitingEventPresistentData;

// Nudges the player through the system's notifications while the game runs
// but cannot be seen (a minimised window): when a waiting task finishes, and
// when a new part of the day begins with something waiting for the player.
// The nudges go out one at a time, never two within a minute, each in the
// language of the moment it goes out; showing the game again drops those
// still waiting their turn. The player's NotificationToggle is its own record
// of the save, written at once when switched; a save without it has the
// notifier's default (on for a desktop, off in a browser page). Switching it
// on asks the device's leave, and a refusal switches it off again.
class NotificationManager {
 public:
  static constexpr std::int64_t kSecondsApart = 60;

  explicit NotificationManager(GameServices& game);
  ~NotificationManager();
  NotificationManager(const NotificationManager&) = delete;
  NotificationManager& operator=(const NotificationManager&) = delete;

  static NotificationManager* ins();

  bool GetNotificationToggle() const { return on_; }
  // `refused` is called when the device refuses notifications the player switched on.
  void ToggleNotification(bool on, std::function<void()> refused = {});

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
  bool MinuteSinceLastPost() const;

  engine::Engine& engine_;
  GameHooks& hooks_;
  SaveGameManager& saves_;
  bool on_ = true;
  std::deque<std::string> queue_;
  // The device's clock of the last nudge: a hidden browser page's frames
  // come a second or a minute apart and count less frame time than that.
  std::optional<std::int64_t> lastPostAt_;
  GameTime lastPhase_ = GameTime::None;
  engine::SignalConnection waitingConnection_ = 0;
  engine::SignalConnection phaseConnection_ = 0;
  // Held while the manager lives: an answer to a question asked by a manager since gone is dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // The hooks the game connected for it.
  HookRegistration wiring_;
};

}  // namespace tumo
