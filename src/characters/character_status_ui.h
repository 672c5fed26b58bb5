#pragma once

#include <string>
#include <vector>

#include "core/game_types.h"
#include "core/player_records.h"
#include "engine/core/signal.h"
#include "widgets/status_popup_ui.h"

namespace engine {
class Image;
}

namespace tumo {

class ChangeSkinLayer;
class ConditionButton;
class NamingLayer;
class ObjectPool;
class StatusLayer;

// The character status screen of the HUD: one child's portrait, numbers and
// diary, with its naming and skin layers. The browse buttons step through
// the player's characters; a nameless character is asked its name at once.
class CharacterStatusUI : public StatusPopupUI {
 public:
  // Where the panel's top left corner sits on the screen, and its size.
  static constexpr engine::Vec2 PanelPosition{50, 150};
  static constexpr engine::Vec2 PanelSize{980, 1660};

  CharacterStatusUI();

  // Index of the shown character in the player's character list.
  int CharacterIndex = 0;

  ConditionButton* LeftButton = nullptr;
  ConditionButton* RightButton = nullptr;
  engine::Image* NewSkinSign = nullptr;
  ConditionButton* CloseButton = nullptr;
  // The skin button (HatButton) and the name button beside the name.
  ConditionButton* HatButtonObj = nullptr;
  ConditionButton* NameButton = nullptr;
  StatusLayer* statusUI = nullptr;
  NamingLayer* namingLayer = nullptr;
  ChangeSkinLayer* skinLayer = nullptr;
  // The shown character, in the player record; null until one is shown.
  CharacterPresistentData* characterData = nullptr;

  // Shows the character at index (called by the HUD when it opens the screen).
  virtual void ToIndex(int index);
  void Previous();
  void Next();
  void CheckButton();
  void SetupStatusLayer();
  void ApplyData();
  void HatButton();
  void SkiningPopUp();
  void ApplySkin(CharacterSkinId SkinId);
  void NamingPopUp();
  void ApplyName(const std::string& Name);
  // The player's characters, in list order.
  std::vector<CharacterPresistentData*> GetDatas() const;
  void OnSkinDataChanged();

  void OnOpen() override;
  void OnClose() override;

  // The status screen shown now, or null.
  static CharacterStatusUI* Shown();

 private:
  engine::SignalConnection characterChanged_ = 0;
};

// Sets the pool's templates of the status screen, the skin blocks and the naming pop-up.
void SetStatusScreenTemplates(ObjectPool& pool);

}  // namespace tumo
