/*
 * Deals waves of pooled objects around the pool's centre and turns taps on them into score.
 * GameLoop drives it: it passes releases to Catch and steps through the wave states, reading the
 * curves set up by initGame at the current progress. A catch goes from Catch to the paw, whose
 * CatchFunc calls DetectCat to score it; objects that swim out again leave through Hided. Both
 * ways end in Release. Bind must run before initGame, which hangs its callback on the paw.
 */
#include "minigames/mini_game_fish.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/equation_manager.h"
#include "engine/core/int32_range.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween_manager.h"
#include "minigames/combo_layout.h"
#include "minigames/general_number.h"
#include "minigames/pooled.h"

namespace tumo {

namespace {

// Indexed by the value of FishType, so the order must follow the enum. The same strings name the
// sprites that NewFish asks for.
constexpr const char* kFishNames[] = {"Nonfish1", "Nonfish2", "Nonfish3", "Fish1", "Fish2", "Fish3"};
constexpr const char* kStateNames[] = {"WaveStart", "WaveAppear", "WaveEnd"};

}  // namespace

const std::vector<MiniGameFish::FishType> MiniGameFish::FishArray = {FishType::Fish1, FishType::Fish2, FishType::Fish3};
const std::vector<MiniGameFish::FishType> MiniGameFish::NonFishArray = {FishType::Nonfish1, FishType::Nonfish2,
                                                                        FishType::Nonfish3};

std::string MiniGameFish::NameOf(FishType type) { return kFishNames[static_cast<int>(type)]; }
std::string MiniGameFish::NameOf(State s) { return kStateNames[static_cast<int>(s)]; }

float MiniGameFish::Curve::At(float p) const { return EquationManager::Ease(Func, Starting, Ending, p); }

MiniGameFish::MiniGameFish() { SetName("MiniGameFish"); }

void MiniGameFish::ReadSettings(JsonFields& settings) {
  std::array<float, 2> object{ObjectSize.x, ObjectSize.y};
  settings.Numbers("objectSize", object);
  ObjectSize = {object[0], object[1]};
  SwimSeconds = settings.Number("swimSeconds").value_or(SwimSeconds);
  std::array<float, 2> ring{InnerRing, OuterRing};
  settings.Numbers("ring", ring);
  InnerRing = ring[0];
  OuterRing = ring[1];
  std::array<float, 2> scale{MinScale, MaxScale};
  settings.Numbers("scale", scale);
  MinScale = scale[0];
  MaxScale = scale[1];
}

void MiniGameFish::Bind(std::vector<FieldFault>& faults) {
  CanvasRect = NeedOrStandIn<engine::UiNode>("PlayArea", faults);
  Pool = NeedOrStandIn<engine::UiNode>("Pool", faults);
  comboLayout = NeedOrStandIn<ComboLayout>("ComboLayout", faults);
  // The paw works in the pool's space and is drawn over every object.
  CatHand = Pool->Parent() ? static_cast<engine::UiNode*>(Pool->Parent())->Add<FishCatHand>()
                           : GameLayout->Add<FishCatHand>();
  CatHand->SetLocalPosition(Pool->LocalPosition());
}

// Works out the difficulty of the whole run from the number of plays and the average score, cut to
// a whole number. The curves are fixed here and merely sampled later, so new statistics count from
// the next initGame.
void MiniGameFish::initGame(MiniGameExtraData data) {
  currentData = data;
  const std::int32_t n = data.playedCount;
  const std::int32_t avg = engine::TruncateToInt32(data.averageScore);
  using E = EquationManager;
  MaxTime = E::MiniGameFishingTimeCount(n, avg);
  ObjectCount = {E::MiniGameFishingStartingObjectCount(n, avg), E::MiniGameFishingEndingObjectCount(n, avg),
                 E::MiniGameFishingObjectCountEasingType(n, avg)};
  FishObjectPercentage = {E::MiniGameFishingStartingFishObjectPercentage(n, avg),
                          E::MiniGameFishingEndingFishObjectPercentage(n, avg),
                          E::MiniGameFishingFishObjectPercentageEasingType(n, avg)};
  ShowTime = {E::MiniGameFishingStartingShowTime(n, avg), E::MiniGameFishingEndingShowTime(n, avg),
              E::MiniGameFishingShowTimeEasingType(n, avg)};
  WaitTime = {E::MiniGameFishingStartingWaitTime(n, avg), E::MiniGameFishingEndingWaitTime(n, avg),
              E::MiniGameFishingWaitTimeEasingType(n, avg)};
  state = State::WaveStart;
  Combo = Max_Combo = Total_Caught = Total_Wave = 0;
  engine::NodeRef<MiniGameFish> self(this);
  // The paw keeps this callback, so it holds a NodeRef and does nothing once the game node is
  // gone.
  CatHand->CatchFunc = [self] {
    if (MiniGameFish* game = self.Get()) game->DetectCat();
  };
  UpdateInfo();
}

std::string MiniGameFish::GetGameTitle() { return Text("minigame_title_fish_goal_title"); }
std::string MiniGameFish::GetGameGoal() { return {}; }

std::vector<MiniGameScoreData> MiniGameFish::GetScoreDatas() {
  return {{Text("minigame_fish_resultInfo_1"), Total_Caught}, {Text("minigame_fish_resultInfo_2"), Max_Combo}};
}

// The share of waves in which a fish was caught: 6 fish in 8 waves give 0.75. Before the first
// wave the answer is 0, which also avoids dividing by zero.
float MiniGameFish::GetMinigameCompletion() {
  return Total_Wave > 0 ? static_cast<float>(Total_Caught) / static_cast<float>(Total_Wave) : 0.f;
}

engine::Task MiniGameFish::GameReady(float time) {
  // The base shows the title and the target line at once; this game has no
  // target, so its empty banner is taken away again.
  engine::Task ready = MiniGameInstance::GameReady(time);
  TargetObj->SetActive(false);
  // Its banners stand over the pond the player is about to fish in, not over
  // the scene behind the game (the fish come with the first wave).
  GameLayout->SetActive(true);
  co_await ready;
}

// Runs one step of the wave cycle per frame. The release is read before the switch, so an object
// hit during WaveAppear ends the wave in the same frame.
void MiniGameFish::GameLoop(float time) {
  const engine::PointerState pointer = Pointer();
  if (pointer.upThisFrame && !GotFish) Catch(pointer.position);
  switch (state) {
    case State::WaveStart:
      NewWave(time);
      GotFish = nullptr;
      // Sampled once per wave, so a wave keeps the stay it started with while progress moves on.
      WaveAppearTime = ShowTime.At(time);
      state = State::WaveAppear;
      Total_Wave += 1;
      engine::Log::Info("<color=purple>MiniGameFish: Wave Appear</color>");
      break;
    case State::WaveAppear:
      WaveAppearTime -= DeltaTime();
      if (WaveAppearTime <= 0 || GotFish) {
        Hide();
        WaveEndTime = WaitTime.At(time);
        state = State::WaveEnd;
        engine::Log::Info("<color=purple>MiniGameFish: Wave End</color>");
      }
      break;
    case State::WaveEnd:
      WaveEndTime -= DeltaTime();
      if (WaveEndTime <= 0) {
        state = State::WaveStart;
        engine::Log::Info("<color=purple>MiniGameFish: Wave Start</color>");
      }
      break;
  }
}

void MiniGameFish::NewWave(float time) {
  NewWaveOf(static_cast<int>(ObjectCount.At(time)), FishObjectPercentage.At(time));
}

// Shares the circle into m slots, at least 20, and draws a free slot for each object, so no two in
// a wave get the same angle. With n = 8 there are 20 slots 18 degrees apart, of which 8 are used.
// An n of 0 or less deals nothing and does not reach the division by n.
void MiniGameFish::NewWaveOf(int n, float s) {
  n = std::clamp(n, 0, 100);
  const int m = std::clamp(n, 20, 100);
  const int step = 360 / m;
  std::vector<int> free(static_cast<std::size_t>(m));
  for (int i = 0; i < m; ++i) free[static_cast<std::size_t>(i)] = i;
  engine::Random& rng = Rng();
  const float w = CanvasWidth();
  for (int i = 0; i < n; ++i) {
    const auto pick = static_cast<std::size_t>(rng.Range(0, static_cast<int>(free.size())));
    const int slot = free[pick];
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
    const float distance = rng.Range(InnerRing * w, OuterRing * w);
    // Equality counts and the first object gives 0, so with s at 0 or above a wave that is not
    // empty has at least one fish. For n = 4 and s = 0.5 the shares are 0, 0.25, 0.5 and 0.75:
    // three fish, one junk.
    const bool fish = static_cast<float>(i) / static_cast<float>(n) <= s;
    const std::vector<FishType>& kinds = fish ? FishArray : NonFishArray;
    const FishType type = kinds[static_cast<std::size_t>(rng.Range(0, static_cast<int>(kinds.size())))];
    NewFish(type, fish, static_cast<float>(step * slot), distance);
  }
  Appear();
}

FishObject* MiniGameFish::NewFish(FishType fishType, bool isFish, float angle, float distance) {
  FishObject* fo = TakePooled<FishObject>(ObjectType::FishObject, *Pool);
  const float r = angle * std::numbers::pi_v<float> / 180;
  const engine::Vec2 dir{std::cos(r), std::sin(r)};
  fo->AppearPos = {dir.x * distance, dir.y * distance};
  engine::Log::Info("X: " + GeneralNumber(fo->AppearPos.x) + "; Y: " + GeneralNumber(fo->AppearPos.y) +
                    "; Angle: " + GeneralNumber(angle));
  // On the same ray, one canvas width farther out: at angle 0, distance 100 and width 1000 the
  // object rests at (100, 0) and hides at (1100, 0).
  fo->HidePos = fo->AppearPos + engine::Vec2{dir.x * CanvasWidth(), dir.y * CanvasWidth()};
  fo->SetLocalPosition(fo->HidePos);
  fo->SetLocalRotation(angle);
  engine::Random& rng = Rng();
  fo->SetLocalScale({rng.Range(MinScale, MaxScale), rng.Range(MinScale, MaxScale)});
  // Fish in front of all junk, so a tap where both overlap takes the fish.
  if (isFish)
    fo->SetAsLastSibling();
  else
    fo->SetSiblingIndex(0);
  fo->size = ObjectSize;
  fo->preserveAspect = true;
  fo->opacity = 1;
  fo->SwimSeconds = SwimSeconds;
  engine::NodeRef<MiniGameFish> self(this);
  fo->AppearCallBack = [self](FishObject* f) {
    if (MiniGameFish* game = self.Get()) game->Appeared(f);
  };
  fo->HideCallBack = [self](FishObject* f) {
    if (MiniGameFish* game = self.Get()) game->Hided(f);
  };
  // Not touchable on the way in; Appeared switches this on.
  fo->raycastTarget = false;
  fo->sprite = Sprite(NameOf(fishType));
  fo->isFish = isFish;
  fo->isCaught = false;
  fo->SetName(NameOf(fishType));
  fo->SetActive(true);
  fishInsts.push_back(fo);
  return fo;
}

void MiniGameFish::Appear() {
  for (FishObject* fo : fishInsts) fo->Appear();
}

void MiniGameFish::Hide() {
  // Hided may shorten the list; walk a copy.
  const std::vector<FishObject*> wave = fishInsts;
  for (FishObject* fo : wave) fo->Hide();
}

void MiniGameFish::EndWave() { Hide(); }

void MiniGameFish::Appeared(FishObject* fo) { fo->raycastTarget = true; }

void MiniGameFish::Hided(FishObject* fo) {
  fo->raycastTarget = false;
  fishInsts.erase(std::remove(fishInsts.begin(), fishInsts.end(), fo), fishInsts.end());
  Release(fo);
}

// Both callers take the object out of fishInsts first. Tweens and callbacks are dropped before it
// is given back, or an old swim could move it, or call the game, after it is reused.
void MiniGameFish::Release(FishObject* fo) {
  Tweens().KillTweensOf(fo);
  fo->raycastTarget = false;
  fo->AppearCallBack = nullptr;
  fo->HideCallBack = nullptr;
  GiveBackPooled(*fo);
}

// GotFish and grabbed_ are set together but last differently: grabbed_ until the paw closes,
// GotFish until the next wave starts. After DetectCat the object is back in the pool, so GotFish
// then just says that this wave had its catch and must not be read as an object.
void MiniGameFish::Catch(engine::Vec2 pos) {
  if (GotFish || !PlayAreaHas(pos)) return;
  engine::UiNode* hit = Raycast(pos);
  auto* fo = dynamic_cast<FishObject*>(hit);
  if (!fo) return;
  engine::Log::Info("MiniGameFish: Hit " + fo->Name());
  GotFish = fo;
  grabbed_ = fo;
  fo->isCaught = true;
  // Stops the swim, so the object stays where the paw is sent.
  Tweens().KillTweensOf(fo);
  CatHand->CatchAt(ScreenToCanvasPosition(pos));
  PlaySound(AudioId::mini_game_fish_move_hand);
}

// Clearing grabbed_ first makes a repeated call do nothing. isFish is read before Release, as the
// pool may hand the object out again.
void MiniGameFish::DetectCat() {
  if (!grabbed_) return;
  FishObject* fo = grabbed_;
  grabbed_ = nullptr;
  Scoring(fo->isFish);
  fishInsts.erase(std::remove(fishInsts.begin(), fishInsts.end(), fo), fishInsts.end());
  Release(fo);
}

// The combo is raised before the points are worked out, so the first fish scores as combo 1.
// FailAction runs while Combo still holds the broken streak, so a handler that asks CurrentCombo
// sees its old length.
void MiniGameFish::Scoring(bool isFish) {
  if (isFish) {
    Combo += 1;
    Max_Combo = std::max(Max_Combo, Combo);
    Total_Caught += 1;
    if (ChangeScore) ChangeScore(EquationManager::MiniGameFishingHitObjectScore(Combo));
    if (PassAction) PassAction();
  } else {
    if (FailAction) FailAction();
    Combo = 0;
  }
  UpdateInfo();
}

void MiniGameFish::UpdateInfo() {
  if (comboLayout) comboLayout->SetCombo(Combo);
}

// With the centre at (540, 960) and scale 0.5, a tap at (640, 960) becomes (200, 0). A scale of 0
// is read as 1 to avoid dividing by zero.
engine::Vec2 MiniGameFish::ScreenToCanvasPosition(engine::Vec2 pos) const {
  const engine::Vec2 centre = Pool->WorldPosition();
  const engine::Vec2 scale = Pool->WorldScale();
  return {(pos.x - centre.x) / (scale.x != 0 ? scale.x : 1), (pos.y - centre.y) / (scale.y != 0 ? scale.y : 1)};
}

// Falls back to the game's own width when the play area has none, so the ring and the swim path do
// not shrink to nothing.
float MiniGameFish::CanvasWidth() const { return CanvasRect->size.x > 0 ? CanvasRect->size.x : size.x; }

bool MiniGameFish::PlayAreaHas(engine::Vec2 screenPos) const {
  return CanvasRect->size.x <= 0 || CanvasRect->ScreenRect().Contains(screenPos);
}

// The positions are screen centres rounded to whole numbers; touchable needs an object that has
// finished swimming in and is not caught.
void MiniGameFish::ReportDriver(nlohmann::json& answer) const {
  nlohmann::json objects = nlohmann::json::array();
  for (const FishObject* fo : fishInsts) {
    const engine::Vec2 centre = fo->ScreenRect().Center();
    objects.push_back({{"type", fo->Name()},
                       {"isFish", fo->isFish},
                       {"x", std::round(centre.x)},
                       {"y", std::round(centre.y)},
                       {"touchable", fo->raycastTarget && !fo->isCaught}});
  }
  answer["fish"] = {{"state", NameOf(state)}, {"objects", objects}};
}

}  // namespace tumo
