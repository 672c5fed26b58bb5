/*
 * Turns finished waits and new parts of the day into system notifications while the player has
 * them switched on and the window is not shown. The two signal handlers only queue text keys;
 * Update posts them one at a time, oldest first, spaced by kSecondsApart. Showing the window or
 * switching notifications off empties the queue, so nothing stale is posted later. Texts are
 * looked up at posting, in the language current by then.
 */
#include "hud/notification_manager.h"

#include <algorithm>

#include "core/enum_names.h"
#include "core/game_hooks.h"
#include "core/game_services.h"
#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/app/notifier.h"
#include "engine/ui/rich_text.h"
#include "events/event_manager.h"
#include "events/waiting_manager.h"
#include "localization/localization_manager.h"
#include "persistence/save_game_manager.h"

namespace tumo {

namespace {

constexpr const char* kTitleKey = "notification_title";
// A waiting task without a text of its own.
constexpr const char* kWaitKey = "notification_wait";

GameTime CurrentPhase() {
  GameSystem* system = GameSystem::ins();
  return system ? system->GetCurrentGameTime() : GameTime::None;
}

bool StartsAPartOfTheDay(GameTime phase) {
  return phase == GameTime::MorningStart || phase == GameTime::AfternoonStart || phase == GameTime::EveningStart;
}

// "notification_" + the waiting id when the terms have it, else the general text.
std::string WaitKey(const std::string& waitingId) {
  const std::string key = "notification_" + waitingId;
  LocalizationManager* localization = LocalizationManager::Instance();
  return localization && localization->Package().GetTranslation(key) ? key : kWaitKey;
}

// The key's text in the current language, as plain text (names shown, styles dropped).
std::string PlainKeyText(const std::string& key) { return engine::PlainText(LocalizationManager::KeyText(key)); }

}  // namespace

NotificationManager::NotificationManager(GameServices& game)
    : engine_(game.Engine()), hooks_(game.Hooks()), saves_(game.Saves()) {
  wiring_ = game.Connect(*this);
  waitingConnection_ = WaitingManager::OnWaitingEventFinished.Connect(
      [this](const WaitingEventPresistentData& data) { OnWaitingEventFinished(data); });
  phaseConnection_ = GameSystem::OnGameTimeChanged.Connect([this] { OnGameTimeChanged(); });
  // Starting from the present phase keeps the first time signal from announcing a phase that was
  // already running.
  lastPhase_ = CurrentPhase();
  // The whole-game load ran before this manager existed.
  Load();
}

// The signals are static and their handlers capture this, so both must be disconnected before the
// manager goes.
NotificationManager::~NotificationManager() {
  WaitingManager::OnWaitingEventFinished.Disconnect(waitingConnection_);
  GameSystem::OnGameTimeChanged.Disconnect(phaseConnection_);
}

NotificationManager* NotificationManager::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetNotificationManager() : nullptr;
}

// The choice is saved before permission is answered. A refusal calls this again with false, which
// clears the queue, saves, and returns before asking a second time; only then does refused run, so
// it finds the switch already off.
void NotificationManager::ToggleNotification(bool on, std::function<void()> refused) {
  on_ = on;
  if (!on_) queue_.clear();
  Save();
  if (!on_) return;
  const std::weak_ptr<bool> alive = alive_;
  engine_.Notifications().AskPermission([this, alive, refused = std::move(refused)](bool allowed) {
    // The answer may come after the manager is gone, so alive is tested before on_ is read through
    // this. If the player has switched off meanwhile, refused is not called.
    if (allowed || alive.expired() || !on_) return;
    ToggleNotification(false);
    if (refused) refused();
  });
}

void NotificationManager::Load() { on_ = saves_.LoadNotificationToggle(engine_.Notifications().OnByDefault()); }

void NotificationManager::Save() const { saves_.SaveNotificationToggle(on_); }

void NotificationManager::Update() {
  if (!Wanted()) {
    queue_.clear();
    return;
  }
  if (queue_.empty() || !MinuteSinceLastPost()) return;
  PostNext();
}

void NotificationManager::OnWaitingEventFinished(const WaitingEventPresistentData& data) {
  // A wait that ends while the window is shown is dropped, not kept for later.
  if (Wanted()) Queue(WaitKey(data.WaitingId));
}

void NotificationManager::OnGameTimeChanged() {
  const GameTime phase = CurrentPhase();
  const bool newPhase = phase != lastPhase_;
  // Recorded even when nothing gets queued, so a phase that began with the window shown is not
  // announced once it is hidden.
  lastPhase_ = phase;
  if (newPhase && StartsAPartOfTheDay(phase) && Wanted() && SomethingWaitsForThePlayer())
    Queue("notification_phase_" + EnumNameString(phase));
}

bool NotificationManager::Wanted() const { return on_ && !engine_.WindowShown(); }

bool NotificationManager::SomethingWaitsForThePlayer() const {
  const EventManager* events = EventManager::ins();
  const WaitingManager* waiting = WaitingManager::ins();
  const int offered = events ? events->currentEvents.Special() + events->currentEvents.Critical() : 0;
  return offered + (waiting ? waiting->GetFinishedEventCout() : 0) > 0;
}

bool NotificationManager::MinuteSinceLastPost() const {
  if (!lastPostAt_) return true;
  const std::int64_t now = engine_.Clock().UnixSeconds();
  // A clock set back (by the player) does not hold the nudges back.
  return now - *lastPostAt_ >= kSecondsApart || now < *lastPostAt_;
}

void NotificationManager::Queue(const std::string& key) {
  // A key already waiting is not added twice: three waits that fall back to the general text give
  // one notification. Once posted, the key can be queued again.
  if (std::find(queue_.begin(), queue_.end(), key) == queue_.end()) queue_.push_back(key);
}

void NotificationManager::PostNext() {
  // The queue must not be empty here; Update checks that first.
  const std::string key = queue_.front();
  queue_.pop_front();
  lastPostAt_ = engine_.Clock().UnixSeconds();
  engine_.Notifications().Post(PlainKeyText(kTitleKey), PlainKeyText(key));
}

}  // namespace tumo
