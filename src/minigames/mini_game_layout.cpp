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
constexpr engine::Vec2 kContinueAloneAt{0, 75};

engine::Button* MakeButton(engine::Node& parent, const char* name, const char* sprite, engine::Vec2 at, engine::Vec2 size) {
  auto* b = parent.Add<engine::Button>(name);
  b->size = size;
  b->SetLocalPosition(at);
  b->sprite = MiniGameInstance::Sprite(sprite);
  b->Add<ButtonSound>();
  return b;
}

// The word on a button, right of its icon and clear of the button's round
// ends; set from its key when the layout opens, smaller where it is long.
void ButtonWord(engine::Button& button, const char* name) {
  auto* l = button.Add<engine::Label>(name);
  l->size = {button.size.x - 190, button.size.y - 30};
  l->SetLocalPosition({45, -8});
  l->fontSize = 52;
  l->minFontSize = 32;
  l->wrap = false;
  l->bold = true;
  l->color = palette::kGameCream;
  l->alignment = engine::HorizontalAlign::Center;
  l->verticalAlignment = engine::VerticalAlign::Middle;
}

void SetWord(engine::Node& root, const char* name, const char* key) {
  if (auto* l = dynamic_cast<engine::Label*>(root.Find(name))) l->text = MiniGameInstance::Text(key);
}

// The sign's two clips: on "Pass" or "Fail" the matching picture pops up
// from half size and fades out over 0.6 s; then the sign waits in "Idle".
void BindSignClips(engine::Animator& animator, engine::Image& picture) {
  animator.MapTrigger("Pass", "Pass");
  animator.MapTrigger("Fail", "Fail");
  picture.SetActive(false);
  engine::NodeRef<engine::Image> ref(&picture);
  engine::NodeRef<engine::Animator> self(&animator);
  animator.OnStateChanged.Connect([ref, self](const std::string& state) {
    engine::Image* node = ref.Get();
    if (!node || (state != "Pass" && state != "Fail")) return;
    engine::TweenManager& tweens = MiniGameInstance::Tweens();
    tweens.KillTweensOf(node);
    node->sprite = MiniGameInstance::Sprite(state == "Pass" ? "PassSign" : "FailSign");
    node->SetActive(true);
    node->opacity = 1;
    node->SetLocalScale({0.5f, 0.5f});
    tweens.Scale(*node, {1, 1}, 0.2f).SetEase(engine::Ease::OutSine);
    tweens.Fade(*node, 0, 0.4f).SetDelay(0.2f).OnComplete([ref, self] {
      if (engine::Image* n = ref.Get()) n->SetActive(false);
      if (engine::Animator* a = self.Get()) a->Play("Idle");
    });
  });
}

}  // namespace

MiniGameLayout::MiniGameLayout() : CanvasUI("MiniGameLayout") {
  LockSceneControl = true;
  sortOrder = kSortOrder;
  size = {1080, 1920};
  pivot = {0, 0};
  ContentLayout = Add<engine::UiNode>("ContentLayout");
  ContentLayout->size = size;
  ContentLayout->pivot = {0, 0};

  auto* bar = Add<engine::Image>("TopBar");
  bar->size = {1080, 180};
  bar->SetLocalPosition({540, 90});
  bar->sprite = MiniGameInstance::Sprite("TopBar");
  auto label = [&](const char* name, float x, float width, int fontSize) {
    auto* l = bar->Add<engine::Label>(name);
    l->size = {width, 120};
    l->SetLocalPosition({x, 0});
    l->fontSize = fontSize;
    l->bold = true;
    l->color = palette::kGameCream;
    l->alignment = engine::HorizontalAlign::Center;
    l->verticalAlignment = engine::VerticalAlign::Middle;
    return l;
  };
  ScoreUI = label("ScoreUI", -120, 520, 64);
  ScoreUI->text = TenDigits(0);
  TimeOutUI = label("TimeOutUI", 270, 160, 72);
  CloseButton = MakeButton(*bar, "CloseButton", "PauseButton", {450, 0}, {130, 130});
  CloseButton->onClick.Connect([this] { PauseGame(); });

  StatusSign = Add<engine::Animator>("StatusSign");
  auto* sign = Add<engine::Image>("StatusSignPicture");
  sign->size = {420, 420};
  sign->SetLocalPosition({540, 700});
  sign->raycastTarget = false;
  BindSignClips(*StatusSign, *sign);

  auto* hint = Add<engine::Image>("HintLayout");
  hint->Stretch();
  hint->color = engine::Color::Hex(0x2b1d16, 0.6f);
  HintLayout = hint;
  auto* panel = hint->Add<engine::Image>("PausePanel");
  panel->size = {840, 760};
  panel->sprite = MiniGameInstance::Sprite("PausePanel");
  auto* title = panel->Add<engine::Label>("PauseTitle");
  title->size = {700, 120};
  title->SetLocalPosition({0, -240});
  title->fontSize = 64;
  title->bold = true;
  title->color = palette::kGameInk;
  title->alignment = engine::HorizontalAlign::Center;
  title->verticalAlignment = engine::VerticalAlign::Middle;
  ContinueButton = MakeButton(*panel, "ContinueButton", "ContinueButton", kContinueAt, {520, 150});
  ContinueButton->onClick.Connect([this] { ContinueGame(); });
  ExitButton = MakeButton(*panel, "ExitButton", "ExitButton", kExitAt, {520, 150});
  ExitButton->onClick.Connect([this] { ExitGame(); });
  ButtonWord(*ContinueButton, "ContinueWord");
  ButtonWord(*ExitButton, "ExitWord");
  HintLayout->SetActive(false);

  ScoringLayout = Add<MiniGameScoringLayout>();
  ScoringLayout->CloseButton->Add<ButtonSound>();
  ScoringLayout->CloseButton->onClick.Connect([this] { CloseGame(); });
  ButtonWord(*ScoringLayout->CloseButton, "ResultCloseWord");
}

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
  SetWord(*this, "PauseTitle", "minigame_pause_title");
  SetWord(*this, "ContinueWord", "minigame_pause_continue");
  SetWord(*this, "ExitWord", "minigame_pause_exit");
  SetWord(*this, "ResultCloseWord", "minigame_result_close");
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
  if (!m->CanPause()) return;
  HintLayout->SetActive(true);
  m->PauseMiniGame();
}

void MiniGameLayout::ContinueGame() {
  HintLayout->SetActive(false);
  if (MiniGameManager* m = MiniGameManager::ins()) m->ContinueMiniGame();
}

void MiniGameLayout::ExitGame() {
  HintLayout->SetActive(false);
  if (MiniGameManager* m = MiniGameManager::ins()) m->ExitMiniGame();
}

void MiniGameLayout::CloseGame() {
  HintLayout->SetActive(false);
  if (MiniGameManager* m = MiniGameManager::ins()) m->CloseGame();
}

void MiniGameLayout::PassAction() {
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
