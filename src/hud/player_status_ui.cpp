#include "hud/player_status_ui.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "characters/character_status_ui.h"
#include "characters/profile_image.h"
#include "core/game_constant.h"
#include "core/game_hooks.h"
#include "core/game_system.h"
#include "core/game_services.h"
#include "engine/app/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "events/event_manager.h"
#include "minigames/mini_game_menu_ui.h"
#include "store/shop_ui.h"
#include "widgets/object_pool.h"
#include "widgets/palette.h"

namespace tumo {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Vec2 kButtonSize{150, 150};
constexpr float kCaptionWidth = 104;
constexpr Vec2 kIconSize{76, 76};
constexpr Vec2 kCounterSize{226, 80};
constexpr Vec2 kCounterIconSize{76, 76};
constexpr Vec2 kSignSize{60, 60};
constexpr Vec2 kPortraitAt{130, 125};
constexpr float kPortraitSize = 200;
// The phone's picture while the phone is still locked.
constexpr Color kLockedTint{0.3f, 0.3f, 0.3f, 1};
// At a large text size a label is set as large as its place on the bar
// allows, never below its size; "100/100" and five-figure sums stay inside
// the counter's plate, the captions inside their round buttons.
constexpr TextStyle kCounterText{
    .fontSize = 40, .color = palette::kInk, .wrap = false, .minFontSize = 26, .followsTextSize = true};
constexpr TextStyle kCaptionText{
    .fontSize = 22, .color = palette::kInk, .wrap = false, .minFontSize = 15, .followsTextSize = true, .richText = false};
constexpr TextStyle kCueText{.fontSize = 32, .minFontSize = 22, .followsTextSize = true};

// The first button named "CloseButton" under node that is shown, top-most (last drawn) first.
// The top-most shown button of that name under the node.
engine::Button* TopButtonNamed(engine::Node& node, std::string_view name) {
  for (auto it = node.Children().rbegin(); it != node.Children().rend(); ++it) {
    if (!(*it)->ActiveSelf()) continue;
    if (engine::Button* found = TopButtonNamed(**it, name)) return found;
  }
  auto* button = dynamic_cast<engine::Button*>(&node);
  return button && node.Name() == name && node.ActiveInHierarchy() ? button : nullptr;
}

// What Back closes first: a box opened inside the pop-up (the rename box, the
// wardrobe) by its own cancel button, else the pop-up by its close control.
engine::Button* TopCloseButton(engine::Node& node) {
  if (engine::Button* cancel = TopButtonNamed(node, "CancelButton")) return cancel;
  return TopButtonNamed(node, "CloseButton");
}

}  // namespace

PlayerStatusUI::PlayerStatusUI(GameServices& game)
    : CanvasUI("PlayerStatusUI"), ChatGroupLink(GameConstant::Url_ChatGroup), engine_(game.Engine()), hooks_(game.Hooks()) {
  engine::Engine& engine = engine_;
  sortOrder = kSortOrder;

  // The bar's pictures and buttons share one parent, so they can be hidden
  // while a pop-up still shows (the tutorial's naming on its black cover).
  bar_ = Add<engine::UiNode>("Bar");
  bar_->pivot = {0, 0};
  bar_->size = size;
  kit_.Icon(bar_, "HudBar", {{540, 105}, {1080, 210}}, "hud_bar");

  // The portrait is the character list's button.
  TumoListButtonObj = kit_.Button(bar_, "TumoListButtonObj", {kPortraitAt, {kPortraitSize + 20, kPortraitSize + 20}},
                                  "hud_portrait", AudioId::positive_click_weak, [this] { CharacterListButton(-1); });
  TumoListButtonObj->preserveAspect = true;
  ProfileImage = TumoListButtonObj->Add<tumo::ProfileImage>("ProfileImage");
  ProfileImage->size = {kPortraitSize - 24, kPortraitSize - 24};
  NewDiarySign = kit_.Icon(TumoListButtonObj, "NewDiarySign", {{80, -80}, {64, 64}}, "NewSign");

  // Counters: the icon over the left end of the plate, the number beside it.
  Energy = MakeCounter("Energy", 400, "energy");
  Money = MakeCounter("Money", 660, "money");
  Premium_Currency = MakeCounter("Premium_Currency", 920, "gold");

  Column right{{985, 300}, 170};
  SettingButtonObj =
      MakeButton("SettingButtonObj", right.Next(), "Setting", "hud_button_setting", [this] { SettingButton(); });
  ShopButtonObj = MakeButton("ShopButtonObj", right.Next(), "Shop", "hud_button_shop", [this] { ShopButton(""); });
  MiniGameButtonObj =
      MakeButton("MiniGameButtonObj", right.Next(), "MiniGame", "hud_button_minigame", [this] { MiniGameButton(); });
  Column left{{95, 340}, 170};
  HomeButtonObj = MakeButton("HomeButtonObj", left.Next(), "Home", "hud_button_home", [this] { HomeButton(); });
  // On the home button's corner, but the bar's own: the map hides the home
  // button and the sign still shows there.
  NewEventSign =
      kit_.Icon(bar_, "NewEventSign", {HomeButtonObj->LocalPosition() + Vec2{52, -52}, kSignSize}, "SpecialSign");
  PhoneButtonObj = MakeButton("PhoneButtonObj", left.Next(), "Phone", "hud_button_phone", [this] { PhoneButton(); });
  phoneIcon_ = PhoneButtonObj->Find("PhoneButtonObjIcon");
  // The phone rings (a sign on its corner, its picture shaking) while a call waits.
  PhoneRingSign = kit_.Icon(PhoneButtonObj, "PhoneRingSign", {{52, -52}, kSignSize}, "NewSign");
  DiscordButtonObj =
      MakeButton("DiscordButtonObj", left.Next(), "ChatGroup", "hud_button_chat", [this] { DiscordButton(); });

  MakePhaseCue();

  NewDiarySign->SetActive(false);
  NewEventSign->SetActive(false);
  PhoneRingSign->SetActive(false);
  DiscordButtonObj->SetActive(false);

  keyConnection_ = engine.OnKeyDown.Connect([this](int key) {
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) OnBackKey();
  });
  wiring_ = game.Connect(*this);
}

