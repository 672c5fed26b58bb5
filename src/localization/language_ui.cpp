/*
 * Shows the language list and fills it with pooled rows. The constructor builds the frame, while
 * Start makes the rows, since it needs the localization manager and the object pool. Rows stay in
 * uiInsts, and a tapped row calls Refresh here to write the title and the rows in the new
 * language.
 */
#include "localization/language_ui.h"

#include "core/enum_names.h"
#include "core/game_hooks.h"
#include "core/game_services.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "localization/language_button.h"
#include "localization/localization_manager.h"
#include "widgets/condition_button.h"
#include "widgets/localized_texts.h"
#include "widgets/object_pool.h"
#include "widgets/palette.h"

namespace tumo {

namespace {
constexpr float RowGap = 24;
constexpr engine::Vec2 kPanelSize{960, 1300};

engine::SpritePtr CommonSprite(const char* name) {
  GameServices* game = GameServices::Current();
  return game && game->Hooks().sprites.GetCommonUI ? game->Hooks().sprites.GetCommonUI(name) : nullptr;
}
}  // namespace

LanguageUI::LanguageUI() : CanvasUI("LanguageUI") {
  LockSceneControl = true;
  auto* shade = Add<engine::Image>("Shade");
  shade->Stretch();
  shade->color = engine::Color::Hex(0x000000, 0.55f);
  // The frame, title band and close button of the other pop-ups.
  auto* panel = Add<engine::Image>("Panel");
  panel->size = kPanelSize;
  panel->SetLocalPosition({540, 960});
  panel->sprite = CommonSprite("popup_frame");
  if (!panel->sprite) panel->color = palette::kPanelSand;
  title_ = panel->Add<engine::Label>("Title");
  title_->size = {560, 80};
  title_->SetLocalPosition({0, -kPanelSize.y / 2 + 80});
  title_->fontSize = 56;
  title_->minFontSize = 36;
  title_->wrap = false;
  title_->bold = true;
  title_->alignment = engine::HorizontalAlign::Center;
  title_->verticalAlignment = engine::VerticalAlign::Middle;
  title_->color = palette::kInk;
  Content = panel->Add<engine::UiNode>("Content");
  Content->size = {860, 960};
  Content->SetLocalPosition({0, 70});
  auto* close = panel->Add<ConditionButton>("CloseButton");
  close->size = {110, 110};
  close->SetLocalPosition({kPanelSize.x / 2 - 70, -kPanelSize.y / 2 + 70});
  close->sprite = CommonSprite("Close");
  close->preserveAspect = true;
  if (!close->sprite) close->color = palette::kCloseRed;
  close->onClick.Connect([this] { Close(); });
}

void LanguageUI::Start() {
  LocalizationManager* manager = LocalizationManager::Instance();
  ObjectPool* pool = ObjectPool::ins();
  // With either one absent the list stays empty.
  if (!manager || !pool) return;
  // Rows are placed by their middles, from the top of Content: -480 + 75 = -405, then 150 + 24 =
  // 174 further down to -231. Five rows take 846 of the 960 units.
  float y = -Content->size.y / 2 + LanguageButton::RowSize.y / 2;
  for (Language language : manager->GetAllLanguage()) {
    engine::Node* row = pool->GetInstance(ObjectType::LanguageButton, Content);
    auto* button = dynamic_cast<LanguageButton*>(row);
    // Skipped before y moves on, so an object of another type leaves no gap between the rows.
    if (!button) continue;
    button->SetLocalPosition({0, y});
    y += LanguageButton::RowSize.y + RowGap;
    // Both fields must be set before UpdateDescription, which reads the language, and before a
    // tap, which needs the parent.
    button->uiParent = this;
    button->languageType = language;
    // Each row's button by its language, so that a script can tap it by name.
    button->button->SetName("LanguageRow_" + EnumNameString(language));
    button->UpdateDescription();
    uiInsts.push_back(button);
  }
  Refresh();
}

void LanguageUI::Refresh() {
  title_->text = LocalizedTexts::Text("language_title");
  for (LanguageButton* button : uiInsts) button->UpdateDescription();
}

// Only hides the list; the rows and uiInsts are kept for the next showing.
void LanguageUI::Close() { SetActive(false); }

}  // namespace tumo
