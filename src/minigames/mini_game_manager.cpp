/*
 * Loads the mini-game table with its templates and statistics, and takes one game at a time from
 * its start to its payout. initMiniGame puts a game into a pooled layout and starts RunSequence, a
 * coroutine that readies the game, plays it frame by frame, shows the results and pays. Buttons
 * and callbacks steer that coroutine through shared state: Paused holds the clock, the game's
 * Interrupted flag ends play, and an emptied layoutInst ends the results. Pay and cost are held
 * from the moment the run is counted until the results are closed, so that a save in between can
 * include them.
 */
#include "minigames/mini_game_manager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "audio/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_services.h"
#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/assets/resources.h"
#include "engine/core/int32_range.h"
#include "engine/core/log.h"
#include "minigames/mini_game_menu_ui.h"
#include "minigames/scoring_data_block.h"
#include "persistence/save_game_manager.h"
#include "widgets/object_pool.h"

namespace tumo {

namespace {

// The money a finished run pays: the row's range blended by the completion,
// rounded to the nearest whole amount, halves to even (a damaged table's
// range beyond the whole amounts pays the nearest one, never a wrapped one).
std::int32_t MoneyChange(const SingleMiniGameData& row, float completion) {
  // A range of 100 to 300 at completion 0.25 pays 100 + 200 * 0.25 = 150; a completion of 1.4
  // counts as 1 and pays 300. The sum is done in double so that a wide range cannot overflow
  // before it is rounded.
  const double c = std::clamp(static_cast<double>(completion), 0.0, 1.0);
  const double x = row.RewardRange.x, y = row.RewardRange.y;
  return engine::RoundToInt32(x + (y - x) * c);
}

}  // namespace

MiniGameManager* MiniGameManager::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetMiniGameManager() : nullptr;
}

MiniGameData MiniGameManager::LoadTable(engine::Engine& engine) {
  return MiniGameData::Load(std::filesystem::path(engine.Assets().Root()) / "tables" / "minigames.tbl");
}

MiniGameManager::MiniGameManager(GameServices& game, MiniGameData table) : game_(game) {
  game_.Join(this);
  engine::Engine& engine = game.Engine();
  for (const SingleMiniGameData& row : table.datas) {
    miniDatas.push_back(row);
    // If an Id is repeated, the later row wins here, while miniDatas keeps both in table order.
    miniDict[row.MiniGameId] = row;
    const std::string path = "MiniGame/" + row.MiniGameId;
    std::optional<nlohmann::json> file = engine.Assets().Exists(path) ? engine.Assets().LoadJson(path) : std::nullopt;
    std::vector<FieldFault> faults;
    std::optional<MiniGameTemplate> tmpl = file ? MiniGameTemplate::Read(*file, faults) : std::nullopt;
    LogFieldFaults(engine.Assets().Resolve(path).value_or(path), faults);
    if (!tmpl) {
      engine::Log::Warning("MiniGameManager: MiniGame [" + row.MiniGameId + "] does not exist.");
      // The row itself stays in the table, so its data and statistics can still be asked for; only
      // the template is absent.
      continue;
    }
    templates_[row.MiniGameId] = std::move(*tmpl);
  }
  Load();
  wiring_ = game_.Connect(*this);
  if (ObjectPool* pool = ObjectPool::ins()) {
    pool->SetTemplate(ObjectType::MiniGameMenu, [] { return std::make_unique<MiniGameMenuUI>(); });
    pool->SetTemplate(ObjectType::SingleMiniGameBlock, [] { return std::make_unique<SingleMiniGameBlock>(); });
    pool->SetTemplate(ObjectType::MiniGameLayout, [] { return std::make_unique<MiniGameLayout>(); });
    pool->SetTemplate(ObjectType::ScoreDataBlock, [] { return std::make_unique<ScoringDataBlock>(); });
  }
  pauseConnection_ = engine.OnApplicationPause.Connect([this] { OnApplicationPause(); });
}

MiniGameManager::~MiniGameManager() {
  // The signal's handler and the running coroutine both use this object, so both are stopped
  // before its members go.
  game_.Engine().OnApplicationPause.Disconnect(pauseConnection_);
  run_.Stop();
  wiring_.Clear();
  game_.Leave(this);
}

