/*
 * Builds the frame around a mini-game once, as a fixed tree of nodes, and passes its button
 * presses on to the mini-game manager. The layout comes from a pool, so the constructor makes the
 * nodes and OnOpen puts them back to their starting state for each run. The close button leads to
 * PauseGame, which shows the pause panel; Continue, Exit and the results' close button then call
 * the matching manager method. The manager in turn writes the score and time labels and calls
 * Scoring, while the game's pass and fail callbacks arrive at PassAction and FailAction.
 */
#include "minigames/mini_game_layout.h"

#include "core/game_system.h"
#include "engine/tween/tween_manager.h"
#include "minigames/mini_game_manager.h"
#include "widgets/button_sound.h"
#include "widgets/palette.h"

namespace tumo {

namespace {

// The pause panel's buttons: Continue above Exit, or Continue alone in the
// middle of the space both share (the tutorial's game cannot be left).
constexpr engine::Vec2 kContinueAt{0, -30};
constexpr engine::Vec2 kExitAt{0, 180};
// Halfway between the two buttons: (-30 + 180) / 2 = 75.
constexpr engine::Vec2 kContinueAloneAt{0, 75};

constexpr engine::Vec2 kPauseButtonSize{520, 150};
constexpr TextStyle kScoreText{.fontSize = 64, .color = palette::kGameCream};
constexpr TextStyle kTimeText{.fontSize = 72, .color = palette::kGameCream};
constexpr TextStyle kTitleText{.fontSize = 64, .color = palette::kGameInk};
constexpr TextStyle kButtonText{.fontSize = 52, .color = palette::kGameCream, .wrap = false, .minFontSize = 32};

// The sign's two clips: on "Pass" or "Fail" the matching picture pops up
// from half size and fades out over 0.6 s; then the sign waits in "Idle".
void BindSignClips(engine::Animator& animator, engine::Image& picture) {
  // The states carry the same names as the triggers, and the handler below compares against those
  // state names.
  animator.MapTrigger("Pass", "Pass");
  animator.MapTrigger("Fail", "Fail");
  picture.SetActive(false);
  // The handler and the fade's completion run later, when either node may be gone, so they hold
  // references and test them before use.
  engine::NodeRef<engine::Image> ref(&picture);
  engine::NodeRef<engine::Animator> self(&animator);
  animator.OnStateChanged.Connect([ref, self](const std::string& state) {
    engine::Image* node = ref.Get();
    if (!node || (state != "Pass" && state != "Fail")) return;
    engine::TweenManager& tweens = MiniGameInstance::Tweens();
    // A fade left from the previous sign would go on lowering the opacity and hide the new picture
    // when it ends.
    tweens.KillTweensOf(node);
    node->sprite = MiniGameInstance::Sprite(state == "Pass" ? "PassSign" : "FailSign");
    node->SetActive(true);
    node->opacity = 1;
    node->SetLocalScale({0.5f, 0.5f});
    tweens.Scale(*node, {1, 1}, 0.2f).SetEase(engine::Ease::OutSine);
    // The fade waits until the 0.2 s pop is over, so the picture is gone after 0.2 + 0.4 = 0.6 s.
    tweens.Fade(*node, 0, 0.4f).SetDelay(0.2f).OnComplete([ref, self] {
      if (engine::Image* n = ref.Get()) n->SetActive(false);
      if (engine::Animator* a = self.Get()) a->Play("Idle");
    });
  });
}

}  // namespace

MiniGameLayout::MiniGameLayout() : CanvasUI("MiniGameLayout"), kit_(&MiniGameInstance::Sprite) {
  LockSceneControl = true;
  sortOrder = kSortOrder;
  size = {1080, 1920};
  pivot = {0, 0};
  ContentLayout = Add<engine::UiNode>("ContentLayout");
  ContentLayout->size = size;
  ContentLayout->pivot = {0, 0};

  engine::Image* bar = kit_.Image(this, "TopBar", {{540, 90}, {1080, 180}}, "TopBar");
  ScoreUI = kit_.Label(bar, "ScoreUI", {{-120, 0}, {520, 120}}, kScoreText);
  ScoreUI->text = TenDigits(0);
  TimeOutUI = kit_.Label(bar, "TimeOutUI", {{270, 0}, {160, 120}}, kTimeText);
  CloseButton = kit_.Button<engine::Button>(bar, "CloseButton", {{450, 0}, {130, 130}}, "PauseButton",
                                            AudioId::positive_click_weak, [this] { PauseGame(); });

  StatusSign = Add<engine::Animator>("StatusSign");
  engine::Image* sign = kit_.Image(this, "StatusSignPicture", {{540, 700}, {420, 420}});
  // The sign lies over the play area and must not take the touches meant for the game.
  sign->raycastTarget = false;
  BindSignClips(*StatusSign, *sign);

  engine::Image* hint = kit_.Image(this, "HintLayout", {});
  hint->Stretch();
  hint->color = engine::Color::Hex(0x2b1d16, 0.6f);
  HintLayout = hint;
  engine::Image* panel = kit_.Image(hint, "PausePanel", {{0, 0}, {840, 760}}, "PausePanel");
  kit_.Label(panel, "PauseTitle", {{0, -240}, {700, 120}}, kTitleText, "minigame_pause_title");
  ContinueButton =
      kit_.Button<engine::Button>(panel, "ContinueButton", {kContinueAt, kPauseButtonSize}, "ContinueButton",
                                  AudioId::positive_click_weak, [this] { ContinueGame(); });
  ButtonWord(*ContinueButton, "ContinueWord", "minigame_pause_continue");
  ExitButton = kit_.Button<engine::Button>(panel, "ExitButton", {kExitAt, kPauseButtonSize}, "ExitButton",
                                           AudioId::positive_click_weak, [this] { ExitGame(); });
  ButtonWord(*ExitButton, "ExitWord", "minigame_pause_exit");
  HintLayout->SetActive(false);

  ScoringLayout = Add<MiniGameScoringLayout>();
  ScoringLayout->CloseButton->Add<ButtonSound>();
  // Closing the results clears the manager's layoutInst, and that is what its run waits for before
  // it pays out.
  ScoringLayout->CloseButton->onClick.Connect([this] { CloseGame(); });
  ButtonWord(*ScoringLayout->CloseButton, "ResultCloseWord", "minigame_result_close");
}

// Takes its measures from button.size, so the button needs its final size before this call: a
// button of 520 x 150 gives a word area of 330 x 120.
void MiniGameLayout::ButtonWord(engine::Button& button, const char* name, const char* key) {
  // Right of the button's icon and clear of its round ends; smaller where it is long.
  kit_.Label(&button, name, {{45, -8}, {button.size.x - 190, button.size.y - 30}}, kButtonText, key);
}

// Undoes what the last run left behind; the manager hides CloseButton when the time is up, so it
// has to be shown again here. Without a GameSystem the layout opens as outside the tutorial.
void MiniGameLayout::OnOpen() {
  GameSystem* system = GameSystem::ins();
  const bool tutorial = system && system->GetCurrentGameTime() == GameTime::Tutorial;
  CloseButton->SetActive(!tutorial);
  // The tutorial's game is played to its end: a pause (the app sent to the
  // background) offers to continue only.
  ExitButton->SetActive(!tutorial);
  ContinueButton->SetLocalPosition(tutorial ? kContinueAloneAt : kContinueAt);
  HintLayout->SetActive(false);
  ScoringLayout->SetActive(false);
  ScoreUI->text = TenDigits(0);
  TimeOutUI->text.clear();
  kit_.Texts().Write();
}

void MiniGameLayout::OnClose() {
  ScoringLayout->ClearScoreBlocks();
  ScoringLayout->SetActive(false);
}

void MiniGameLayout::PauseGame() {
  MiniGameManager* m = MiniGameManager::ins();
  if (!m) return;
  // A layout without a game (its template is missing) only closes.
  if (!m->gameInst) {
    CloseGame();
    return;
  }
  // Asked before the panel is shown: a game already paused, ending or showing its results must not
  // get the panel on top.
  if (!m->CanPause()) return;
  HintLayout->SetActive(true);
  m->PauseMiniGame();
}

void MiniGameLayout::ContinueGame() {
  HintLayout->SetActive(false);
  if (MiniGameManager* m = MiniGameManager::ins()) m->ContinueMiniGame();
}

// The manager only marks the game as interrupted here; its run notices the mark and closes the
// layout itself.
void MiniGameLayout::ExitGame() {
  HintLayout->SetActive(false);
  if (MiniGameManager* m = MiniGameManager::ins()) m->ExitMiniGame();
}

void MiniGameLayout::CloseGame() {
  HintLayout->SetActive(false);
  if (MiniGameManager* m = MiniGameManager::ins()) m->CloseGame();
}

void MiniGameLayout::PassAction() {
  // A second pass while the first sign still shows finds the state already at "Pass". Going
  // through "Idle" makes it a change of state again, so the sign pops up anew; the handler ignores
  // "Idle" itself.
  if (StatusSign->CurrentState() == "Pass") StatusSign->Play("Idle");
  StatusSign->SetTrigger("Pass");
  MiniGameInstance::PlaySound(AudioId::mini_game_correct);
}

void MiniGameLayout::FailAction() {
  if (StatusSign->CurrentState() == "Fail") StatusSign->Play("Idle");
  StatusSign->SetTrigger("Fail");
  MiniGameInstance::PlaySound(AudioId::mini_game_wrong);
}

void MiniGameLayout::Scoring(const std::string& HighestScoreHint, std::int32_t Score,
                             const std::vector<MiniGameScoreData>& scoreData) {
  ScoringLayout->Scoring(HighestScoreHint, Score, scoreData);
}

}  // namespace tumo