PlayerStatusUI::~PlayerStatusUI() {
  wiring_.Clear();
  // The engine may be going already when its screen tree goes.
  if (&engine_ == engine::Engine::Current()) engine_.OnKeyDown.Disconnect(keyConnection_);
}

PlayerStatusUI* PlayerStatusUI::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetHud() : nullptr;
}

ConditionButton* PlayerStatusUI::MakeButton(const std::string& name, Vec2 at, const char* icon, const char* captionKey,
                                            std::function<void()> onClick) {
  ConditionButton* button =
      kit_.Button(bar_, name, {at, kButtonSize}, "hud_button", AudioId::positive_click_weak, std::move(onClick));
  button->preserveAspect = true;
  kit_.Icon(button, name + "Icon", {{0, -18}, kIconSize}, icon);
  // As wide as the round button is at the caption's height, so no word sticks out of it.
  kit_.Label(button, name + "Caption", {{0, 38}, {kCaptionWidth, 32}}, kCaptionText, captionKey);
  return button;
}

engine::Label* PlayerStatusUI::MakeCounter(const std::string& name, float x, const char* icon) {
  engine::Image* plate = kit_.Icon(bar_, name + "Counter", {{x, 72}, kCounterSize}, "hud_counter");
  plate->preserveAspect = false;
  kit_.Icon(plate, name + "Icon", {{-kCounterSize.x / 2 + 14, 0}, kCounterIconSize}, icon);
  return kit_.Label(plate, name, {{22, 0}, {kCounterSize.x - 70, kCounterSize.y}}, kCounterText);
}

// ------------------------------------------------------------------ counters and portrait

void PlayerStatusUI::UpdateStatus() {
  GameSystem* system = GameSystem::ins();
  if (!system) return;
  Energy->text = std::to_string(system->GetResource(GameConstant::RIdEnergy)) + "/" +
                 std::to_string(system->GetMaxResource(GameConstant::RIdEnergy));
  Money->text = std::to_string(system->GetResource(GameConstant::RIdMoney));
  Premium_Currency->text = std::to_string(system->GetResource(GameConstant::RIdGold));
}

void PlayerStatusUI::SetCharacterIndex(int newIndex) {
  savedIndex = newIndex;
  GameSystem* system = GameSystem::ins();
  if (const CharacterPresistentData* child = system ? system->GetCharacterData(savedIndex) : nullptr)
    ProfileImage->SetData(child->CurrentSkinId, child->Emotion);
}

void PlayerStatusUI::RefreshCharacterState() { SetCharacterIndex(savedIndex); }

// ------------------------------------------------------------------ pop-ups

CanvasUI* PlayerStatusUI::OpenPopUp(ObjectType type) {
  if (IsPopupInst()) return nullptr;
  ObjectPool* pool = ObjectPool::ins();
  auto* popup = pool ? dynamic_cast<CanvasUI*>(pool->GetInstance(type, this)) : nullptr;
  if (!popup) return nullptr;
  PopupInst = popup;
  PopupType = type;
  if (auto* status = dynamic_cast<StatusPopupUI*>(popup)) status->uiParent = this;
  return popup;
}

void PlayerStatusUI::ClosePopUp() {
  CanvasUI* popup = PopupInst.Get();
  PopupInst.Reset();
  PopupType = ObjectType::None;
  CharacterPopup.Reset();
  MiniGamePopup.Reset();
  if (ObjectPool* pool = ObjectPool::ins(); popup && pool) pool->SaveInPool(popup);
}

