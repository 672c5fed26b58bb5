#pragma once

#include <string>

#include "characters/body_data.h"
#include "core/game_types.h"

namespace tumo {

// The skin parts and the face parts of a character.
inline constexpr BodyPart SkinParts[] = {BodyPart::Skin,    BodyPart::LeftHand, BodyPart::RightHand,
                                         BodyPart::LeftLeg, BodyPart::RightLeg, BodyPart::Extra1,
                                         BodyPart::Extra2,  BodyPart::Extra3,   BodyPart::Extra4};
inline constexpr BodyPart FaceParts[] = {BodyPart::LeftEye, BodyPart::LeftEyebrow, BodyPart::RightEye,
                                         BodyPart::RightEyebrow, BodyPart::Mouth, BodyPart::Nose};

// The name of a part's sprite in the character set: "TumoFatLHand", "SadLeftEye".
std::string SkinSpriteName(CharacterSkinId skin, BodyPart part);
std::string FaceSpriteName(CharacterEmotionId emotion, BodyPart part);

}  // namespace tumo
