/*
 * Turns the layout table's JSON into placements and carries those placements to and from scene
 * nodes. FromJson fills one BodyData per list entry, and DataToTransform or DataToRectTransform
 * later applies a part to a world node or a screen image. The part names link the two sides, since
 * a part's enum value is its index in both PartNames and BodyData::parts. World space has y up and
 * screen space y down, so the two conversions differ in sign.
 */
#include "characters/body_data.h"

#include <cmath>
#include <numbers>

#include "engine/scene/node.h"
#include "engine/ui/image.h"

namespace tumo {

namespace {

// Indexed by BodyPart and also used as the JSON keys, so the order must follow the enum and a
// renamed part needs its table entries renamed too.
constexpr std::array<std::string_view, BodyPartCount> PartNames{
    "LeftEye", "LeftEyebrow", "RightEye", "RightEyebrow", "Mouth", "Nose", "Extra1", "Extra2",
    "Extra3",  "Extra4",      "Skin",     "LeftHand",     "RightHand", "LeftLeg", "RightLeg", "DialogueRange"};

}  // namespace

// Count and anything beyond it give an empty view instead of reading past the names.
std::string_view BodyPartName(BodyPart part) {
  const auto index = static_cast<std::size_t>(part);
  return index < BodyPartCount ? PartNames[index] : std::string_view();
}

// For a turn about z alone, z is the sine and w the cosine of half the angle, so atan2 gives the
// half angle. With z = w = 0.7071 that is 45 degrees, doubled to 90. The x and y components are
// ignored.
float BodyData::SingleData::Degrees() const {
  const float z = localRotation[2], w = localRotation[3];
  return 2 * std::atan2(z, w) * 180.f / std::numbers::pi_v<float>;
}

void BodyData::DataToTransform(const SingleData& data, engine::Node& part) {
  part.SetLocalPosition({data.localPosition[0], data.localPosition[1]});
  part.SetLocalRotation(data.Degrees());
  part.SetLocalScale({data.localScale[0], data.localScale[1]});
}

// Leaves the z of position and scale as they were, since a node has none to give; the position's z
// still decides the draw order in CharacterObject.
void BodyData::TransformToData(const engine::Node& part, SingleData& data) {
  data.localPosition[0] = part.LocalPosition().x;
  data.localPosition[1] = part.LocalPosition().y;
  // Degrees to radians and halved in one step: 90 * pi / 360 is pi / 4, which Degrees() turns back
  // into 90.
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
  // At 100 pixels per unit, a part 1.5 units up lands at y = -150. Turning y over also reverses
  // the sense of rotation, hence the negated angle below.
  image.SetLocalPosition({data.localPosition[0] * ppu, -data.localPosition[1] * ppu});
  image.SetLocalRotation(-data.Degrees());
  image.SetLocalScale({data.localScale[0], data.localScale[1]});
}

engine::Vec2 BodyData::SpritePivotToImagePivot(const engine::SpritePtr& sprite) {
  return sprite ? sprite->pivot : engine::Vec2{0.5f, 0.5f};
}

BodyDatas BodyDatas::FromJson(const nlohmann::json& json, const std::string& source) {
  std::vector<FieldFault> faults;
  BodyDatas table = FromJson(json, faults);
  LogFieldFaults(source, faults);
  return table;
}

BodyDatas BodyDatas::FromJson(const nlohmann::json& json, std::vector<FieldFault>& faults) {
  BodyDatas table;
  JsonFields root(json, "the body table", "", faults);
  const nlohmann::json* datas = json.is_object() ? root.List("datas") : nullptr;
  if (!datas) {
    faults.push_back({"", "", "the body table has no \"datas\" list of skin layouts"});
    return table;
  }
  root.Finish();
  for (std::size_t i = 0; i < datas->size(); ++i) {
    const nlohmann::json& entry = (*datas)[i];
    // Added before the entry is checked, because LayoutOf finds a layout by its position: dropping
    // a bad entry would shift the skins after it.
    BodyData& data = table.datas.emplace_back();
    const auto name = entry.is_object() ? entry.find("name") : entry.end();
    const std::string id = name != entry.end() && name->is_string() ? name->get<std::string>() : "";
    const std::string where = "entry " + std::to_string(i) + (id.empty() ? "" : " \"" + id + "\"");
    if (!entry.is_object()) {
      faults.push_back({id, "", where + " is not an object; its layout keeps the defaults"});
      continue;
    }
    JsonFields fields(entry, where, id, faults);
    data.name = fields.String("name").value_or("");
    for (std::size_t p = 0; p < BodyPartCount; ++p) {
      const nlohmann::json* part = fields.Object(PartNames[p]);
      // A part the entry leaves out keeps the default placement: at the root, unturned, at scale
      // 1.
      if (!part) continue;
      BodyData::SingleData& single = data.parts[p];
      JsonFields placement(*part, where, id, faults, std::string(PartNames[p]) + ".");
      placement.Numbers("localPosition", single.localPosition);
      placement.Numbers("localRotation", single.localRotation);
      placement.Numbers("localScale", single.localScale);
      placement.Finish();
    }
    fields.Finish();
  }
  return table;
}

}  // namespace tumo
