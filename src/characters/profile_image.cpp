/*
 * Builds a portrait from one image per body part and scales it so that a chosen rectangle of the
 * body fills the node. The nodes nest: dialogueRoot carries the scale, rootBody an offset, and the
 * part images their own layout. SetData picks the sprites by name through the atlas manager,
 * places the parts from the skin's body data and orders them by depth. SetSkin and SetEmotion
 * alone swap sprites without moving parts, so a skin with another layout needs SetData.
 */
#include "characters/profile_image.h"

#include <algorithm>
#include <numeric>

#include "characters/body_data_manager.h"
#include "characters/character_sprites.h"
#include "characters/sprite_atlas_manager.h"
#include "engine/core/log.h"

namespace tumo {

namespace {
// The order parts are placed in.
constexpr BodyPart PlacementOrder[] = {
    BodyPart::Skin,     BodyPart::LeftHand, BodyPart::RightHand, BodyPart::LeftEye,  BodyPart::LeftEyebrow,
    BodyPart::RightEye, BodyPart::RightEyebrow, BodyPart::Mouth, BodyPart::Nose,     BodyPart::LeftLeg,
    BodyPart::RightLeg, BodyPart::Extra1,   BodyPart::Extra2,    BodyPart::Extra3,   BodyPart::Extra4,
    BodyPart::DialogueRange};
}  // namespace

ProfileImage::ProfileImage(std::string name) : engine::UiNode(std::move(name)) {
  size = {300, 300};
  if (BodyDataManager* manager = BodyDataManager::ins()) bodyData = &manager->bodyDatas;
  dialogueRoot = Add<engine::UiNode>("DialogueRoot");
  dialogueRoot->size = {0, 0};
  rootBody = dialogueRoot->Add<engine::UiNode>("RootBody");
  rootBody->size = {0, 0};
  for (std::size_t p = 0; p < BodyPartCount; ++p) {
    auto* image = rootBody->Add<engine::Image>(std::string(BodyPartName(static_cast<BodyPart>(p))));
    image->raycastTarget = false;
    parts_[p] = image;
  }
  // The frame is an invisible rectangle of one world unit.
  engine::Image& frame = Part(BodyPart::DialogueRange);
  frame.size = {FrameSize, FrameSize};
  frame.color = engine::Color::Clear();
  CentreFrame();
}

// Local positions count from the pivot: a 340 by 340 portrait with pivot (0, 0) gives (170, 170),
// one with pivot (0.5, 0.5) gives (0, 0).
void ProfileImage::CentreFrame() { dialogueRoot->SetLocalPosition((engine::Vec2{0.5f, 0.5f} - pivot) * size); }

bool ProfileImage::CheckBodyData() {
  // Fetches the pointer anew so that it does not outlive the manager; a null bodyData stays null
  // until a caller sets it.
  if (bodyData) {
    BodyDataManager* manager = BodyDataManager::ins();
    bodyData = manager ? &manager->bodyDatas : nullptr;
  }
  return bodyData != nullptr;
}

void ProfileImage::SetSprite(engine::Image& img, const engine::SpritePtr& spr) {
  img.SetActive(spr != nullptr);
  if (!spr) return;
  img.sprite = spr;
  img.size = spr->pixelSize;
}

void ProfileImage::SetCharacterPart(BodyPart part, const std::string& spriteName) {
  SpriteAtlasManager* atlas = SpriteAtlasManager::ins();
  SetSprite(Part(part), atlas ? atlas->GetCharacterSprite(spriteName) : nullptr);
}

void ProfileImage::SetSkin(CharacterSkinId id) {
  for (BodyPart part : SkinParts) SetCharacterPart(part, SkinSpriteName(id, part));
}

void ProfileImage::SetEmotion(CharacterEmotionId id) {
  for (BodyPart part : FaceParts) SetCharacterPart(part, FaceSpriteName(id, part));
}

void ProfileImage::SetData(CharacterSkinId skinId, CharacterEmotionId emotionId) {
  if (!CheckBodyData()) {
    engine::Log::Warning("(ProfileImage): Body data does not existed.");
    return;
  }
  const BodyData& layout = LayoutOf(*bodyData, skinId);
  SetSkin(skinId);
  SetEmotion(emotionId);
  engine::Image& frame = Part(BodyPart::DialogueRange);
  const engine::Vec2 ratio{size.x / frame.size.x, size.y / frame.size.y};
  for (BodyPart part : PlacementOrder) BodyData::DataToRectTransform(layout.Part(part), Part(part));
  // The frame has no sprite: it is placed about its centre, one unit to a hundred pixels.
  const BodyData::SingleData& range = layout.Part(BodyPart::DialogueRange);
  frame.pivot = {0.5f, 0.5f};
  // Replaces what the loop above set for the frame, with y turned over: a range at (0.2, 1.5) goes
  // to (20, -150).
  frame.SetLocalPosition({range.localPosition[0] * FrameSize, -range.localPosition[1] * FrameSize});
  frame.SetLocalScale({range.localScale[0], range.localScale[1]});
  // Depth: a part farther from the camera (larger z) is drawn first.
  std::array<std::size_t, BodyPartCount> order;
  std::iota(order.begin(), order.end(), 0);
  // Parts with equal z keep their BodyPart order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return layout.parts[a].localPosition[2] > layout.parts[b].localPosition[2];
  });
  for (std::size_t rank = 0; rank < order.size(); ++rank) parts_[order[rank]]->SetSiblingIndex(static_cast<int>(rank));
  // The owner may have changed the size or pivot since the constructor ran.
  CentreFrame();
  // A size of 340 gives a ratio of 3.4; a range scale of 2 makes the frame 200 wide, and 3.4 / 2 =
  // 1.7 brings it to 340. The range scale must not be zero.
  dialogueRoot->SetLocalScale({ratio.x / range.localScale[0], ratio.y / range.localScale[1]});
  // Puts the frame's centre on dialogueRoot's origin, the point that scaling leaves in place.
  rootBody->SetLocalPosition(engine::Vec2{0, 0} - frame.LocalPosition());
}

void ProfileImage::SetData(const engine::SpritePtr& skin) {
  SetSkin(CharacterSkinId::None);
  SetEmotion(CharacterEmotionId::None);
  SetSprite(Part(BodyPart::Skin), skin);
  if (!skin || skin->pixelSize.x <= 0 || skin->pixelSize.y <= 0) return;
  CentreFrame();
  // A picture 510 wide in a portrait 340 wide gets scale 340 / (510 / 1.5) = 1. Each axis scales
  // on its own, so the picture takes the portrait's proportions.
  dialogueRoot->SetLocalScale({size.x / (skin->pixelSize.x / 1.5f), size.y / (skin->pixelSize.y / 1.5f)});
}

// The DialogueRange frame is skipped because it has to stay clear.
void ProfileImage::Toggle(bool b) {
  for (std::size_t p = 0; p < BodyPartCount; ++p)
    if (static_cast<BodyPart>(p) != BodyPart::DialogueRange)
      parts_[p]->color = b ? engine::Color::White() : engine::Color::Black();
}

}  // namespace tumo
