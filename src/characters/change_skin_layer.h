#pragma once

#include <map>
#include <vector>

#include "core/game_types.h"
#include "core/player_records.h"
#include "widgets/canvas_ui.h"

namespace engine {
class Label;
}

namespace tumo {

class CharacterStatusUI;
class ConditionButton;
class SkinBlockUI;

// The skin list of the character status screen: one block per skin, the
// locked ones as black silhouettes; a tap on an available block dresses the
// character, Cancel puts back the skin worn when the list opened. Showing it
// clears the player's new-skin flag.
class ChangeSkinLayer : public CanvasUI {
 public:
  static constexpr int Columns = 3;

  explicit ChangeSkinLayer(engine::Vec2 panelSize);

  CharacterStatusUI* uiParent = nullptr;
  engine::UiNode* ContentPanel = nullptr;
  std::vector<SkinBlockUI*> blockObjs;
  std::map<CharacterSkinId, bool> avaliableSkinList;
  CharacterSkinId choice = CharacterSkinId::None;
  CharacterSkinId CurrentSkin = CharacterSkinId::None;
  ConditionButton* CancelButton = nullptr;

  // Builds the blocks for the character's skins.
  void InitPanel(const CharacterPresistentData& data);
  void Choose(CharacterSkinId skinId);
  void Cancel();

  void OnOpen() override;

 private:
  engine::Label* title_ = nullptr;
  engine::Label* cancelText_ = nullptr;
};

}  // namespace tumo