void PlayerStatusUI::CharacterListButton(int index) {
  CanvasUI* popup = OpenPopUp(ObjectType::CharacterStatusUI);
  if (!popup) return;
  auto* status = dynamic_cast<CharacterStatusUI*>(popup);
  CharacterPopup = status;
  if (status) status->ToIndex(index == -1 ? savedIndex : index);
}

void PlayerStatusUI::MiniGameButton() {
  CanvasUI* popup = OpenPopUp(ObjectType::MiniGameMenu);
  if (popup) MiniGamePopup = dynamic_cast<MiniGameMenuUI*>(popup);
}

void PlayerStatusUI::ShopButton(const std::string& ProductId) {
  CanvasUI* popup = OpenPopUp(ObjectType::ShopMenu);
  if (auto* shop = dynamic_cast<ShopUI*>(popup)) shop->ScrollToProduct(ProductId);
}

void PlayerStatusUI::SettingButton() { OpenPopUp(ObjectType::SettingMenu); }

void PlayerStatusUI::PopNamingUI(TutorialNamingUI::WhosName whosName) {
  CanvasUI* popup = OpenPopUp(ObjectType::TutorialNamingUI);
  if (auto* naming = dynamic_cast<TutorialNamingUI*>(popup)) naming->init(whosName);
}

void PlayerStatusUI::OnBackKey() {
  CanvasUI* popup = PopupInst.Get();
  if (!popup) return;
  engine::Button* close = TopCloseButton(*popup);
  if (!close) {
    // The naming pop-up waits for a name: Back does not skip it.
    if (PopupType == ObjectType::TutorialNamingUI) return;
    ClosePopUp();
    return;
  }
  // The close control as a tap would press it: not under a cover or a chat
  // above it, and not while the arrow holds another button.
  if (!close->interactable) return;
  if (engine::EventSystem::UiHandler(engine_.Events().RaycastUi(close->ScreenRect().Center())) != close) return;
  if (dynamic_cast<ConditionButton*>(close) && !GameSystem::CanButtonActive(close)) return;
  close->onClick.Raise();
}

// ------------------------------------------------------------------ buttons

void PlayerStatusUI::HomeButton() {
  Tell(hooks_.loading.LoadScene, SceneId::MainMenu, LoadingScreenType::Normal, "", false, true);
}

void PlayerStatusUI::CheckButton() {
  const SceneId scene = Ask(hooks_.scenes.GetCurrentSceneId, SceneId::None);
  HomeButtonObj->SetActive(scene != SceneId::MainMenu);
}

std::string PlayerStatusUI::WaitingCall() const {
  const EventManager* events = EventManager::ins();
  if (!PhoneActive || !events) return {};
  const auto call = events->currentEvents.dataBySource.find(std::string(kHomePhone));
  return call == events->currentEvents.dataBySource.end() ? std::string() : call->second;
}

void PlayerStatusUI::PhoneButton() {
  // A call that waits on Home's phone is answered here, wherever the player is.
  if (const std::string call = WaitingCall(); !call.empty()) {
    if (EventManager* events = EventManager::ins()) events->StartEvent(call, std::string(kHomePhone));
    return;
  }
  if (!hooks_.events.SetupLineEffectAsync.Ready()) return;
  hooks_.events.SetupLineEffectAsync(
      PhoneActive ? "dialogueN[general_phone_unlocked]" : "dialogueN[general_phone_locked]", "");
}

void PlayerStatusUI::DiscordButton() { engine_.Links().Open(ChatGroupLink); }

// ------------------------------------------------------------------ change handlers

void PlayerStatusUI::OnResourceChanged() {
  GameSystem* system = GameSystem::ins();
  PhoneActive = system && system->GetResource("phone") > 0;
  PhoneButtonObj->color = PhoneActive ? Color::White() : kLockedTint;
  UpdateStatus();
  OnEventDataChanged();  // an unlocked phone rings for a call that waits
}

void PlayerStatusUI::OnCharacterDataChanged() {
  GameSystem* system = GameSystem::ins();
  NewDiarySign->SetActive(system && system->IsNewDiary());
  SetCharacterIndex(savedIndex);
}

void PlayerStatusUI::OnEventDataChanged() {
  EventManager* events = EventManager::ins();
  const SceneId scene = Ask(hooks_.scenes.GetCurrentSceneId, SceneId::None);
  NewEventSign->SetActive(events && events->IsSpecialAtOtherScene(scene));
  PhoneRingSign->SetActive(!WaitingCall().empty());
}

