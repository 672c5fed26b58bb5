#pragma once

#include <functional>
#include <map>
#include <string_view>
#include <string>
#include <vector>

#include "characters/tutorial_naming_ui.h"
#include "core/game_types.h"
#include "core/hook_registration.h"
#include "engine/core/signal.h"
#include "engine/scene/node.h"
#include "widgets/canvas_ui.h"
#include "widgets/status_popup_ui.h"
#include "widgets/widget_kit.h"

namespace engine {
class Engine;
class Image;
class Label;
}  // namespace engine

namespace tumo {

class GameServices;

struct GameHooks;
class CharacterStatusUI;
class ConditionButton;
class MiniGameMenuUI;
class ProfileImage;

// The heads-up display over every scene: the energy, money and gold
// counters, the selected child's portrait, the new-diary and new-event
// markers, and the buttons to the character status, the mini-game menu, the
// store, the settings, the town map, the phone and the players' chat group.
// It owns the one pop-up that may be open at a time: every "open" does
// nothing while one is open. It sits below the chat pop-ups, the loading
// cover and the arrow, so those show over it.
class PlayerStatusUI : public CanvasUI, public PopUpHost {
 public:
  // Below the chat pop-ups (100) and the scene mask (1000).
  static constexpr int kSortOrder = 50;

  explicit PlayerStatusUI(GameServices& game);
  ~PlayerStatusUI() override;

  // The running game's HUD, or null.
  static PlayerStatusUI* ins();

  engine::Label* Energy = nullptr;
  engine::Label* Money = nullptr;
  engine::Label* Premium_Currency = nullptr;
  ConditionButton* HomeButtonObj = nullptr;
  ConditionButton* TumoListButtonObj = nullptr;
  ConditionButton* PhoneButtonObj = nullptr;
  ConditionButton* DiscordButtonObj = nullptr;
  ConditionButton* MiniGameButtonObj = nullptr;
  ConditionButton* ShopButtonObj = nullptr;
  ConditionButton* SettingButtonObj = nullptr;
  engine::Image* NewDiarySign = nullptr;
  engine::Image* NewEventSign = nullptr;
  engine::Image* PhoneRingSign = nullptr;
  // Calls come to the phone object of Home; the HUD's phone rings for them.
  static constexpr std::string_view kHomePhone = "phone";
  tumo::ProfileImage* ProfileImage = nullptr;
  bool PhoneActive = false;
  int savedIndex = 0;
  // The open pop-up (any layer the pool holds for its type), its pool type,
  // and the same pop-up as the screens that are asked more of.
  engine::NodeRef<CanvasUI> PopupInst;
  ObjectType PopupType = ObjectType::None;
  engine::NodeRef<CharacterStatusUI> CharacterPopup;
  engine::NodeRef<MiniGameMenuUI> MiniGamePopup;

  // A setting: the players' chat group, opened by DiscordButton.
  std::string ChatGroupLink;

  // Counters: energy as "amount/maximum", money, gold.
  void UpdateStatus();
  bool IsPopupInst() const { return PopupInst.Get() != nullptr; }
  void ClosePopUp() override;
  // The character status of child index; -1: the child selected last.
  void CharacterListButton(int index = -1);
  void MiniGameButton();
  // The store, scrolled to the product ("" leaves it at the top).
  void ShopButton(const std::string& ProductId = "");
  void SettingButton();
  void PopNamingUI(TutorialNamingUI::WhosName whosName);
  // To the town map behind the normal loading screen.
  void HomeButton();
  // The home button shows everywhere but on the town map.
  void CheckButton();
  // The phone's message: unlocked or locked.
  void PhoneButton();
  void DiscordButton();
  void SetCharacterIndex(int newIndex) override;
  void RefreshCharacterState();

  // Change handlers, listened to while shown.
  void OnResourceChanged();
  void OnCharacterDataChanged();
  void OnEventDataChanged();
  void OnGameTimeChanged();

  // Escape and Back: the open pop-up's own close control (the top one), as a
  // tap on it would press it, so nothing while a cover, a chat or the arrow's
  // lock keeps a tap off it; a pop-up without one closes directly, except the
  // naming pop-up, which waits for its name. Nothing without a pop-up.
  void OnBackKey();

  // Shows or hides the bar (counters, portrait, buttons); an open pop-up stays as it is.
  void SetBarShown(bool shown) { bar_->SetActive(shown); }
  bool BarShown() const { return bar_->ActiveSelf(); }

  // The captions under the buttons as drawn, by button name.
  std::map<std::string, std::string> Captions() const;

  void OnOpen() override;
  void OnClose() override;
  void Update() override;
  // The line that a part of the day going on shows under the bar, or "" while none shows.
  std::string PhaseCue() const;
  // How long the line shows.
  static constexpr float kPhaseCueSeconds = 4;

 protected:
  void Start() override;

 private:
  engine::UiNode* bar_ = nullptr;
  // Takes the pop-up of type from the pool under the HUD, unless one is open.
  CanvasUI* OpenPopUp(ObjectType type);
  // A round button of the bar: its icon, its caption under it and what a tap on it does.
  ConditionButton* MakeButton(const std::string& name, engine::Vec2 at, const char* icon, const char* captionKey,
                              std::function<void()> onClick);
  // A counter's plate at x on the bar, its icon and its number's label (answered).
  engine::Label* MakeCounter(const std::string& name, float x, const char* icon);
  // The key of the line for a move between two phases, or null where none shows.
  static const char* PhaseCueKey(GameTime from, GameTime to);
  void MakePhaseCue();
  void ShowPhaseCue(const char* key);
  void HidePhaseCue();
  void StepPhaseCue();
  void ShakeRingingPhone();
  // The event of the call that waits on Home's phone, or "" (also while the phone is locked).
  std::string WaitingCall() const;

  engine::Engine& engine_;
  GameHooks& hooks_;
  // Builds the bar and keeps the captions' keys.
  WidgetKit kit_;
  engine::SignalConnection keyConnection_ = 0;
  std::vector<engine::SignalConnection> listening_;
  engine::Image* phaseCue_ = nullptr;
  engine::Label* phaseCueText_ = nullptr;
  float phaseCueLeft_ = 0;
  float ringTime_ = 0;
  engine::Node* phoneIcon_ = nullptr;  // the phone button's picture, which shakes while it rings
  // The phase the HUD last saw, so that only a move it sees shows the line.
  GameTime shownPhase_ = GameTime::None;
  // The hooks the game connected for it.
  HookRegistration wiring_;
};

}  // namespace tumo
