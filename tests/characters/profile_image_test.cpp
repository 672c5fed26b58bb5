/*
 * Checks how a character's parts are placed and dressed, both as a portrait on the screen and as
 * an object in the world, and how the table behind the placement is read. Sprites come from the
 * skin and emotion names, and a part without a sprite is hidden in the portrait. Positions come
 * from the body table, in units with y up. The portrait turns them into pixels with y down, at 100
 * pixels a unit, and scales the result so that the skin's DialogueRange frame fills it.
 */
#include <gtest/gtest.h>

#include "characters/body_data_manager.h"
#include "characters/character_object.h"
#include "characters/profile_image.h"
#include "characters/sprite_atlas_manager.h"
#include "characters/character_fixture.h"
#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/scene/sprite_renderer.h"

using namespace tumo;

namespace {

// The parts dressed by the emotion; the others tested here follow the skin.
constexpr BodyPart Face[] = {BodyPart::LeftEye,      BodyPart::LeftEyebrow, BodyPart::RightEye,
                             BodyPart::RightEyebrow, BodyPart::Mouth,       BodyPart::Nose};

// Allows for rounding, since values such as 0.8 times 100 need not be exact in floats.
void ExpectNear(engine::Vec2 actual, engine::Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class Portrait : public CharacterFixture {
 protected:
  // The size is set before any data, as the portrait's scale is worked out from it: 300 pixels
  // against a frame of 100.
  Portrait() {
    portrait = game->Engine().Screen().Add<ProfileImage>();
    portrait->size = {300, 300};
  }
  ProfileImage* portrait = nullptr;
};

// The frame's centre is 150 pixels above the body's origin, so the body moves down by 150 to bring
// it to the middle. Flipping y also turns the skin's pivot from (0.5, 0) in sprites.json into
// (0.5, 1), and the hand from (-1.2, 0.8) units into (-120, -80) pixels.
TEST_F(Portrait, FillsThePortraitWithTheSkinsFrame) {
  portrait->SetData(CharacterSkinId::TumoFat, CharacterEmotionId::Sad);
  // Frame ratio 300 / 100, halved by the frame's scale of 2.
  EXPECT_FLOAT_EQ(portrait->dialogueRoot->LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(portrait->dialogueRoot->LocalScale().y, 1.5f);
  // The frame's centre (0, 1.5 units up) comes to the portrait's centre.
  ExpectNear(portrait->rootBody->LocalPosition(), {0, 150});
  EXPECT_EQ(portrait->dialogueRoot->LocalPosition(), (engine::Vec2{0, 0}));
  const engine::Image& skin = portrait->Part(BodyPart::Skin);
  EXPECT_EQ(skin.size, (engine::Vec2{200, 240}));
  EXPECT_EQ(skin.pivot, (engine::Vec2{0.5f, 1.0f}));
  ExpectNear(portrait->Part(BodyPart::LeftHand).LocalPosition(), {-120, -80});
  EXPECT_EQ(portrait->Part(BodyPart::LeftLeg).LocalScale(), (engine::Vec2{1.5f, 1}));
}

// The fixture writes neither an Extra4 for this skin nor eyebrows for Sad, so just those parts go
// while their neighbours stay.
TEST_F(Portrait, PartsWithoutSpritesAreHidden) {
  portrait->SetData(CharacterSkinId::TumoFat, CharacterEmotionId::Sad);
  EXPECT_TRUE(portrait->Part(BodyPart::Extra3).ActiveSelf());
  EXPECT_FALSE(portrait->Part(BodyPart::Extra4).ActiveSelf());
  EXPECT_TRUE(portrait->Part(BodyPart::LeftEye).ActiveSelf());
  EXPECT_FALSE(portrait->Part(BodyPart::LeftEyebrow).ActiveSelf());
  // Emotion None has no face sprites here: the whole face goes.
  portrait->SetEmotion(CharacterEmotionId::None);
  for (BodyPart part : Face) EXPECT_FALSE(portrait->Part(part).ActiveSelf()) << BodyPartName(part);
  // So does an emotion number that names no emotion.
  portrait->SetData(CharacterSkinId::TumoFat, static_cast<CharacterEmotionId>(99));
  for (BodyPart part : Face) EXPECT_FALSE(portrait->Part(part).ActiveSelf()) << BodyPartName(part);
  // Losing the face leaves the body as it was, because the skin's sprites don't depend on the
  // emotion.
  EXPECT_TRUE(portrait->Part(BodyPart::Skin).ActiveSelf());
}

// SetSkin changes the sprites but does not lay the body out again. TumoNormal's table entry has no
// LeftHand position, so a new layout would move the hand; that it stays proves the old one is
// kept. The skin image hides because the fixture has no sprite for TumoNormal.
TEST_F(Portrait, ASkinAloneKeepsThePlacement) {
  portrait->SetData(CharacterSkinId::TumoFat, CharacterEmotionId::Sad);
  const engine::Vec2 hand = portrait->Part(BodyPart::LeftHand).LocalPosition();
  portrait->SetSkin(CharacterSkinId::TumoNormal);
  EXPECT_EQ(portrait->Part(BodyPart::LeftHand).LocalPosition(), hand);
  EXPECT_FALSE(portrait->Part(BodyPart::Skin).ActiveSelf());
}

TEST_F(Portrait, ASkinBeyondTheTableTakesTheDefaultLayout) {
  logs.Clear();
  portrait->SetData(static_cast<CharacterSkinId>(42), CharacterEmotionId::Sad);
  EXPECT_TRUE(logs.Contains("Body data: no layout for skin 42"));
  // The default layout has a frame scale of 1, so the ratio 300 / 100 is not halved as it is for
  // TumoFat.
  EXPECT_FLOAT_EQ(portrait->dialogueRoot->LocalScale().x, 3.f);
}

// The missing table is noticed before any part is dressed, so the skin image still has no sprite,
// and the warning comes just once for the call.
TEST_F(Portrait, WithoutABodyTableItWarnsAndShowsNothingNew) {
  portrait->bodyData = nullptr;
  logs.Clear();
  portrait->SetData(CharacterSkinId::TumoFat, CharacterEmotionId::Sad);
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "(ProfileImage): Body data does not existed."), 1);
  EXPECT_EQ(portrait->Part(BodyPart::Skin).sprite, nullptr);
}

TEST_F(Portrait, APictureShowsAtOneAndAHalfTimesThePortrait) {
  const engine::SpritePtr money = SpriteAtlasManager::ins()->GetDialogIcon("money");
  ASSERT_TRUE(money);
  portrait->SetData(money);
  EXPECT_EQ(portrait->Part(BodyPart::Skin).sprite, money);
  EXPECT_EQ(portrait->Part(BodyPart::Skin).size, (engine::Vec2{64, 64}));
  // The scale is about 7.03, which draws the 64 pixel picture 450 pixels wide, one and a half
  // times the portrait's 300.
  EXPECT_FLOAT_EQ(portrait->dialogueRoot->LocalScale().x, 300 / (64 / 1.5f));
  for (BodyPart part : Face) EXPECT_FALSE(portrait->Part(part).ActiveSelf());
  // A missing picture hides the skin image and changes nothing else.
  portrait->SetData(engine::SpritePtr());
  EXPECT_FALSE(portrait->Part(BodyPart::Skin).ActiveSelf());
}

TEST_F(Portrait, ToggleMakesASilhouette) {
  portrait->SetData(CharacterSkinId::TumoFat, CharacterEmotionId::Sad);
  portrait->Toggle(false);
  EXPECT_EQ(portrait->Part(BodyPart::Skin).color, engine::Color::Black());
  EXPECT_EQ(portrait->Part(BodyPart::Nose).color, engine::Color::Black());
  // The frame only marks an area and has to stay transparent, or the silhouette would show it as a
  // black box.
  EXPECT_EQ(portrait->Part(BodyPart::DialogueRange).color, engine::Color::Clear());
  portrait->Toggle(true);
  EXPECT_EQ(portrait->Part(BodyPart::Skin).color, engine::Color::White());
}

class Character : public CharacterFixture {};

// World parts keep the table's units and its upward y, so the hand sits at (-1.2, 0.8) unchanged.
// The z of the table becomes the drawing order instead of a position.
TEST_F(Character, SetDataLaysOutAndDressesTheCharacter) {
  auto* character = game->Engine().World().Add<CharacterObject>();
  CharacterPresistentData data;
  data.sceneObjectId = "Character_3";
  data.CurrentSkinId = CharacterSkinId::TumoFat;
  data.Emotion = CharacterEmotionId::Sad;
  character->SetData(&data);
  EXPECT_EQ(character->Id, "Character_3");
  // The character keeps the pointer and not a copy, so the record has to outlive its use.
  EXPECT_EQ(character->GetData(), &data);
  EXPECT_EQ(character->PartRenderer(BodyPart::LeftHand)->LocalPosition(), (engine::Vec2{-1.2f, 0.8f}));
  EXPECT_EQ(character->PartRenderer(BodyPart::Skin)->sprite->name, "TumoFat");
  EXPECT_EQ(character->PartRenderer(BodyPart::Mouth)->sprite->name, "SadMouth");
  EXPECT_EQ(character->PartRenderer(BodyPart::Extra4)->sprite, nullptr);
  EXPECT_FALSE(character->PartRenderer(BodyPart::DialogueRange)->ActiveSelf());
  // Nearer parts are drawn later: the hand (z -0.02) over the skin, the leg (0.03) under it.
  EXPECT_GT(character->PartRenderer(BodyPart::LeftHand)->orderInLayer,
            character->PartRenderer(BodyPart::Skin)->orderInLayer);
  EXPECT_LT(character->PartRenderer(BodyPart::LeftLeg)->orderInLayer,
            character->PartRenderer(BodyPart::Skin)->orderInLayer);
  // Happy has no sprites in the fixture, so the mouth empties, while the layout is left alone.
  character->SetEmotion(CharacterEmotionId::Happy);
  EXPECT_EQ(character->PartRenderer(BodyPart::Mouth)->sprite, nullptr);
  EXPECT_EQ(character->PartRenderer(BodyPart::LeftHand)->LocalPosition(), (engine::Vec2{-1.2f, 0.8f}));
  // Null is ignored and the earlier record stays in place.
  character->SetData(nullptr);
  EXPECT_EQ(character->GetData(), &data);
}

// One bad value must not cost the rest of the table. A position of two numbers falls back to zeros
// while the scale beside it is read, and the entry 7 still takes its slot, so later entries would
// keep their index.
TEST(BodyTable, BadEntriesKeepTheirDefaults) {
  engine::Log::SetEcho(false);
  engine::LogCapture logs;
  const auto table = BodyDatas::FromJson(nlohmann::json::parse(R"({"datas": [
    {"name": "A", "Skin": {"localPosition": [1, 2], "localScale": [3, 3, 1]}, "Nose": {"localScale": [2, 2, 1]}},
    7
  ]})"), "body.json");
  ASSERT_EQ(table.datas.size(), 2u);
  EXPECT_EQ(table.datas[0].name, "A");
  // Only the faulty field keeps its default; the rest of the part is read.
  EXPECT_EQ(table.datas[0].Part(BodyPart::Skin).localPosition, (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(table.datas[0].Part(BodyPart::Skin).localScale, (std::array<float, 3>{3, 3, 1}));
  EXPECT_EQ(table.datas[0].Part(BodyPart::Nose).localScale, (std::array<float, 3>{2, 2, 1}));
  EXPECT_TRUE(logs.Contains("body.json: entry 0 \"A\": field \"Skin.localPosition\" should be a list of 3 numbers, "
                            "not [1,2]; the default is used"));
  EXPECT_TRUE(logs.Contains("body.json: entry 1 is not an object"));
  // A top level that is a list and not an object gives an empty table and a log line, not an
  // exception.
  EXPECT_TRUE(BodyDatas::FromJson(nlohmann::json::array(), "x").datas.empty());
  EXPECT_TRUE(logs.Contains("x: the body table has no \"datas\" list"));
  engine::Log::SetEcho(true);
}

}  // namespace
