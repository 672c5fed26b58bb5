/*
 * Supplies what the mini-games share: the scene node, the ready panel, the default stages of a
 * run, helpers, and a table of makers by kind. The constructor makes GameLayout and the ready
 * panel; Build then fills GameLayout from a template, reads the settings and calls Bind, so a
 * derived game finds its nodes in place. A run passes through GameReady, GameStart, GameLoop and
 * GameEnd, which derived games can replace. Pointer and Raycast keep presses on other panels away
 * from the game.
 */
#include "minigames/mini_game_instance.h"

#include <map>

#include "audio/audio_manager.h"
#include "characters/sprite_atlas_manager.h"
#include "engine/app/engine.h"
#include "engine/core/random.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "minigames/combo_layout.h"
#include "widgets/localized_texts.h"
#include "widgets/palette.h"

namespace tumo {

namespace {

// Wants the form #rrggbb, so "#FF8000" becomes the number 0xFF8000. A missing value, another
// length or another first character gives white.
engine::Color ColorOf(const std::optional<std::string>& hex) {
  if (!hex || hex->size() != 7 || (*hex)[0] != '#') return engine::Color::White();
  return engine::Color::Hex(static_cast<std::uint32_t>(std::stoul(hex->substr(1), nullptr, 16)));
}

// Slides the ready caption in from the right while "In" is set and out to the
// left when it is cleared: the caption's two clips, played on the animator's
// state changes.
void BindCaptionClips(engine::Animator& animator, engine::UiNode& caption) {
  animator.MapBool("In", true, "In");
  animator.MapBool("In", false, "Out");
  caption.SetActive(false);
  engine::NodeRef<engine::UiNode> ref(&caption);
  // The resting place is taken here, so the caption must be positioned before this call. With x at
  // 540 it enters from 1620 and leaves towards -540.
  const engine::Vec2 rest = caption.LocalPosition();
  animator.OnStateChanged.Connect([ref, rest](const std::string& state) {
    engine::UiNode* node = ref.Get();
    if (!node) return;
    engine::TweenManager& tweens = MiniGameInstance::Tweens();
    // Without this an unfinished Out could go on moving the caption and hide it after In has shown
    // it.
    tweens.KillTweensOf(node);
    if (state == "In") {
      node->SetActive(true);
      node->SetLocalPosition(rest + engine::Vec2{1080, 0});
      tweens.MoveLocal(*node, rest, 0.4f).SetEase(engine::Ease::OutSine);
    } else if (state == "Out") {
      tweens.MoveLocal(*node, rest - engine::Vec2{1080, 0}, 0.3f).OnComplete([ref] {
        if (engine::UiNode* n = ref.Get()) n->SetActive(false);
      });
    }
  });
}

}  // namespace

MiniGameInstance::MiniGameInstance() : engine::UiNode("MiniGameInstance") {
  size = {1080, 1920};
  pivot = {0, 0};
  GameLayout = Add<engine::UiNode>("GameLayout");
  GameLayout->size = size;
  GameLayout->pivot = {0, 0};
  // Catches presses on the play area's empty parts, so a release on empty
  // water is still the game's.
  GameLayout->raycastTarget = true;
  MakeReadyPanel();
}

MiniGameInstance::~MiniGameInstance() = default;

// Runs after GameLayout is added, so the panel lies in front of it. The mask only darkens; the
// separate ReadyLayoutRaycaster takes the presses, so ToggleReady can free the game at once while
// the mask still fades.
void MiniGameInstance::MakeReadyPanel() {
  ReadyLayout = Add<engine::UiNode>("ReadyLayout");
  ReadyLayout->size = size;
  ReadyLayout->pivot = {0, 0};
  ReadyMask = ReadyLayout->Add<engine::Image>("ReadyMask");
  ReadyMask->Stretch();
  ReadyMask->color = engine::Color::Black();
  ReadyMask->opacity = 0;
  ReadyMask->raycastTarget = false;
  ReadyLayoutRaycaster = ReadyLayout->Add<engine::UiNode>("ReadyLayoutRaycaster");
  ReadyLayoutRaycaster->Stretch();
  ReadyLayoutRaycaster->raycastTarget = true;
  ReadyLayoutRaycaster->SetActive(false);

  auto line = [&](const char* objName, const char* textName, float y, int fontSize, engine::Label*& text) {
    auto* obj = ReadyLayout->Add<engine::Image>(objName);
    obj->size = {900, 200};
    obj->SetLocalPosition({540, y});
    obj->raycastTarget = false;
    obj->sprite = Sprite("ReadyBanner");
    text = obj->Add<engine::Label>(textName);
    text->size = {820, 180};
    text->fontSize = fontSize;
    text->bold = true;
    text->color = palette::kGameInk;
    text->alignment = engine::HorizontalAlign::Center;
    text->verticalAlignment = engine::VerticalAlign::Middle;
    return obj;
  };
  GoalObj = line("GoalObj", "GoalText", 760, 64, GoalText);
  TargetObj = line("TargetObj", "TargetText", 1000, 44, TargetText);
  GoalObj->SetActive(false);
  TargetObj->SetActive(false);

  ReadyText = ReadyLayout->Add<engine::Animator>("ReadyText");
  auto* caption = ReadyLayout->Add<engine::Image>("ReadyCaption");
  caption->size = {900, 360};
  caption->SetLocalPosition({540, 900});
  caption->raycastTarget = false;
  caption->preserveAspect = true;
  caption->sprite = Sprite("ReadyCaption");
  auto* words = caption->Add<engine::Label>("ReadyCaptionText");
  words->size = {760, 200};
  words->fontSize = 88;
  words->bold = true;
  words->color = palette::kGameInk;
  words->alignment = engine::HorizontalAlign::Center;
  words->verticalAlignment = engine::VerticalAlign::Middle;
  BindCaptionClips(*ReadyText, *caption);
}

// Makes the template's nodes in order. placed keeps each node with its centre in GameLayout's
// space, because the template gives centres there while a node is positioned relative to its
// parent. Problems are added to faults and building goes on, so one call can report several.
void MiniGameInstance::Build(const MiniGameTemplate& tmpl, std::vector<FieldFault>& faults) {
  std::map<std::string, std::pair<engine::UiNode*, engine::Vec2>, std::less<>> placed;
  for (const MiniGameTemplate::Node& n : tmpl.nodes) {
    engine::UiNode* parent = GameLayout;
    engine::Vec2 origin{0, 0};
    if (!n.parent.empty()) {
      auto it = placed.find(n.parent);
      if (it == placed.end()) {
        faults.push_back({n.Id, "parent", "node \"" + n.Id + "\": parent \"" + n.parent + "\" is not an earlier node"});
        // The skipped node does not enter placed, so nodes that name it as their parent are
        // reported and skipped as well.
        continue;
      }
      parent = it->second.first;
      origin = it->second.second;
    }
    std::unique_ptr<engine::UiNode> node;
    engine::SpritePtr sprite;
    if (n.sprite) {
      sprite = Sprite(*n.sprite);
      if (!sprite) faults.push_back({n.Id, "sprite", "node \"" + n.Id + "\": no mini-game sprite \"" + *n.sprite + "\""});
    }
    if (n.kind == "Image" || n.kind == "Button") {
      std::unique_ptr<engine::Image> image =
          n.kind == "Button" ? std::make_unique<engine::Button>(n.Id) : std::make_unique<engine::Image>(n.Id);
      image->sprite = sprite;
      image->raycastTarget = n.kind == "Button" || n.touchable;
      node = std::move(image);
    } else if (n.kind == "Label") {
      auto label = std::make_unique<engine::Label>(n.Id);
      label->text = n.text.empty() ? std::string() : Text(n.text);
      label->fontSize = static_cast<int>(n.fontSize);
      label->alignment = engine::HorizontalAlign::Center;
      label->verticalAlignment = engine::VerticalAlign::Middle;
      node = std::move(label);
    } else if (n.kind == "Combo") {
      node = std::make_unique<ComboLayout>(n.Id);
    } else {
      node = std::make_unique<engine::UiNode>(n.Id);
    }
    // Width and height fall back separately, to the sprite's pixel size if there is one and
    // otherwise to 100. A Combo keeps the size it gave itself.
    if (n.kind != "Combo") {
      engine::Vec2 fallback{100, 100};
      if (sprite) fallback = sprite->pixelSize;
      node->size = {n.width.value_or(fallback.x), n.height.value_or(fallback.y)};
    }
    if (n.color) node->color = ColorOf(n.color);
    // A picture that is missing is drawn as nothing, not as a blank rectangle.
    if (n.sprite && !sprite) node->color = engine::Color::Clear();
    const engine::Vec2 centre{n.x, n.y};
    // A parent centred at (540, 960) and a node at (600, 900) give a local position of (60, -60).
    node->SetLocalPosition(centre - origin);
    node->SetActive(n.active);
    // The parent takes ownership and placed keeps a plain pointer. A repeated Id replaces the
    // entry, so later children go to the newer node.
    placed[n.Id] = {parent->AddChild(std::move(node)), centre};
  }
  if (tmpl.settings.is_object()) {
    JsonFields settings(tmpl.settings, "settings", "", faults, "settings.");
    ReadSettings(settings);
    settings.Finish();
  }
  // Comes last, as an override looks up the nodes made above and may use the settings.
  Bind(faults);
}

void MiniGameInstance::ReadSettings(JsonFields&) {}
void MiniGameInstance::Bind(std::vector<FieldFault>&) {}

void MiniGameInstance::initGame(MiniGameExtraData data) { currentData = data; }
std::string MiniGameInstance::GetGameTitle() { return {}; }
std::string MiniGameInstance::GetGameGoal() { return {}; }
std::vector<MiniGameScoreData> MiniGameInstance::GetScoreDatas() { return {}; }
float MiniGameInstance::GetMinigameCompletion() { return 1; }

// Shows the two banners for 3 seconds, then the caption for 3 more. Interrupted cuts both waits
// short, but the lines after them still run, so the panel is cleared all the same.
engine::Task MiniGameInstance::GameReady(float) {
  GameLayout->SetActive(false);
  ToggleReady(true);
  GoalObj->SetActive(true);
  TargetObj->SetActive(true);
  GoalText->text = GetGameTitle();
  TargetText->text = GetGameGoal();
  co_await WaitWhileOn(3);
  GoalObj->SetActive(false);
  TargetObj->SetActive(false);
  if (auto* words = dynamic_cast<engine::Label*>(ReadyLayout->Find("ReadyCaptionText")))
    words->text = Text("minigame_ready_caption");
  ReadyText->SetBool("In", true);
  co_await WaitWhileOn(3);
  ReadyText->SetBool("In", false);
  ToggleReady(false);
}

// Counts down only in frames where SwitchedOn is set, so switching off holds the countdown, while
// Interrupted ends it even then. A wait of 3 at 0.5 seconds a frame takes 6 counted frames. The
// tiny limit keeps a rounding remainder from costing one more frame.
engine::Task MiniGameInstance::WaitWhileOn(float seconds) {
  while (seconds > 1e-6f && !Interrupted) {
    co_await engine::NextFrame{};
    if (SwitchedOn) seconds -= DeltaTime();
  }
}

void MiniGameInstance::GameStart(float) {
  GameLayout->SetActive(true);
  if (StartGame) StartGame();
}

void MiniGameInstance::GameLoop(float) {}

// Uses a plain one-second wait, not WaitWhileOn, so this loop's SwitchedOn and Interrupted checks
// do not apply. PauseGame is called last, after the banner has had its time.
engine::Task MiniGameInstance::GameEnd(float) {
  GoalObj->SetActive(true);
  GoalText->text = "Finish";
  co_await engine::Seconds{1};
  ToggleReady(false);
  GoalObj->SetActive(false);
  if (PauseGame) PauseGame();
}

void MiniGameInstance::ReportDriver(nlohmann::json&) const {}
std::int32_t MiniGameInstance::CurrentCombo() const { return 0; }

// A fade still running from an earlier call would pull the opacity back to 0, so it is stopped
// first. Switching on darkens at once; switching off lets presses through at once while the mask
// takes half a second to fade.
void MiniGameInstance::ToggleReady(bool toggle) {
  engine::TweenManager& tweens = Tweens();
  tweens.KillTweensOf(ReadyMask);
  if (toggle) {
    ReadyMask->opacity = 0.5f;
    ReadyLayoutRaycaster->SetActive(true);
  } else {
    tweens.Fade(*ReadyMask, 0, 0.5f);
    ReadyLayoutRaycaster->SetActive(false);
  }
}

// Clears the press and release flags when the touch was not the game's, and leaves the rest of the
// state, position included, as it was. Without an engine the answer is an empty state.
engine::PointerState MiniGameInstance::Pointer() const {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return {};
  engine::PointerState pointer = engine->Pointer();
  if (!pointer.downThisFrame && !pointer.upThisFrame) return pointer;
  // A press or release belongs to the play area only when nothing above it
  // (the ready panel, the pause panel, the layout's buttons) takes it. What it
  // landed on is read as the screen stood before the tap was answered: the
  // pause panel's button that resumes the game hides the panel at once, and
  // its tap is still the button's, not the fish's behind it.
  const engine::UiNode* hit = engine->Events().TouchedUi();
  bool mine = false;
  // GameLayout itself or a node below it counts; a hit elsewhere, or none, leaves mine false.
  for (const engine::Node* n = hit; n && !mine; n = n->Parent()) mine = n == GameLayout;
  if (!mine || !GameLayout->ActiveInHierarchy()) {
    pointer.downThisFrame = false;
    pointer.upThisFrame = false;
  }
  return pointer;
}

// GameLayout takes presses on its empty parts, so hitting it means that no object was touched, and
// null is returned.
engine::UiNode* MiniGameInstance::Raycast(engine::Vec2 screenPoint) const {
  if (!GameLayout->ActiveInHierarchy()) return nullptr;
  engine::UiNode* hit = engine::EventSystem::RaycastUi(*GameLayout, screenPoint);
  return hit == GameLayout ? nullptr : hit;
}

engine::SpritePtr MiniGameInstance::Sprite(std::string_view name) {
  SpriteAtlasManager* atlas = SpriteAtlasManager::ins();
  return atlas ? atlas->GetMiniGameAtlas(name) : nullptr;
}

std::string MiniGameInstance::Text(const std::string& key) { return LocalizedTexts::Text(key); }

void MiniGameInstance::PlaySound(AudioId clip) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(clip);
}

