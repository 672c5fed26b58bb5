/*
 * Shows one skin as a tile and passes a tap to the callback it was given. The constructor builds
 * the parts once; InitBlock then sets the skin, look, sound and callback, so a pooled tile can
 * serve one skin after another. Taps are connected only while the tile is enabled.
 */
#include "characters/skin_block_ui.h"

#include "characters/body_data_manager.h"
#include "characters/profile_image.h"
#include "characters/status_widgets.h"
#include "widgets/palette.h"

namespace tumo {

using namespace status_widgets;

SkinBlockUI::SkinBlockUI() : CanvasUI("SkinBlock") {
  size = BlockSize;
  // With the pivot in the corner, the list can place a block by its top left corner.
  pivot = {0, 0};
  button = Place<ConditionButton>(this, {0, 0, BlockSize.x, BlockSize.y}, "SkinBlockButton");
  button->sprite = CommonUI("skin_block");
  if (!button->sprite) button->color = palette::kCardCream;
  profile = Place<ProfileImage>(button, {30, 24, 220, 220}, "profile");
  BodyDataManager* bodies = BodyDataManager::ins();
  profile->bodyData = bodies ? &bodies->bodyDatas : nullptr;
  Name = Text(button, "Name", {10, 256, BlockSize.x - 20, 64}, 34, engine::HorizontalAlign::Center);
  Name->richText = false;
  Name->wrap = false;
  sound_ = button->Add<ButtonSound>(AudioId::positive_click_weak);
  wornMark_ = Picture(button, "WornMark", {BlockSize.x - 76, 4, 72, 72}, "Check");
  wornMark_->SetActive(false);
}

// Each enable connects once and OnDisable undoes it, so a reused block does not gather connections
// and call OnChoose several times per tap.
void SkinBlockUI::OnEnable() {
  CanvasUI::OnEnable();
  click_ = button->onClick.Connect([this] { OnChoose(); });
}

void SkinBlockUI::OnDisable() {
  if (click_) button->onClick.Disconnect(click_);
  click_ = 0;
  CanvasUI::OnDisable();
}

// The worn mark is left as it was, so the caller must follow with SetWorn, or a reused block keeps
// its old mark.
void SkinBlockUI::InitBlock(CharacterSkinId skinId, CharacterEmotionId emotionId, bool Available,
                            std::function<void(CharacterSkinId)> action) {
  mySkinId = skinId;
  myEmotionid = emotionId;
  available_ = Available;
  Choose = std::move(action);
  const std::string skinName = EnumNameString(skinId);
  SetName("SkinBlock_" + skinName);
  Name->text = skinName;
  profile->SetData(skinId, emotionId);
  profile->Toggle(Available);
  Name->opacity = Available ? 1.f : 0.5f;
  // A locked skin answers a tap with the refusing click, and nothing else.
  sound_->aid = Available ? AudioId::positive_click_weak : AudioId::negative_click;
}

void SkinBlockUI::SetWorn(bool worn) { wornMark_->SetActive(worn); }

bool SkinBlockUI::Worn() const { return wornMark_->ActiveSelf(); }

void SkinBlockUI::OnChoose() {
  // Locked skins carry an empty function, and calling one would throw.
  if (Choose) Choose(mySkinId);
}

}  // namespace tumo
