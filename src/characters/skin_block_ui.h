#pragma once

#include <functional>

#include "core/game_types.h"
#include "engine/core/signal.h"
#include "widgets/canvas_ui.h"

namespace engine {
class Label;
}

namespace tumo {

class ButtonSound;
class ConditionButton;
class ProfileImage;

// One skin of the skin list: the character in that skin and the skin's
// name. An available skin chooses itself when tapped; an unavailable one is
// a black silhouette and does nothing. The node is named "SkinBlock_" and
// the skin's value name, so scripts tap it by name.
class SkinBlockUI : public CanvasUI {
 public:
  static constexpr engine::Vec2 BlockSize{280, 340};

  SkinBlockUI();

  ProfileImage* profile = nullptr;
  engine::Label* Name = nullptr;
  ConditionButton* button = nullptr;
  CharacterSkinId mySkinId = CharacterSkinId::None;
  CharacterEmotionId myEmotionid = CharacterEmotionId::None;
  // Called with the block's skin when it is tapped; none for a locked skin.
  std::function<void(CharacterSkinId)> Choose;

  void InitBlock(CharacterSkinId skinId, CharacterEmotionId emotionId, bool Available,
                 std::function<void(CharacterSkinId)> action);
  void OnChoose();
  bool Available() const { return available_; }
  // Marks the skin the character wears now.
  void SetWorn(bool worn);
  bool Worn() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::SignalConnection click_ = 0;
  ButtonSound* sound_ = nullptr;
  engine::UiNode* wornMark_ = nullptr;
  bool available_ = false;
};

}  // namespace tumo
