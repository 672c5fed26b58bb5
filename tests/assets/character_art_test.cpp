// The child's sprites and body layout table: every skin and emotion has the
// parts a character and a portrait ask for, and the table places all sixteen
// parts of every skin.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/sprite_sets.h"
#include "tumo_build_paths.h"

using namespace engine;

namespace {

// Value names in value order, from 0.
const std::vector<std::string> kSkins{"None", "TumoNormal", "TumoFat", "TumoThin", "TumoBacon", "TumoBun", "TumoNerd", "TumoChef"};
const std::vector<std::string> kEmotions{"None", "Happy", "Sad", "Tired", "Sleep", "Worry", "Cry",
                                         "Joy", "Angry", "Sick", "WhiteEyes", "Crazy"};
const std::vector<std::string> kParts{"LeftEye", "LeftEyebrow", "RightEye", "RightEyebrow", "Mouth", "Nose",
                                      "Extra1", "Extra2", "Extra3", "Extra4", "Skin", "LeftHand",
                                      "RightHand", "LeftLeg", "RightLeg", "DialogueRange"};
const std::vector<std::string> kSkinParts{"", "LHand", "RHand", "LLeg", "RLeg"};
const std::vector<std::string> kFaceParts{"LeftEye", "LeftEyebrow", "RightEye", "RightEyebrow", "Mouth", "Nose"};

}  // namespace

TEST(CharacterArt, EverySkinAndEmotionHasTheSpritesOfItsParts) {
  SpriteSets sprites(TUMO_TEST_ASSETS);
  SpriteSet& set = sprites.Set("Character");
  for (std::size_t i = 1; i < kSkins.size(); ++i)
    for (const std::string& part : kSkinParts) EXPECT_TRUE(set.Has(kSkins[i] + part)) << kSkins[i] + part;
  for (std::size_t i = 1; i < kEmotions.size(); ++i)
    for (const std::string& part : kFaceParts) EXPECT_TRUE(set.Has(kEmotions[i] + part)) << kEmotions[i] + part;
}

TEST(CharacterArt, NoSpriteIsNamedAfterNoneSoAnObjectPortraitShowsOnlyItsPicture) {
  // A speaking object's portrait asks for the skin and emotion None and
  // hides every part whose sprite is missing.
  SpriteSets sprites(TUMO_TEST_ASSETS);
  for (const std::string& name : sprites.Set("Character").Names()) EXPECT_NE(name.rfind("None", 0), 0u) << name;
}

TEST(CharacterArt, BodyTablePlacesSixteenPartsForEverySkin) {
  std::ifstream in(std::filesystem::path(TUMO_TEST_ASSETS) / "characters" / "body_datas.json");
  ASSERT_TRUE(in) << "no body table";
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(doc.is_object() && doc.contains("datas"));
  const nlohmann::json& datas = doc["datas"];
  ASSERT_EQ(datas.size(), kSkins.size()) << "one entry per skin value";
  for (std::size_t i = 0; i < kSkins.size(); ++i) {
    SCOPED_TRACE(kSkins[i]);
    const nlohmann::json& body = datas[i];
    EXPECT_EQ(body.value("name", ""), kSkins[i]);
    for (const std::string& part : kParts) {
      SCOPED_TRACE(part);
      ASSERT_TRUE(body.contains(part));
      const nlohmann::json& single = body[part];
      ASSERT_EQ(single["localPosition"].size(), 3u);
      ASSERT_EQ(single["localRotation"].size(), 4u);
      ASSERT_EQ(single["localScale"].size(), 3u);
      float length = 0;
      for (const auto& q : single["localRotation"]) length += q.get<float>() * q.get<float>();
      EXPECT_NEAR(std::sqrt(length), 1.0f, 1e-4f) << "rotation is a unit quaternion";
      EXPECT_GT(single["localScale"][0].get<float>(), 0);
      EXPECT_GT(single["localScale"][1].get<float>(), 0);
    }
    // The portrait frame holds the face: both eyes and the mouth lie inside it.
    const auto& range = body["DialogueRange"];
    const float cx = range["localPosition"][0], cy = range["localPosition"][1];
    const float hw = range["localScale"][0].get<float>() * 0.5f, hh = range["localScale"][1].get<float>() * 0.5f;
    for (const char* face : {"LeftEye", "RightEye", "Mouth"}) {
      const float x = body[face]["localPosition"][0], y = body[face]["localPosition"][1];
      EXPECT_TRUE(std::abs(x - cx) < hw && std::abs(y - cy) < hh) << face << " outside the portrait frame";
    }
  }
}
