#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/json_fields.h"
#include "engine/assets/sprite.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace tumo {

// The sixteen parts of a character, in the order the layout table lists them.
enum class BodyPart : std::size_t {
  LeftEye, LeftEyebrow, RightEye, RightEyebrow, Mouth, Nose,
  Extra1, Extra2, Extra3, Extra4,
  Skin, LeftHand, RightHand, LeftLeg, RightLeg,
  DialogueRange,
  Count,
};
inline constexpr std::size_t BodyPartCount = static_cast<std::size_t>(BodyPart::Count);
std::string_view BodyPartName(BodyPart part);

// The layout of one skin: where each part sits relative to the character's
// root, in world units (y up). The DialogueRange part marks the rectangle a
// portrait shows.
struct BodyData {
  // Placement of one part.
  struct SingleData {
    std::array<float, 3> localPosition{0, 0, 0};
    std::array<float, 4> localRotation{0, 0, 0, 1};  // quaternion x, y, z, w
    std::array<float, 3> localScale{1, 1, 1};
    // The turn about the screen's axis, degrees counter-clockwise.
    float Degrees() const;
  };

  std::string name;
  std::array<SingleData, BodyPartCount> parts{};

  const SingleData& Part(BodyPart part) const { return parts[static_cast<std::size_t>(part)]; }

  // Copies a placement to a world part (position, turn, scale).
  static void DataToTransform(const SingleData& data, engine::Node& part);
  // Copies a world part's placement back (for authoring the table).
  static void TransformToData(const engine::Node& part, SingleData& data);
  // Places a screen part: pivot from its sprite, position in interface pixels
  // (units times the sprite's pixels per unit, y turned down); nothing without a sprite.
  static void DataToRectTransform(const SingleData& data, engine::Image& image);
  // The sprite's pivot as a fraction of its rectangle (y up); the centre without a sprite.
  static engine::Vec2 SpritePivotToImagePivot(const engine::SpritePtr& sprite);
};

// The body layout table: one BodyData per CharacterSkinId value, by number.
struct BodyDatas {
  std::vector<BodyData> datas;

  // Reads the table's JSON: {"datas": [{"name", part name: {"localPosition",
  // "localRotation", "localScale"}, ...}, ...]}, field by field. A missing,
  // wrong-typed or unknown field is no part of the table: it keeps its default
  // and, unless missing, is a fault naming the entry and the field.
  static BodyDatas FromJson(const nlohmann::json& json, std::vector<FieldFault>& faults);
  // The same with the faults logged as warnings after `source`.
  static BodyDatas FromJson(const nlohmann::json& json, const std::string& source);
};

}  // namespace tumo