// The pointer leads into the map, whose entries stay in place when others are added; it holds as
// long as its entry does.
const SingleMiniGameData* MiniGameManager::Row(const std::string& Id) const {
  auto it = miniDict.find(Id);
  return it == miniDict.end() ? nullptr : &it->second;
}

const SingleMiniGameData* MiniGameManager::GetMiniGameData(const std::string& Id) const { return Row(Id); }

void MiniGameManager::AddTemplate(MiniGameTemplate tmpl) {
  // The key is copied out first, so that it does not depend on an object that is being moved from.
  std::string id = tmpl.Id;
  templates_[std::move(id)] = std::move(tmpl);
}

const MiniGameTemplate* MiniGameManager::GetMiniGameTemplate(const std::string& Id) const {
  auto it = templates_.find(Id);
  return it == templates_.end() ? nullptr : &it->second;
}

MiniGameExtraData* MiniGameManager::GetMiniGameExtraData(const std::string& Id) {
  return extraData.GetDataById(Id, [this](const std::string& id) { return Row(id); });
}

// An Id without statistics counts as locked.
bool MiniGameManager::IsMiniGameLock(const std::string& Id) {
  const MiniGameExtraData* data = GetMiniGameExtraData(Id);
  return !data || data->locked;
}

std::int32_t MiniGameManager::MiniGamePlayCount(const std::string& Id) {
  const MiniGameExtraData* data = GetMiniGameExtraData(Id);
  return data ? data->playedCount : 0;
}

std::int32_t MiniGameManager::MiniGameTotalPlayCount() {
  std::int32_t total = 0;
  for (const SingleMiniGameData& row : miniDatas) total += MiniGamePlayCount(row.MiniGameId);
  return total;
}

bool MiniGameManager::UnlockMiniGame(const std::string& Id) {
  MiniGameExtraData* data = GetMiniGameExtraData(Id);
  if (!data) return false;
  data->locked = false;
  Save();
  return true;
}

