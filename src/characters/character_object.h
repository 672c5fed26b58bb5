#pragma once

#include <array>
#include <string>

#include "characters/body_data.h"
#include "core/game_types.h"
#include "core/player_records.h"
#include "world/scene_object.h"

namespace engine {
class SpriteRenderer;
}

namespace tumo {

// A character standing in a scene: sixteen sprite parts placed by the body
// layout of its skin, wearing the sprites of its skin and its emotion. As a
// scene object its id is the record's "Character_" id; tapped without an
// event it opens the character's status screen.
class CharacterObject : public SceneObject {
 public:
  CharacterObject();

  void Init() override;
  // The layout table in use; set when made.
  const BodyDatas* bodyData = nullptr;

  // Shows the character of the record: its layout, skin and emotion.
  void SetData(CharacterPresistentData* newData) override;
  // Redraws from the game's own record of that character (the event engine's call).
  void SetData(const CharacterPresistentData& newData) override;
  void OpenCharacterStatus();
  // Puts on the skin's sprites; the parts stay where they are.
  void SetSkin(CharacterSkinId id);
  // Puts on the emotion's face sprites; the parts stay where they are.
  void SetEmotion(CharacterEmotionId id);
  // Takes the table of the BodyDataManager when this object has one; whether it has one now.
  bool CheckBodyData();
  CharacterPresistentData* GetData() const { return data; }
  engine::SpriteRenderer* PartRenderer(BodyPart part) const { return parts_[static_cast<std::size_t>(part)]; }

 private:
  void SetPart(BodyPart part, const std::string& spriteName);

  CharacterPresistentData* data = nullptr;
  std::array<engine::SpriteRenderer*, BodyPartCount> parts_{};
};

}  // namespace tumo
