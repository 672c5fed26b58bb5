#include "characters/body_data.h"

#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"

namespace tumo {

namespace {

constexpr std::array<std::string_view, BodyPartCount> PartNames{
    "LeftEye", "LeftEyebrow", "RightEye", "RightEyebrow", "Mouth", "Nose", "Extra1", "Extra2",
    "Extra3",  "Extra4",      "Skin",     "LeftHand",     "RightHand", "LeftLeg", "RightLeg", "DialogueRange"};

template <std::size_t N>
bool ReadFloats(const nlohmann::json& json, std::string_view field, std::array<float, N>& out) {
  const auto it = json.find(field);
  if (it == json.end()) return true;
  if (!it->is_array() || it->size() != N) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (!(*it)[i].is_number()) return false;
    out[i] = (*it)[i].template get<float>();
  }
  return true;
}

}  // namespace

std::string_view BodyPartName(BodyPart part) {
  const auto index = static_cast<std::size_t>(part);
  return index < BodyPartCount ? PartNames[index] : std::string_view();
}

float BodyData::SingleData::Degrees() const {
  const float z = localRotation[2], w = localRotation[3];
  return 2 * std::atan2(z, w) * 180.f / std::numbers::pi_v<float>;
}

void BodyData::DataToTransform(const SingleData& data, engine::Node& part) {
  part.SetLocalPosition({data.localPosition[0], data.localPosition[1]});
  part.SetLocalRotation(data.Degrees());
  part.SetLocalScale({data.localScale[0], data.localScale[1]});
}

void BodyData::TransformToData(const engine::Node& part, SingleData& data) {
  data.localPosition[0] = part.LocalPosition().x;
  data.localPosition[1] = part.LocalPosition().y;
  const float half = part.LocalRotation() * std::numbers::pi_v<float> / 360.f;
  data.localRotation = {0, 0, std::sin(half), std::cos(half)};
  data.localScale[0] = part.LocalScale().x;
  data.localScale[1] = part.LocalScale().y;
}

void BodyData::DataToRectTransform(const SingleData& data, engine::Image& image) {
  if (!image.sprite) return;
  const engine::Vec2 pivot = SpritePivotToImagePivot(image.sprite);
  // Screen space runs y down: the pivot and the height turn over.
  image.pivot = {pivot.x, 1 - pivot.y};
  const float ppu = image.sprite->pixelsPerUnit;
  image.SetLocalPosition({data.localPosition[0] * ppu, -data.localPosition[1] * ppu});
  image.SetLocalRotation(-data.Degrees());
  image.SetLocalScale({data.localScale[0], data.localScale[1]});
}

engine::Vec2 BodyData::SpritePivotToImagePivot(const engine::SpritePtr& sprite) {
  return sprite ? sprite->pivot : engine::Vec2{0.5f, 0.5f};
}

BodyDatas BodyDatas::FromJson(const nlohmann::json& json, const std::string& source) {
  BodyDatas table;
  const auto datas = json.is_object() ? json.find("datas") : json.end();
  if (datas == json.end() || !datas->is_array()) {
    engine::Log::Warning("Body data: " + source + " has no \"datas\" list of skin layouts");
    return table;
  }
  for (std::size_t i = 0; i < datas->size(); ++i) {
    const nlohmann::json& entry = (*datas)[i];
    BodyData data;
    const std::string where = source + " entry " + std::to_string(i);
    if (!entry.is_object()) {
      engine::Log::Warning("Body data: " + where + " is not an object; its layout keeps the defaults");
      table.datas.push_back(data);
      continue;
    }
    if (auto name = entry.find("name"); name != entry.end() && name->is_string()) data.name = name->get<std::string>();
    for (std::size_t p = 0; p < BodyPartCount; ++p) {
      const auto part = entry.find(PartNames[p]);
      if (part == entry.end()) continue;
      BodyData::SingleData& single = data.parts[p];
      if (!part->is_object() || !ReadFloats(*part, "localPosition", single.localPosition) ||
          !ReadFloats(*part, "localRotation", single.localRotation) ||
          !ReadFloats(*part, "localScale", single.localScale)) {
        engine::Log::Warning("Body data: " + where + " part " + std::string(PartNames[p]) +
                             " has a bad placement; it keeps the defaults");
        single = {};
      }
    }
    table.datas.push_back(std::move(data));
  }
  return table;
}

}  // namespace tumo