void MiniGameManager::ChangeScore(std::int32_t s) {
  // Summed in 64 bits so that the addition cannot overflow before the clamp: a score of 30 with
  // -50 becomes 0, and one near the top stops at 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(CurrentScore) + s;
  CurrentScore = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

// The two flags go together: Paused stops GameLoop and the clock in RunSequence, and SwitchedOn
// holds the waits the game runs by itself, as in its ready stage.
void MiniGameManager::PauseMiniGame() {
  Paused = true;
  if (MiniGameInstance* game = gameInst.Get()) game->SwitchedOn = false;
}

void MiniGameManager::ContinueMiniGame() {
  Paused = false;
  if (MiniGameInstance* game = gameInst.Get()) game->SwitchedOn = true;
}

void MiniGameManager::ExitMiniGame() {
  if (MiniGameInstance* game = gameInst.Get()) game->Interrupted = true;
}

// The game goes first, because the layout returns to the pool and is used again for another run.
// Emptying layoutInst also ends the results wait in RunSequence and lets initMiniGame start a new
// game. While the coroutine is still running it clears the stage, id and results itself.
void MiniGameManager::CloseGame() {
  if (MiniGameInstance* game = gameInst.Get()) game->Destroy();
  gameInst.Reset();
  if (MiniGameLayout* layout = layoutInst.Get()) {
    layout->ScoringLayout->SetActive(false);
    if (ObjectPool* pool = ObjectPool::ins()) pool->SaveInPool(layout);
    else layout->Destroy();
  }
  layoutInst.Reset();
  // A run without a game (its template was missing) has nothing left to wait for.
  if (run_.Done()) ForgetRun();
}

void MiniGameManager::ForgetRun() {
  stage_ = Stage::None;
  runningId_.clear();
  results_.reset();
}

void MiniGameManager::RefreshGameEndEvents() {
  GameHooks& hooks = game_.Hooks();
  Tell(hooks.events.RefreshEventAtTime, GameTime::MiniGameEnd, true);
}

// Opens a held run whose finish refreshes the events of the game's end, then holds money and
// energy as separate changes. With 150 money and -10 energy it returns two tickets besides the
// run; an amount of 0 gets ticket 0. Without a GameSystem nothing is held and all three stay 0.
MiniGameManager::Payout MiniGameManager::HoldPayout(std::int32_t money, std::int32_t energy) {
  GameSystem* system = GameSystem::ins();
  if (!system) return {};
  HeldChanges& held = system->heldChanges;
  Payout payout;
  payout.run = held.Open([] {
    if (MiniGameManager* manager = MiniGameManager::ins()) manager->RefreshGameEndEvents();
  });
  held.Touch();  // the count, made next
  auto hold = [&held](std::string_view id, std::int32_t amount) -> HeldChanges::Ticket {
    if (amount == 0) return 0;  // a line of 0 changes nothing and shows no message
    // Captures the id and amount by value and looks the system up again, since the change may be
    // made long after this call returns.
    return held.HoldForMessage(std::string(id), amount, [id = std::string(id), amount] {
      if (GameSystem* s = GameSystem::ins()) s->ChangeResource(id, amount);
    });
  };
  payout.pay = hold(GameConstant::RIdMoney, money);
  payout.cost = hold(GameConstant::RIdEnergy, energy);
  return payout;
}

void MiniGameManager::Load() { extraData = game_.Saves().LoadMiniGameExtraDatas<MiniGameExtraDatas>(); }
void MiniGameManager::Save() { game_.Saves().SaveMiniGameExtraDatas(extraData); }

void MiniGameManager::OpenMenu() {
  ObjectPool* pool = ObjectPool::ins();
  if (!pool || (menu_ && menu_->ActiveSelf())) return;
  menu_ = pool->GetInstanceAs<MiniGameMenuUI>(ObjectType::MiniGameMenu);
}

MiniGameMenuUI* MiniGameManager::ShownMenu() const {
  // The HUD's pop-up while it is the menu, or the one opened here without the HUD.
  GameHooks& hooks = game_.Hooks();
  if (Ask(hooks.hud.IsMiniGameMenuOpen, false)) return dynamic_cast<MiniGameMenuUI*>(Ask(hooks.hud.PopupNode, nullptr));
  MiniGameMenuUI* own = menu_.Get();
  return own && own->ActiveInHierarchy() ? own : nullptr;
}

void MiniGameManager::OnApplicationPause() {
  // A player who leaves the game (a call, another app) finds it paused.
  MiniGameLayout* layout = layoutInst.Get();
  // CanPause also requires a game. Without that test, PauseGame would close a layout that has
  // none.
  if (layout && CanPause()) layout->PauseGame();
}

bool MiniGameManager::CanPause() const {
  return gameInst && !Paused && (stage_ == Stage::Ready || stage_ == Stage::Playing);
}

void MiniGameManager::initMiniGame(const std::string& Id) {
  const SingleMiniGameData* row = Row(Id);
  if (!row) return;
  CurrentMiniData = *row;
  if (layoutInst) {
    engine::Log::Warning("MiniGameManager: Already another mini game running.");
    return;
  }
  ObjectPool* pool = ObjectPool::ins();
  auto* layout = pool ? pool->GetInstanceAs<MiniGameLayout>(ObjectType::MiniGameLayout) : nullptr;
  if (!layout) return;
  // Set before the template is looked up: the returns below leave an open layout without a game,
  // which PauseGame then closes.
  layoutInst = layout;
  runningId_ = Id;
  results_.reset();
  stage_ = Stage::None;
  const MiniGameTemplate* tmpl = GetMiniGameTemplate(Id);
  if (!tmpl) return;
  std::unique_ptr<MiniGameInstance> made = MiniGameKinds::Make(tmpl->kind);
  if (!made) {
    engine::Log::Warning("MiniGameManager: MiniGame [" + Id + "] is of an unknown kind '" + tmpl->kind + "'");
    return;
  }
  // ContentLayout owns the game from here on; gameInst only refers to it.
  MiniGameInstance* game = layout->ContentLayout->AddChild(std::move(made));
  std::vector<FieldFault> faults;
  game->Build(*tmpl, faults);
  LogFieldFaults("MiniGame/" + Id, faults);
  gameInst = game;
  // RunSequence reads layoutInst, gameInst and currentData, so all three are set before it is
  // called.
  currentData = GetMiniGameExtraData(Id);
  run_ = RunSequence();
}

// Keeps plain pointers for use between waits and references to test whether the nodes outlived a
// wait. The numbered steps share CurrentScore, Paused and remaining_ with the methods that the
// buttons and callbacks call.
engine::Task MiniGameManager::RunSequence() {
  engine::NodeRef<MiniGameInstance> gameRef = gameInst;
  MiniGameInstance* game = gameRef.Get();
  MiniGameLayout* layout = layoutInst.Get();
  engine::NodeRef<MiniGameLayout> layoutRef = layout;
  AudioManager* audio = AudioManager::Instance();
  // 1. Set-up and the ready sequence.
  stage_ = Stage::Ready;
  // Comes before MaxTime is read below, as the game sets its playing time here. The callbacks are
  // still empty at this point, so initGame cannot use them; they are ready by GameReady.
  game->initGame(*currentData);
  game->ChangeScore = [this](std::int32_t s) { ChangeScore(s); };
  game->StartGame = [this] { ContinueMiniGame(); };
  game->PauseGame = [this] { PauseMiniGame(); };
  game->PassAction = [layoutRef] {
    if (MiniGameLayout* l = layoutRef.Get()) l->PassAction();
  };
  game->FailAction = [layoutRef] {
    if (MiniGameLayout* l = layoutRef.Get()) l->FailAction();
  };
  CurrentScore = 0;
  Paused = false;
  remaining_ = game->MaxTime;
  if (audio) audio->StopMusic();
  co_await game->GameReady(0);
  // 2. Play, unless the player left during the ready stage.
  if (!game->Interrupted) {
    if (audio) audio->PlayMusic(AudioId::bgm_minigame, true);
    stage_ = Stage::Playing;
    game->GameStart(0);
  }
  finalFive_ = false;
  // 3. Every frame until the time is up or the player leaves.
  auto progress = [&] { return game->MaxTime > 0 ? 1 - remaining_ / game->MaxTime : 1.f; };
  // The loop keeps turning while paused, so an exit chosen in the pause panel is noticed on the
  // next frame.
  while (remaining_ > 0 && !game->Interrupted) {
    if (!Paused) {
      // With a MaxTime of 60 and 15 s left the game gets 1 - 15 / 60 = 0.75. The clock is lowered
      // after this call, so the first frame gets 0.
      game->GameLoop(progress());
      layout->ScoreUI->text = TenDigits(CurrentScore);
      // Rounded down: 59.9 s shows as 59, and the last part-second already shows 0.
      layout->TimeOutUI->text = std::to_string(static_cast<std::int32_t>(std::floor(remaining_)));
      if (remaining_ <= 5 && !finalFive_) {
        // Remembered for the rest of the run; otherwise the music would be started again on every
        // frame of the last five seconds.
        finalFive_ = true;
        if (audio) audio->PlayMusic(AudioId::mini_game_final_five_second_tick, false);
      }
      remaining_ -= game_.Engine().DeltaTime();
    }
    co_await engine::NextFrame{};
    // The game may have been destroyed during the frame, for instance through CloseGame, so this
    // test comes before the loop condition touches it again.
    if (!gameRef) {
      ForgetRun();
      co_return;
    }
  }
  GameSystem* system = GameSystem::ins();
  GameHooks& hooks = game_.Hooks();
  // 4. Left during play: nothing is counted, paid or spent.
  if (game->Interrupted) {
    CloseGame();
    // CloseGame leaves these alone here, because the coroutine that called it is not done yet.
    stage_ = Stage::None;
    runningId_.clear();
    if (system) system->ChangeBGMByGameTime();
    Tell(hooks.loading.ReLoadScene, LoadingScreenType::None, "", false, true);
    co_return;
  }
  // 5. The time is up.
  if (remaining_ < 0) remaining_ = 0;
  layout->TimeOutUI->text = "0";
  // From this stage on CanPause refuses, so neither the button nor the app going to the background
  // can pause the ending.
  stage_ = Stage::Ending;
  // No play is left to hold: the pause button goes until the next run.
  layout->CloseButton->SetActive(false);
  if (audio) {
    audio->StopMusic();
    audio->PlaySoundEffect(AudioId::mini_game_finish);
  }
  // The last frame usually overshoots: with -0.01 s left of 60, progress would come out just above
  // 1. As the time was raised to 0 above, GameEnd gets exactly 1.
  co_await game->GameEnd(progress());
  // The game or its layout may have gone while it ended: nothing is counted or shown.
  if (!gameRef || !layoutRef) {
    ForgetRun();
    co_return;
  }
  // 6. Results.
  MiniGameExtraData& data = *currentData;
  std::string hint;
  // Only a higher score sets the record; an equal one leaves the hint empty.
  if (CurrentScore > data.highestScore) {
    data.highestScore = CurrentScore;
    hint = MiniGameInstance::Text("minigame_highest_score");
  }
  // Negative, since the cost goes through the same resource change as the pay: a cost of 10
  // becomes -10.
  const std::int32_t energyChange = -CurrentMiniData->EnergyCost;
  const std::int32_t moneyChange = MoneyChange(*CurrentMiniData, game->GetMinigameCompletion());
  // From the count on, the game's end is one run: a save (a pause, a quit)
  // stores the count with the pay, the cost and the events of the game's end.
  const Payout payout = HoldPayout(moneyChange, energyChange);
  data.playedCount += 1;
  const auto n = static_cast<double>(data.playedCount);
  // Running mean without a stored sum: an average of 100 over 3 plays and a new score of 200 give
  // 100 * 3 / 4 + 200 / 4 = 125. On the first play n is 1 and the old average drops out. The count
  // must be raised before this.
  data.averageScore = static_cast<float>(data.averageScore * (n - 1) / n + CurrentScore / n);
  Tell(hooks.analytics.LogFinishedMiniGame, CurrentMiniData->MiniGameId, CurrentScore);
  Results shown{hint, CurrentScore, game->GetScoreDatas()};
  layout->Scoring(hint, CurrentScore, shown.lines);
  // Added after the layout got its lines: the layout receives the total as a separate argument,
  // while the stored results carry it as their last line.
  shown.lines.push_back({MiniGameInstance::Text("minigame_score_resultInfo"), CurrentScore});
  results_ = std::move(shown);
  stage_ = Stage::Results;
  // 7. Until the player closes the results.
  while (layoutInst) co_await engine::NextFrame{};
  // CloseGame has let go of the game and layout by now, so the steps below use only values worked
  // out before the wait.
  stage_ = Stage::None;
  runningId_.clear();
  results_.reset();
  // 8. Payout, events of the game's end, save, and back to the scene. The
  // messages take over the held pay and cost; one that a save made meanwhile
  // is shown and makes nothing.
  if (hooks.events.ChangeResource.Ready()) {
    // Awaited one after the other, so the energy change starts after the money change has
    // finished.
    co_await hooks.events.ChangeResource(std::string(GameConstant::RIdMoney), moneyChange);
    co_await hooks.events.ChangeResource(std::string(GameConstant::RIdEnergy), energyChange);
  }
  // Looked up again, because many frames may have passed since the first lookup.
  system = GameSystem::ins();
  if (system) {
    system->heldChanges.Release(payout.pay);
    system->heldChanges.Release(payout.cost);
    // The finish callback given in HoldPayout refreshes the events too, so this refresh is made
    // only when Close does not report the run as finished.
    if (!system->heldChanges.Close(payout.run).finished) RefreshGameEndEvents();
    system->SaveAll();
  } else {
    // Without a GameSystem no pay was released here; the events are still refreshed and the
    // mini-game statistics saved on their own.
    RefreshGameEndEvents();
    Save();
  }
  if (system) system->ChangeBGMByGameTime();
  Tell(hooks.loading.ReLoadScene, LoadingScreenType::None, "", false, true);
}

}  // namespace tumo
