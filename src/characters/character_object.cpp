#include "characters/character_object.h"

#include <algorithm>
#include <numeric>

#include "characters/body_data_manager.h"
#include "characters/character_sprites.h"
#include "characters/sprite_atlas_manager.h"
#include "core/game_services.h"
#include "core/game_system.h"
#include "engine/scene/collider.h"
#include "engine/scene/outline.h"
#include "engine/scene/sprite_renderer.h"
#include "world/event_sprite_button.h"

namespace tumo {

namespace {
// The touch area of a character: its body at scale 1, feet at the pivot.
constexpr engine::Vec2 kTouchSize{2.2f, 3.4f};
// How far the sign floats above the touch area.
constexpr float kSignLift = 0.5f;
}  // namespace

CharacterObject::CharacterObject() : SceneObject("CharacterObject") {
  if (BodyDataManager* manager = BodyDataManager::ins()) bodyData = &manager->bodyDatas;
  trigger = Add<EventSpriteButton>();
  for (std::size_t p = 0; p < BodyPartCount; ++p) {
    auto* part = trigger->Add<engine::SpriteRenderer>(std::string(BodyPartName(static_cast<BodyPart>(p))));
    part->SetSortingLayer("Character");
    parts_[p] = part;
  }
  auto* area = trigger->Add<engine::Collider>();
  area->useSpriteSize = false;
  area->size = kTouchSize;
  area->offset = {0, kTouchSize.y / 2};
  trigger->ClickCollider = area;
  myRenderer = PartRenderer(BodyPart::Skin);
  area->sortedAs = myRenderer;  // the child is hit where it is drawn: over the scene's objects
  // Like any object with an event, the child is outlined (around its body)
  // and, when the event is special, signed above its head.
  myRenderer->Add<engine::Outline>();
  auto* sign = trigger->Add<engine::SpriteRenderer>("Sign");
  if (SpriteAtlasManager* atlas = SpriteAtlasManager::ins()) sign->sprite = atlas->GetCommonUI("SpecialSign");
  sign->SetSortingLayer("Foreground");
  sign->SetLocalPosition({0, kTouchSize.y + kSignLift});
  sign->SetActive(false);
  trigger->Sign = sign;
  waitLogPivot = Add<engine::Node>("WaitLogPivot");
  waitLogPivot->SetLocalPosition({0, kTouchSize.y});
  Init();
}

void CharacterObject::Init() {
  SceneObject::Init();
  trigger->OnNothingToDo = [this] { OpenCharacterStatus(); };
  // The frame rectangle only matters to portraits and the scene editor.
  PartRenderer(BodyPart::DialogueRange)->SetActive(false);
}

void CharacterObject::OpenCharacterStatus() {
  GameServices* game = GameServices::Current();
  if (game && data) Tell(game->Hooks().hud.CharacterListButton, data->Id);
}

// Uses only the id of the record passed in. The game's own record is looked up because the pointer
// is kept; an unknown id gives null, and the other overload then leaves the character as it was.
void CharacterObject::SetData(const CharacterPresistentData& newData) {
  GameSystem* system = GameSystem::ins();
  SetData(system ? system->GetCharacterData(newData.sceneObjectId) : nullptr);
}

// Fetches the pointer afresh, so a replaced or vanished manager is noticed. Once it is null it
// stays null here.
bool CharacterObject::CheckBodyData() {
  if (bodyData) {
    BodyDataManager* manager = BodyDataManager::ins();
    bodyData = manager ? &manager->bodyDatas : nullptr;
  }
  return bodyData != nullptr;
}

void CharacterObject::SetData(CharacterPresistentData* newData) {
  // Checked before anything is changed, so a failed call keeps the previous record and look.
  if (!CheckBodyData() || !newData) return;
  data = newData;
  Id = newData->sceneObjectId;
  SetName(Id);
  const BodyData& layout = LayoutOf(*bodyData, newData->CurrentSkinId);
  for (std::size_t p = 0; p < BodyPartCount; ++p) BodyData::DataToTransform(layout.parts[p], *parts_[p]);
  // Depth: a part farther from the camera (larger z) is drawn first.
  std::array<std::size_t, BodyPartCount> order;
  std::iota(order.begin(), order.end(), 0);
  // The sort is stable, so parts of equal z keep their BodyPart order from one call to the next.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return layout.parts[a].localPosition[2] > layout.parts[b].localPosition[2];
  });
  // order lists part indices from back to front. For z values 0, 0.2 and 0.1 it is 1, 2, 0, so
  // part 1 gets rank 0 and part 0 is drawn last, on top.
  for (std::size_t rank = 0; rank < order.size(); ++rank) parts_[order[rank]]->orderInLayer = static_cast<int>(rank);
  SetSkin(newData->CurrentSkinId);
  SetEmotion(newData->Emotion);
}

void CharacterObject::SetPart(BodyPart part, const std::string& spriteName) {
  SpriteAtlasManager* atlas = SpriteAtlasManager::ins();
  // Without an atlas the part's sprite is cleared rather than left from the previous skin or
  // emotion.
  PartRenderer(part)->sprite = atlas ? atlas->GetCharacterSprite(spriteName) : nullptr;
}

void CharacterObject::SetSkin(CharacterSkinId id) {
  for (BodyPart part : SkinParts) SetPart(part, SkinSpriteName(id, part));
}

void CharacterObject::SetEmotion(CharacterEmotionId id) {
  for (BodyPart part : FaceParts) SetPart(part, FaceSpriteName(id, part));
}

}  // namespace tumo
