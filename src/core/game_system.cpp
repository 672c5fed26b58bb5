// GameSystem: the player state's life in the run (its statics, its making and
// going), the sound switches, the input locks and the application's pause and
// quit. The other parts are in game_system_*.cpp.
#include "core/game_system.h"

#include "core/game_clock.h"
#include "core/game_services.h"
#include "core/game_system_calls.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"

namespace tumo {

using namespace game_system_calls;

// Ties one player state to the running engine: making it clears the shared statics and subscribes
// to pause, resume and quit, and its going undoes both. The input locks and change signals are
// static, so they outlive an instance and must be emptied between runs. The setters write into
// playerData and then raise a signal; the readability ones also save at once, while the sound ones
// leave that to a later save. Pause, resume and quit stamp the times and then save everything.
engine::NodeRef<engine::Node> GameSystem::LockButtonObject;
std::int32_t GameSystem::LockSceneControl = 0;
engine::Signal<> GameSystem::OnEventDataChanged;
engine::Signal<> GameSystem::OnCharacterDataChanged;
engine::Signal<> GameSystem::OnIAPDataChanged;
engine::Signal<> GameSystem::OnAdChanged;
engine::Signal<> GameSystem::OnResourceChanged;
engine::Signal<> GameSystem::OnSoundChanged;
engine::Signal<> GameSystem::OnReadabilityChanged;
engine::Signal<> GameSystem::OnGameTimeChanged;

GameSystem::GameSystem(engine::Engine& engine, GameHooks& hooks, RecordStore& store)
    : playerData(PlayerPresistentData::NewRecord(engine.Clock().UnixSeconds())),
      engine_(engine),
      hooks_(hooks),
      store_(store) {
  // A new run starts with no listeners and no locks left from an earlier one.
  ResetStatics();
  // The destructor disconnects by position, 0 for pause, 1 for resume and 2 for quit, so these
  // three must stay first and in this order.
  connections_.push_back(engine_.OnApplicationPause.Connect([this] { OnApplicationPause(); }));
  // Coming back runs the pause handler too, so resuming also refreshes the time stamps and saves.
  connections_.push_back(engine_.OnApplicationResume.Connect([this] { OnApplicationPause(); }));
  connections_.push_back(engine_.OnApplicationQuit.Connect([this] { OnApplicationQuit(); }));
}

GameSystem::~GameSystem() {
  engine_.OnApplicationPause.Disconnect(connections_[0]);
  engine_.OnApplicationResume.Disconnect(connections_[1]);
  engine_.OnApplicationQuit.Disconnect(connections_[2]);
  ResetStatics();
}

void GameSystem::ResetStatics() {
  LockButtonObject.Reset();
  LockSceneControl = 0;
  for (engine::Signal<>* s : {&OnEventDataChanged, &OnCharacterDataChanged, &OnIAPDataChanged, &OnAdChanged,
                              &OnResourceChanged, &OnSoundChanged, &OnReadabilityChanged, &OnGameTimeChanged})
    s->DisconnectAll();
}

// Null also while a game is being built but has not yet put its GameSystem in place, so code that
// runs that early must check.
GameSystem* GameSystem::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetGameSystem() : nullptr;
}

void GameSystem::Awake() {
  LoadAll();
  Tell(hooks_.store.InitIAPManager);
}

void GameSystem::ToggleMusic(bool on) {
  playerData.MusicOn = on;
  OnSoundChanged.Raise();
}

void GameSystem::ToggleSound(bool on) {
  playerData.SoundOn = on;
  OnSoundChanged.Raise();
}

// Kept at once: a setting the player changed should outlast a crash.
void GameSystem::SetTextSize(TextSize size) {
  playerData.TextSize = size;
  ApplyReadability();
  SavePlayerData();
}

void GameSystem::SetHighContrast(bool on) {
  playerData.HighContrast = on;
  ApplyReadability();
  SavePlayerData();
}

void GameSystem::ApplyReadability() const {
  engine_.Readability().textScale = TextScaleOf(playerData.TextSize);
  engine_.Readability().highContrast = playerData.HighContrast;
  OnReadabilityChanged.Raise();
}

// A null obj passes only while nobody holds the lock.
bool GameSystem::CanButtonActive(const engine::Node* obj) {
  const engine::Node* holder = LockButtonObject.Get();
  return holder == nullptr || holder == obj;
}

void GameSystem::RecordPlayedTime() {
  // Wall time since the first opening, not a sum of sessions: first opened at 1000 and now at 5000
  // gives 4000, with the hours the game was closed included.
  playerData.TotalPlayedSeconds = GetTotalPlayedSeconds();
  playerData.LastTimeOpenGame = GameClock::GetCurrentTimeStamp();
}

void GameSystem::OnApplicationPause() {
  engine::Log::Info("Running OnApplicationPause");
  RecordPlayedTime();
  SaveAll();
}

void GameSystem::OnApplicationQuit() {
  engine::Log::Info("Running OnApplicationQuit");
  RecordPlayedTime();
  SaveAll();
}

}  // namespace tumo
