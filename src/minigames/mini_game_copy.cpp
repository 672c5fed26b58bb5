/*
 * Runs a game of sorting papers: those showing the goal sample are to be copied, the others thrown
 * off the desk. GameStart stacks the first paper; from then on the copy button and a sideways drag
 * followed by GameLoop both lead to Decide, which scores the paper, sends it off and stacks the
 * next. CurrentPaper is the one awaiting a decision, ControllingPaper the one being dragged. Bind
 * has to run before the game stages, because they use the nodes it looks up.
 */
#include "minigames/mini_game_copy.h"

#include <algorithm>
#include <cmath>

#include "content/equation_manager.h"
#include "engine/core/int32_range.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "minigames/combo_layout.h"
#include "minigames/pooled.h"

namespace tumo {

namespace {

// NameOf indexes these tables by enum value, so their order must match the enums. The names also
// form sprite names and text keys: goal CopyA with paper P1 asks for the sprite "CopyAP1".
constexpr const char* kGoalNames[] = {"CopyA", "CopyB", "CopyC", "CopyD", "CopyE"};
constexpr const char* kPaperNames[] = {"P1", "P2", "P3", "P4", "P5"};

}  // namespace

std::string MiniGameCopy::NameOf(GoalType goal) { return kGoalNames[static_cast<int>(goal)]; }
std::string MiniGameCopy::NameOf(PaperType paper) { return kPaperNames[static_cast<int>(paper)]; }

MiniGameCopy::MiniGameCopy() { SetName("MiniGameCopy"); }

// A setting that is absent leaves the field's present value in place.
void MiniGameCopy::ReadSettings(JsonFields& settings) {
  std::array<float, 2> paper{PaperSize.x, PaperSize.y};
  settings.Numbers("paperSize", paper);
  PaperSize = {paper[0], paper[1]};
  ThrowShare = settings.Number("throwShare").value_or(ThrowShare);
  PaperInSeconds = settings.Number("paperInSeconds").value_or(PaperInSeconds);
  PaperOutSeconds = settings.Number("paperOutSeconds").value_or(PaperOutSeconds);
  PaperBackSeconds = settings.Number("paperBackSeconds").value_or(PaperBackSeconds);
  SampleMoveSeconds = settings.Number("sampleMoveSeconds").value_or(SampleMoveSeconds);
  SampleShare = std::clamp(settings.Number("sampleShare").value_or(SampleShare), 0.f, 1.f);
  ThrowPoints = static_cast<std::int32_t>(settings.Number("throwPoints").value_or(static_cast<float>(ThrowPoints)));
  // Kept at 1 or more because GetMinigameCompletion divides by it while no sample has been
  // decided.
  FullPayPages = std::max(1, static_cast<std::int32_t>(settings.Number("fullPayPages").value_or(static_cast<float>(FullPayPages))));
}

void MiniGameCopy::Bind(std::vector<FieldFault>& faults) {
  CanvasRect = NeedOrStandIn<engine::UiNode>("PlayArea", faults);
  Sample_Pivot = NeedOrStandIn<engine::UiNode>("Sample_Pivot", faults);
  Pool = NeedOrStandIn<engine::UiNode>("Pool", faults);
  CopySample = NeedOrStandIn<engine::Image>("CopySample", faults);
  comboLayout = NeedOrStandIn<ComboLayout>("ComboLayout", faults);
  CopyButton = NeedOrStandIn<engine::Button>("CopyButton", faults);
  CopyRule = NeedOrStandIn<engine::UiNode>("CopyRule", faults);
  CopyRule->SetActive(false);
  CopySample->raycastTarget = false;
  CopySample->preserveAspect = true;
  // The click handler holds a node reference instead of a bare pointer, so a click that comes
  // after the game is gone does nothing.
  engine::NodeRef<MiniGameCopy> self(this);
  CopyButton->onClick.Connect([self] {
    MiniGameCopy* game = self.Get();
    if (!game) return;
    PlaySound(AudioId::mini_game_copy_button_press);
    game->CopyPaper();
  });
}

void MiniGameCopy::initGame(MiniGameExtraData data) {
  currentData = data;
  PosibleGoalType = {GoalType::CopyA, GoalType::CopyB, GoalType::CopyC, GoalType::CopyD, GoalType::CopyE};
  const auto count = static_cast<std::int32_t>(PosibleGoalType.size());
  // The goal cycles with the play count. Adding count before the second remainder keeps the index
  // valid for negative counts: 7 gives 2 (CopyC), -1 gives -1 + 5 = 4 (CopyE).
  BaseGoalType = PosibleGoalType[static_cast<std::size_t>(((data.playedCount % count) + count) % count)];
  PosiblePaperType = {PaperType::P1, PaperType::P2, PaperType::P3, PaperType::P4, PaperType::P5};
  MaxTime = EquationManager::MiniGameCopyTimeCount(data.playedCount, engine::TruncateToInt32(data.averageScore));
  Combo = Max_Combo = Total_Copy = Total_Spoiled = Total_Samples = Total_Wave = 0;
  UpdateInfo();
}

std::string MiniGameCopy::GetGameTitle() { return Text("minigame_title_copy_goal_title"); }

std::string MiniGameCopy::GetGameGoal() {
  return Text("minigame_copy_target") + ": \n" + Text("minigame_copy_goal_" + NameOf(BaseGoalType));
}

std::vector<MiniGameScoreData> MiniGameCopy::GetScoreDatas() {
  return {{Text("minigame_copy_resultInfo_1"), Total_Copy},
          {Text("minigame_copy_resultInfo_3"), Total_Spoiled},
          {Text("minigame_copy_resultInfo_2"), Max_Combo}};
}

float MiniGameCopy::GetMinigameCompletion() {
  // Every sample page left uncopied and every odd page copied costs a share;
  // a run that sees few samples is measured against the full-pay count.
  const std::int32_t good = std::max(0, Total_Copy - Total_Spoiled);
  // Stays between 0 and 1, since each right copy is also counted as a sample. With FullPayPages at
  // 10, 8 samples, 6 copied and 1 odd page spoiled give 5 / 10 = 0.5.
  return static_cast<float>(good) / static_cast<float>(std::max(Total_Samples, FullPayPages));
}

engine::Task MiniGameCopy::GameReady(float time) {
  const std::string sample = NameOf(BaseGoalType) + NameOf(PaperType::P1);
  CopySample->sprite = Sprite(sample);
  engine::Log::Info("Goal: " + sample);
  // The play area stays hidden during the ready stage; the sample and the
  // rule are shown over the ready panel meanwhile, and the sample goes back
  // to its place in the area.
  const int place = CopySample->SiblingIndex();
  CopySample->SetParent(ReadyLayout);
  CopyRule->SetParent(ReadyLayout);
  CopyRule->SetActive(true);
  // The steps below wait until the base ready stage has finished; only then do the sample and rule
  // return to the game layout.
  co_await MiniGameInstance::GameReady(time);
  CopyRule->SetActive(false);
  CopyRule->SetParent(GameLayout);
  CopySample->SetParent(GameLayout);
  CopySample->SetSiblingIndex(place);
  engine::TweenManager& tweens = Tweens();
  tweens.MoveLocal(*CopySample, Sample_Pivot->LocalPosition(), SampleMoveSeconds).SetEase(engine::Ease::OutSine);
  // The pivot's box is the corner the sample shrinks into.
  const engine::Vec2 from = CopySample->size;
  const engine::Vec2 to = Sample_Pivot->size;
  // A 400 x 200 sample and a 100 x 50 pivot box give a scale of 0.25 on both axes. A sample
  // without width or height cannot be divided by, so the pivot's own scale is used.
  const engine::Vec2 scale = from.x > 0 && from.y > 0 ? engine::Vec2{to.x / from.x, to.y / from.y} : Sample_Pivot->LocalScale();
  tweens.Scale(*CopySample, scale, SampleMoveSeconds);
}

void MiniGameCopy::GameStart(float time) {
  MiniGameInstance::GameStart(time);
  playing_ = true;
  Total_Wave += 1;
  StackNewPaper(GeneratePaperType());
}

void MiniGameCopy::GameLoop(float) {
  const engine::PointerState pointer = Pointer();
  if (pointer.downThisFrame && CurrentPaper && PlayAreaHas(pointer.position)) DetectPaper(pointer.position);
  if (!ControllingPaper) return;
  // Taking off the grab offset keeps the sheet from jumping to the pointer: grabbed at 30 with the
  // sheet at 0, a pointer at 130 puts it at 100.
  ControllingPaper->Slide(ScreenToCanvasPosition(pointer.position).x - relativePos.x);
  // A release anywhere ends the drag, also over a node above the desk.
  if (pointer.upThisFrame || !pointer.held) {
    PaperObject* paper = ControllingPaper;
    // Cleared before the decision, because ThrowPaper may already put the next paper on the desk.
    ControllingPaper = nullptr;
    const float x = paper->X();
    // With ThrowShare at 0.25 and a desk 800 wide the limit is 200 to either side; a sheet
    // released at exactly 200 still slides back.
    const float limit = ThrowShare * CanvasWidth();
    if (x > limit || x < -limit)
      ThrowPaper();
    else
      paper->PaperBackOrigin();
  }
}

engine::Task MiniGameCopy::GameEnd(float time) {
  // Cleared before the wait, so no copy or throw counts while the end stage runs.
  playing_ = false;
  ControllingPaper = nullptr;
  co_await MiniGameInstance::GameEnd(time);
}

void MiniGameCopy::CopyPaper() {
  // The next paper becomes current right after a decision; the controllable check keeps a quick
  // second press from deciding it before it has landed.
  if (!playing_ || !CurrentPaper || !CurrentPaper->GetControllable()) return;
  Decide(true);
}

void MiniGameCopy::ThrowPaper() {
  if (!playing_ || !CurrentPaper || !CurrentPaper->GetControllable()) return;
  Decide(false);
}

// A decision is right when copied equals sample: a sample copied or an odd page thrown. The other
// two pairings are mistakes, and only the copied odd page counts as spoiled.
void MiniGameCopy::Decide(bool copied) {
  const bool sample = CurrentPaperType == PaperType::P1;
  if (sample) Total_Samples += 1;
  if (copied && !sample) Total_Spoiled += 1;
  Scoring(copied == sample, copied);
  // Has to precede StackNewPaper, which lets go of CurrentPaper and puts the next sheet in its
  // place.
  CurrentPaper->Copy(copied == sample);
  Total_Wave += 1;
  StackNewPaper(GeneratePaperType());
}

void MiniGameCopy::Scoring(bool Success, bool copied) {
  std::int32_t points = 0;
  if (Success) {
    // Raised before the points are worked out, so the first right copy of a run is scored with a
    // combo of 1.
    Combo += 1;
    Max_Combo = std::max(Max_Combo, Combo);
    if (copied) Total_Copy += 1;
    points = copied ? EquationManager::ScoreToAddWhenCorrectCopy(Combo, 0) : ThrowPoints;
    if (PassAction) PassAction();
  } else {
    Combo = 0;
    // A wasted copy costs points; a sample thrown away only breaks the combo.
    if (copied) points = -EquationManager::ScoreToRemoveWhenWrongCopy(Combo, 0);
    if (FailAction) FailAction();
  }
  // Zero points, as for a sample thrown away, do not reach the score callback.
  if (ChangeScore && points != 0) ChangeScore(points);
  UpdateInfo();
}

void MiniGameCopy::UpdateInfo() {
  if (comboLayout) comboLayout->SetCombo(Combo);
}

MiniGameCopy::PaperType MiniGameCopy::GeneratePaperType() {
  std::vector<PaperType> odd;
  for (PaperType type : PosiblePaperType)
    if (type != PaperType::P1) odd.push_back(type);
  // P1 comes up with a chance of SampleShare and the other types split the rest evenly: at 0.6,
  // each of the four odd types has 0.1.
  if (odd.empty() || Rng().Value() < SampleShare) return PaperType::P1;
  const int i = Rng().Range(0, static_cast<int>(odd.size()));
  return odd[static_cast<std::size_t>(i)];
}

void MiniGameCopy::StackNewPaper(PaperType type) {
  DropPaper();
  CurrentPaperType = type;
  CurrentPaper = TakePaper();
  CurrentPaper->OutBound = {CanvasWidth(), CanvasRect->size.y > 0 ? CanvasRect->size.y : size.y};
  CurrentPaper->InSeconds = PaperInSeconds;
  CurrentPaper->OutSeconds = PaperOutSeconds;
  CurrentPaper->BackSeconds = PaperBackSeconds;
  CurrentPaper->Reset(Sprite(NameOf(BaseGoalType) + NameOf(type)));
  // The new paper lies on top of the one flying out.
  CurrentPaper->SetAsLastSibling();
  CurrentPaper->PaperIn();
}

// The paper is not returned to the pool here; that happens through the OnGone set in TakePaper, so
// the old sheet can still be flying out while the new one comes in.
void MiniGameCopy::DropPaper() {
  if (!CurrentPaper) return;
  CurrentPaper->PaperOut();
  CurrentPaper = nullptr;
}

void MiniGameCopy::DetectPaper(engine::Vec2 screenPos) {
  engine::UiNode* hit = Raycast(screenPos);
  bool onPaper = false;
  // The ray may hit a child of the paper, so the search climbs through the parents until it meets
  // CurrentPaper.
  for (const engine::Node* n = hit; n && !onPaper; n = n->Parent()) onPaper = n == CurrentPaper;
  // Only a paper that has landed can be taken up.
  if (!onPaper || !CurrentPaper->GetControllable()) return;
  ControllingPaper = CurrentPaper;
  relativePos = ScreenToCanvasPosition(screenPos) - ControllingPaper->Mesh->LocalPosition();
}

// Gives a position relative to the pool, in its unscaled units: with the pool at x 400 and scale
// 2, screen x 500 becomes 50. A zero scale counts as 1 to avoid dividing by zero.
engine::Vec2 MiniGameCopy::ScreenToCanvasPosition(engine::Vec2 screenPos) const {
  const engine::Vec2 centre = Pool->WorldPosition();
  const engine::Vec2 scale = Pool->WorldScale();
  return {(screenPos.x - centre.x) / (scale.x != 0 ? scale.x : 1), (screenPos.y - centre.y) / (scale.y != 0 ? scale.y : 1)};
}

float MiniGameCopy::CanvasWidth() const { return CanvasRect->size.x > 0 ? CanvasRect->size.x : size.x; }

bool MiniGameCopy::PlayAreaHas(engine::Vec2 screenPos) const {
  // An area without a width has no usable rectangle, so every point is accepted.
  return CanvasRect->size.x <= 0 || CanvasRect->ScreenRect().Contains(screenPos);
}

PaperObject* MiniGameCopy::TakePaper() {
  auto* paper = TakePooled<PaperObject>(ObjectType::PaperObject, *Pool);
  // A pooled paper may have been used before, so its position and size are set again each time.
  paper->SetLocalPosition({0, 0});
  paper->SetPaperSize(PaperSize);
  // Back to the pool once it has flown off the desk.
  paper->OnGone = [](PaperObject& gone) {
    // Emptied before the paper goes back, so it does not carry this callback into the pool; the
    // next TakePaper sets it anew.
    gone.OnGone = nullptr;
    GiveBackPooled(gone);
  };
  return paper;
}

void MiniGameCopy::ReportDriver(nlohmann::json& answer) const {
  nlohmann::json copy;
  copy["goal"] = NameOf(BaseGoalType);
  if (CurrentPaper) {
    // Reports the middle of the paper's picture on screen, rounded to whole units; without a
    // current paper the entry is null rather than left out.
    const engine::Vec2 centre = CurrentPaper->myRenderer->ScreenRect().Center();
    copy["paper"] = {{"type", NameOf(CurrentPaperType)},
                     {"x", std::round(centre.x)},
                     {"y", std::round(centre.y)},
                     {"controllable", CurrentPaper->GetControllable()}};
  } else {
    copy["paper"] = nullptr;
  }
  answer["copy"] = copy;
}

}  // namespace tumo