void PlayerStatusUI::OnGameTimeChanged() {
  GameSystem* system = GameSystem::ins();
  DiscordButtonObj->SetActive(system && system->GetGameDay() > 1);
  const GameTime now = system ? system->GetCurrentGameTime() : GameTime::None;
  // The part of the day going on brings new events, but no cover or greeting
  // shows it: a line under the bar says so for a few seconds. A new part of
  // the day, with its own cover and greeting, takes the line of the last away.
  if (const char* key = PhaseCueKey(shownPhase_, now)) ShowPhaseCue(key);
  else if (now != shownPhase_) HidePhaseCue();
  shownPhase_ = now;
}

const char* PlayerStatusUI::PhaseCueKey(GameTime from, GameTime to) {
  if (from == GameTime::MorningStart && to == GameTime::MorningEnd) return "hud_cue_morning_end";
  if (from == GameTime::AfternoonStart && to == GameTime::AfternoonEnd) return "hud_cue_afternoon_end";
  if (from == GameTime::EveningStart && to == GameTime::EveningEnd) return "hud_cue_evening_end";
  return nullptr;
}

void PlayerStatusUI::MakePhaseCue() {
  // Between the two columns of round buttons, under the bar; taps go through to the scene.
  phaseCue_ = kit_.Icon(bar_, "PhaseCue", {{540, 290}, {620, 120}}, "chat_name_plate");
  phaseCue_->preserveAspect = false;
  phaseCueText_ = kit_.Label(phaseCue_, "PhaseCueText", {{0, 0}, {540, 100}}, kCueText);
  phaseCue_->SetActive(false);
}

void PlayerStatusUI::ShowPhaseCue(const char* key) {
  phaseCueText_->text = LocalizedTexts::Text(key);
  phaseCueLeft_ = kPhaseCueSeconds;
  phaseCue_->opacity = 1;
  phaseCue_->SetActive(true);
}

void PlayerStatusUI::HidePhaseCue() {
  phaseCueLeft_ = 0;
  if (phaseCue_) phaseCue_->SetActive(false);
}

void PlayerStatusUI::StepPhaseCue() {
  if (phaseCueLeft_ <= 0) return;
  phaseCueLeft_ -= engine_.DeltaTime();
  // Fades out over its last second.
  phaseCue_->opacity = std::clamp(phaseCueLeft_, 0.f, 1.f);
  if (phaseCueLeft_ <= 0) phaseCue_->SetActive(false);
}

std::string PlayerStatusUI::PhaseCue() const {
  return phaseCue_ && phaseCue_->ActiveInHierarchy() ? phaseCueText_->text : std::string();
}

// ------------------------------------------------------------------ lifecycle

void PlayerStatusUI::OnOpen() {
  listening_ = {
      GameSystem::OnEventDataChanged.Connect([this] { OnEventDataChanged(); }),
      GameSystem::OnCharacterDataChanged.Connect([this] { OnCharacterDataChanged(); }),
      GameSystem::OnResourceChanged.Connect([this] { OnResourceChanged(); }),
      GameSystem::OnGameTimeChanged.Connect([this] { OnGameTimeChanged(); }),
  };
  OnEventDataChanged();
  OnCharacterDataChanged();
  OnResourceChanged();
  OnGameTimeChanged();
  kit_.Texts().Write();
}

void PlayerStatusUI::OnClose() {
  if (listening_.size() != 4) return;
  GameSystem::OnEventDataChanged.Disconnect(listening_[0]);
  GameSystem::OnCharacterDataChanged.Disconnect(listening_[1]);
  GameSystem::OnResourceChanged.Disconnect(listening_[2]);
  GameSystem::OnGameTimeChanged.Disconnect(listening_[3]);
  listening_.clear();
}

void PlayerStatusUI::Start() { SetCharacterIndex(0); }

void PlayerStatusUI::Update() {
  // A new language shows at once: the captions follow the next frame's check.
  kit_.Texts().Refresh();
  StepPhaseCue();
  ShakeRingingPhone();
}

void PlayerStatusUI::ShakeRingingPhone() {
  engine::Node* icon = phoneIcon_;
  if (!icon) return;
  if (!PhoneRingSign->ActiveSelf()) {
    if (ringTime_ != 0) icon->SetLocalRotation(0);
    ringTime_ = 0;
    return;
  }
  // Two quick shakes a second, then a rest: a phone that rings.
  ringTime_ += engine_.DeltaTime();
  const float t = std::fmod(ringTime_, 1.f);
  constexpr float kTwoPi = 6.2831853f;
  icon->SetLocalRotation(t < 0.5f ? 12.f * std::sin(t * 4 * kTwoPi) : 0.f);
}

std::map<std::string, std::string> PlayerStatusUI::Captions() const {
  std::map<std::string, std::string> captions;
  for (const auto& [label, key] : kit_.Texts().Keys()) captions[label->Parent()->Name()] = label->text;
  return captions;
}

}  // namespace tumo
