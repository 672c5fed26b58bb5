#pragma once

#include <array>

#include "characters/body_data.h"
#include "core/game_types.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"

namespace tumo {

// A character's portrait in a panel (chat pop-up, status screens, skin list,
// HUD): the sixteen parts of the body laid out as in the scene, scaled so
// that the skin's DialogueRange rectangle fills the portrait's own rectangle
// (size), and cut to it. It can also show a single picture, for a speaker
// that is no character.
class ProfileImage : public engine::UiNode {
 public:
  // The DialogueRange frame's size in interface pixels: one world unit.
  static constexpr float FrameSize = 100;

  explicit ProfileImage(std::string name = "ProfileImage");

  const BodyDatas* bodyData = nullptr;
  // The scaled frame that holds the body, at the portrait's centre.
  engine::UiNode* dialogueRoot = nullptr;
  // The body's root inside the frame.
  engine::UiNode* rootBody = nullptr;

  // Shows a character with that skin and emotion.
  void SetData(CharacterSkinId skinId, CharacterEmotionId emotionId);
  // Shows a single picture at one and a half times the portrait's size.
  void SetData(const engine::SpritePtr& skin);
  void SetSkin(CharacterSkinId id);
  void SetEmotion(CharacterEmotionId id);
  // Shows the sprite in the image at its own pixel size; hides the image without one.
  static void SetSprite(engine::Image& img, const engine::SpritePtr& spr);
  bool CheckBodyData();
  // White parts when true; a black silhouette when false (locked skins).
  void Toggle(bool b);

  engine::Image& Part(BodyPart part) const { return *parts_[static_cast<std::size_t>(part)]; }
  bool ClipsChildren() const override { return true; }

 private:
  void SetCharacterPart(BodyPart part, const std::string& spriteName);
  void CentreFrame();

  std::array<engine::Image*, BodyPartCount> parts_{};
};

}  // namespace tumo
