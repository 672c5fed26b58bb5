/*
 * Builds the status page once and refills it for each character. The constructor creates every
 * widget at a fixed place, and SetCharacterData then changes only texts, sprites, font size and
 * the diary's height, so one page can serve many children in turn. Whatever an earlier child
 * altered must be set again there, as the name's font size is. The names of the grade and
 * happiness icons are kept as strings for the "status" command to report.
 */
#include "characters/status_layer.h"

#include <algorithm>

#include "characters/body_data_manager.h"
#include "characters/character_name.h"
#include "characters/profile_image.h"
#include "characters/status_widgets.h"
#include "content/equation_manager.h"
#include "engine/ui/scroll_view.h"
#include "localization/localization_manager.h"
#include "widgets/palette.h"

namespace tumo {

using namespace status_widgets;
using engine::HorizontalAlign;
using engine::Rect;

namespace {
constexpr Rect kDiaryBox{50, 760, 880, 860};
// Applied on both sides: the diary text is 880 - 48 = 832 wide, and 860 - 48 = 812 of its height
// shows at once.
constexpr float kDiaryPadding = 24;
constexpr float kNameWidth = 440;
constexpr int kNameFontSize = 60;
// Steps of 4 from 60 land exactly on 32 after seven rounds; another step or limit could end below
// this size.
constexpr int kSmallestNameFontSize = 32;
}  // namespace

StatusLayer::StatusLayer(engine::Vec2 panelSize) : CanvasUI("StatusLayer") {
  // Must come before the first child, because Place works out positions from the parent's pivot
  // and size.
  size = panelSize;
  Picture(this, "PortraitFrame", {60, 110, 400, 400}, "status_portrait_frame");
  profileImage = Place<ProfileImage>(this, {90, 140, 340, 340}, "ProfileImage");
  BodyDataManager* bodies = BodyDataManager::ins();
  // Points into the manager's own table, so the BodyDataManager has to outlive this page or the
  // pointer must be renewed.
  profileImage->bodyData = bodies ? &bodies->bodyDatas : nullptr;
  // A player-typed name is shown exactly as typed.
  NameUI = Text(this, "NameUI", {490, 120, kNameWidth, 100}, kNameFontSize);
  NameUI->bold = true;
  NameUI->richText = false;
  // Keeps the name on one line, so its preferred width can be compared with the label's in
  // SetCharacterData. Clipping handles a name still too wide at the smallest size.
  NameUI->wrap = false;
  NameUI->clipToRect = true;
  AgeUI = Text(this, "AgeUI", {490, 220, 340, 70}, 44);
  const char* captionNames[4] = {"LookCaption", "IQCaption", "BattleCaption", "DiaryCaption"};
  engine::Label** values[3] = {&LookUI, &IQUI, &BattlePointUI};
  const char* valueNames[3] = {"LookUI", "IQUI", "BattlePointUI"};
  for (int i = 0; i < 3; ++i) {
    // Rows start at 300, 374 and 448; each is 66 high, leaving a gap of 8, and the last ends at
    // 514, above the icons at 540.
    const float y = 300 + i * 74.f;
    Picture(this, "StatRow", {480, y, 450, 66}, "status_stat_row");
    captions_[i] = Text(this, captionNames[i], {505, y, 260, 66}, 40);
    *values[i] = Text(this, valueNames[i], {750, y, 160, 66}, 44, HorizontalAlign::Right);
    (*values[i])->bold = true;
  }
  // The two icon names here only hold until the first SetCharacterData.
  ScoreUI = Picture(this, "ScoreUI", {540, 540, 140, 140}, "GradeC");
  HappinessUI = Picture(this, "HappinessUI", {730, 540, 140, 140}, "Normal");
  captions_[3] = Text(this, captionNames[3], {60, 690, 860, 70}, 48);
  captions_[3]->bold = true;
  diary_ = Place<engine::ScrollView>(this, kDiaryBox, "DiaryView");
  diary_->sprite = CommonUI("status_diary_paper");
  // White leaves the paper sprite's own colours untouched; without the sprite the box is filled
  // with a plain paper tone.
  diary_->color = diary_->sprite ? engine::Color::White() : engine::Color::Hex(0xfffaf0);
  descriptionUI = Place<engine::Label>(diary_->Content(), {kDiaryPadding, kDiaryPadding, kDiaryBox.w - 2 * kDiaryPadding, 10},
                                       "descriptionUI");
  descriptionUI->fontSize = 40;
  descriptionUI->color = palette::kInk;
  descriptionUI->lineSpacing = 1.25f;
  descriptionUI->followsTextSize = true;  // the box grows to the diary, so any size fits
}

// Runs with every SetCharacterData, so captions follow the texts in use at that time. The keys
// must keep the order of captions_: the three stat rows, then the diary title.
void StatusLayer::Relabel() {
  const char* keys[4] = {"character_look_label", "character_iq_label", "character_battle_label",
                         "character_diary_title"};
  for (int i = 0; i < 4; ++i) captions_[i]->text = LocalizationManager::KeyText(keys[i]);
}

void StatusLayer::SetCharacterData(const CharacterPresistentData& data) {
  Relabel();
  profileImage->SetData(data.CurrentSkinId, data.Emotion);
  NameUI->text = CleanName(data.Name);
  // A long name gets smaller letters until it fits its line.
  NameUI->fontSize = kNameFontSize;
  // Preferred width depends on the font size, so it is measured again each round. Starting from 60
  // each time lets a short name regain full size after a long one.
  while (NameUI->fontSize > kSmallestNameFontSize && NameUI->PreferredSize().x > NameUI->size.x)
    NameUI->fontSize -= 4;
  // The enum value's name doubles as the sprite name, so renaming a value also requires renaming
  // its picture.
  gradeName_ = EnumNameString(EquationManager::GetCharacterGradeIcon(data.Happiness, data.Score));
  happinessName_ = EnumNameString(EquationManager::GetCharacterHappinessIcon(data.Happiness, data.Score));
  ScoreUI->sprite = CommonUI(gradeName_);
  HappinessUI->sprite = CommonUI(happinessName_);
  // A level outside 1 to 5 has no icon: nothing is drawn rather than a blank square.
  ScoreUI->SetActive(ScoreUI->sprite != nullptr);
  HappinessUI->SetActive(HappinessUI->sprite != nullptr);
  AgeUI->text = LocalizationManager::UseParameter(LocalizationManager::KeyText("character_age_value_label"),
                                                  {std::to_string(data.Age)});
  LookUI->text = std::to_string(data.LookValue);
  IQUI->text = std::to_string(data.Intelligent);
  BattlePointUI->text = std::to_string(data.BattlePoint);
  std::string diary;
  for (const DiaryData& line : data.DiaryDatas)
    diary += LocalizationManager::UseParameter(LocalizationManager::KeyText(line.Key), line.Parameters) + "\n";
  descriptionUI->text = std::move(diary);
  // The box scrolls over the whole diary.
  const float height = std::max(kDiaryBox.h - 2 * kDiaryPadding, descriptionUI->PreferredSize().y);
  // Never less than the visible 812. A 500 high diary gives content of 860, exactly the box, while
  // a 1000 high one gives 1048, which is 188 more than the box shows.
  descriptionUI->size.y = height;
  // Has to be set before the scroll call below, which needs the new content height to find the
  // end.
  diary_->Content()->size = {kDiaryBox.w, height + 2 * kDiaryPadding};
  // The newest line, at the end, is in view.
  diary_->SetScrollPosition(diary_->MaxScroll());
}

}  // namespace tumo
