// The widget trees of the three chat pop-up layouts, at the 1080 x 1920
// reference size: over the scene (messages and N rows), on a scene object
// (O and C rows, with the speaker's portrait and name plate) and on the phone
// (M and G rows).
#include "characters/body_data_manager.h"
#include "characters/profile_image.h"
#include "characters/sprite_atlas_manager.h"
#include "dialogue/chat_pop_up.h"
#include "widgets/condition_button.h"
#include "widgets/palette.h"

namespace tumo {

namespace {

using engine::Color;
using engine::Rect;

// The smallest size a speaker's name shrinks to in its tag.
constexpr int kSmallestNameSize = 30;

// A child of `parent` whose top left corner sits at (r.x, r.y) of the parent's rectangle.
template <class T>
T* Place(engine::Node* parent, const std::string& name, Rect r) {
  auto* node = parent->Add<T>(name);
  node->pivot = {0, 0};
  const auto* ui = dynamic_cast<engine::UiNode*>(parent);
  const engine::Vec2 origin = ui ? ui->pivot * ui->size : engine::Vec2{};
  node->SetLocalPosition(engine::Vec2{r.x, r.y} - origin);
  node->size = {r.w, r.h};
  return node;
}

// A portrait that uses the body layout table of the running game.
ProfileImage* Portrait(engine::Node* parent, Rect r) {
  auto* portrait = Place<ProfileImage>(parent, "ChatImage", r);
  BodyDataManager* bodies = BodyDataManager::ins();
  portrait->bodyData = bodies ? &bodies->bodyDatas : nullptr;
  // Shown once a speaker is found.
  portrait->SetActive(false);
  return portrait;
}

engine::SpritePtr CommonUI(const std::string& name) {
  SpriteAtlasManager* atlas = SpriteAtlasManager::ins();
  return atlas ? atlas->GetCommonUI(name) : nullptr;
}

engine::Image* Picture(engine::Node* parent, const std::string& name, Rect r, const std::string& sprite,
                       bool touchTarget = false) {
  auto* image = Place<engine::Image>(parent, name, r);
  image->sprite = CommonUI(sprite);
  image->raycastTarget = touchTarget;
  return image;
}

engine::Label* Text(engine::Node* parent, const std::string& name, Rect r, int fontSize, Color color) {
  auto* label = Place<engine::Label>(parent, name, r);
  label->fontSize = fontSize;
  label->color = color;
  label->text = " ";
  return label;
}

// A text the player's text size applies to.
engine::Label* ReadableText(engine::Node* parent, const std::string& name, Rect r, int fontSize, Color color) {
  engine::Label* label = Text(parent, name, r, fontSize, color);
  label->followsTextSize = true;
  return label;
}

}  // namespace

void ChatPopUp::Build() {
  pivot = {0, 0};
  size = {1080, 1920};
  choiceUI = Add<ChoiceUI>();
  switch (layout_) {
    case Layout::Scene: BuildScene(); break;
    case Layout::SceneObject: BuildSceneObject(); break;
    case Layout::Mobile: BuildMobile(); break;
  }
  nextImageHome_ = NextImage->LocalPosition();
  nextImageRest_ = nextImageHome_;
  HideChoice();
}

void ChatPopUp::BuildAnswers(engine::UiNode* parent, Rect first, float step, int fontSize) {
  firstAnswerSlot_ = {first.x, first.y};
  answerStep_ = step;
  std::array<engine::Button**, 4> buttons{&C1Obj, &C2Obj, &C3Obj, &C4Obj};
  std::array<engine::Label**, 4> texts{&C1Text, &C2Text, &C3Text, &C4Text};
  for (int i = 0; i < 4; ++i) {
    const std::string id = "C" + std::to_string(i + 1);
    // Answer buttons obey the tutorial's tap lock, so its arrow can ask for one answer.
    auto* button = Place<ConditionButton>(parent, id + "Obj", {first.x, first.y + step * i, first.w, first.h});
    button->sprite = CommonUI("chat_answer");
    // The label sits on the button's face, clear of its round marker.
    auto* label = ReadableText(button, id + "Text", {first.h * 0.85f, 6, first.w - first.h * 1.2f, first.h - 22},
                       fontSize, palette::kOutlineInk);
    label->alignment = engine::HorizontalAlign::Center;
    label->verticalAlignment = engine::VerticalAlign::Middle;
    // A long answer at a large text size takes two lines, or as large a size as fits.
    label->minFontSize = fontSize;
    button->onClick.Connect([this, id] { choiceUI->Choose(id); });
    *buttons[i] = button;
    *texts[i] = label;
  }
}

void ChatPopUp::BuildScene() {
  Picture(this, "Backdrop", {0, 0, 1080, 1920}, "chat_backdrop");
  auto* bubble = Picture(this, "Bubble", {40, 1440, 1000, 420}, "chat_bubble", true);
  Content = ReadableText(bubble, "Content", {60, 48, 880, 300}, 48, palette::kOutlineInk);
  Content->lineSpacing = 1.15f;
  NextImage = Picture(bubble, "NextImage", {900, 344, 56, 42}, "chat_more");
  // Messages have no speaker: the portrait and name plate stay hidden until one is given.
  ChatImage = Portrait(this, {70, 1200, 240, 240});
  namePlate_ = Picture(this, "NamePlate", {340, 1360, 400, 96}, "chat_name_plate");
  TalkerName = Text(namePlate_, "TalkerName", {30, 8, 340, 72}, 42, Color::White());
  TalkerName->minFontSize = kSmallestNameSize;  // a long name is set smaller, not cut
  namePlate_->SetActive(false);
  KeepBubbleHome(bubble, {ChatImage, namePlate_}, true);
  BuildAnswers(this, {90, 860, 900, 124}, 142, 44);
}

void ChatPopUp::BuildSceneObject() {
  Picture(this, "Backdrop", {0, 0, 1080, 1920}, "chat_backdrop");
  auto* bubble = Picture(this, "Bubble", {40, 1420, 1000, 420}, "chat_bubble", true);
  Content = ReadableText(bubble, "Content", {60, 112, 880, 250}, 48, palette::kOutlineInk);
  Content->lineSpacing = 1.15f;
  NextImage = Picture(bubble, "NextImage", {900, 344, 56, 42}, "chat_more");

  auto* frame = Picture(this, "PortraitFrame", {60, 1190, 280, 280}, "chat_portrait_frame");
  ChatImage = Portrait(this, {80, 1210, 240, 240});
  auto* ring = Picture(this, "PortraitRing", {60, 1190, 280, 280}, "chat_portrait_ring");

  namePlate_ = Picture(this, "NamePlate", {330, 1352, 400, 96}, "chat_name_plate");
  TalkerName = Text(namePlate_, "TalkerName", {24, 8, 352, 72}, 42, Color::White());
  TalkerName->minFontSize = kSmallestNameSize;  // a long name is set smaller, not cut
  TalkerName->bold = true;
  TalkerName->alignment = engine::HorizontalAlign::Center;
  TalkerName->verticalAlignment = engine::VerticalAlign::Middle;
  TalkerName->wrap = false;
  KeepBubbleHome(bubble, {frame, ChatImage, ring, namePlate_}, true);

  BuildAnswers(this, {90, 610, 900, 124}, 142, 44);
}

void ChatPopUp::BuildMobile() {
  Picture(this, "Backdrop", {0, 0, 1080, 1920}, "chat_backdrop");
  auto* phone = Picture(this, "Phone", {110, 200, 860, 1500}, "chat_phone", true);

  Picture(phone, "PortraitFrame", {70, 90, 120, 120}, "chat_portrait_frame");
  ChatImage = Portrait(phone, {80, 100, 100, 100});
  Picture(phone, "PortraitRing", {70, 90, 120, 120}, "chat_portrait_ring");
  namePlate_ = Place<engine::UiNode>(phone, "NamePlate", {210, 110, 560, 80});
  TalkerName = Text(namePlate_, "TalkerName", {0, 0, 560, 80}, 46, Color::White());
  TalkerName->minFontSize = kSmallestNameSize;  // a long name is set smaller, not cut
  TalkerName->bold = true;
  TalkerName->verticalAlignment = engine::VerticalAlign::Middle;
  TalkerName->wrap = false;

  auto* message = Picture(phone, "Message", {60, 290, 720, 480}, "chat_phone_message");
  Content = ReadableText(message, "Content", {64, 44, 610, 380}, 44, palette::kOutlineInk);
  Content->lineSpacing = 1.15f;
  NextImage = Picture(message, "NextImage", {630, 404, 56, 42}, "chat_more");
  KeepBubbleHome(message, {}, false);

  BuildAnswers(phone, {80, 850, 700, 116}, 134, 40);
}

}  // namespace tumo
