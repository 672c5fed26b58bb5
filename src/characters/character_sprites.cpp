/*
 * Builds the sprite names that CharacterObject looks up in the atlas; a changed spelling here must
 * match the sprites' names.
 */
#include "characters/character_sprites.h"

namespace tumo {

std::string SkinSpriteName(CharacterSkinId skin, BodyPart part) {
  const std::string name = EnumNameString(skin);
  switch (part) {
    case BodyPart::Skin: return name;
    case BodyPart::LeftHand: return name + "LHand";
    case BodyPart::RightHand: return name + "RHand";
    case BodyPart::LeftLeg: return name + "LLeg";
    case BodyPart::RightLeg: return name + "RLeg";
    // Extras use the full part name, as in "TumoFatExtra1"; hands and legs are shortened above.
    default: return name + std::string(BodyPartName(part));
  }
}

std::string FaceSpriteName(CharacterEmotionId emotion, BodyPart part) {
  return EnumNameString(emotion) + std::string(BodyPartName(part));
}

}  // namespace tumo