// This and the two below need a current engine, unlike Pointer, which copes without one.
engine::Random& MiniGameInstance::Rng() { return engine::Engine::Current()->Rng(); }
engine::TweenManager& MiniGameInstance::Tweens() { return engine::Engine::Current()->Tweens(); }
float MiniGameInstance::DeltaTime() { return engine::Engine::Current()->DeltaTime(); }

namespace {
// A static inside a function is made at its first use, so kinds can register during static
// initialisation, whatever order the files are initialised in.
std::map<std::string, MiniGameKinds::Maker, std::less<>>& KindTable() {
  static std::map<std::string, MiniGameKinds::Maker, std::less<>> table;
  return table;
}
}  // namespace

void MiniGameKinds::Register(std::string kind, Maker make) { KindTable()[std::move(kind)] = std::move(make); }

// Null for a kind that is not registered or whose maker is empty. Has checks only for the entry,
// so it can be true where this returns null.
std::unique_ptr<MiniGameInstance> MiniGameKinds::Make(std::string_view kind) {
  auto it = KindTable().find(kind);
  return it == KindTable().end() || !it->second ? nullptr : it->second();
}

bool MiniGameKinds::Has(std::string_view kind) { return KindTable().find(kind) != KindTable().end(); }

}  // namespace tumo
