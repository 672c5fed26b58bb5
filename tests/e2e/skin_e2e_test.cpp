#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/run_tumo.h"
#include "engine/save/record_table.h"

using nlohmann::json;

namespace {

// The evening clock stays put: the test moves the phases itself, so the End
// phase of the evening is the one the clock is in.
const std::string kClock = "--clock 2026-06-15T21:00:00 --locale en-GB --seed 7";

void Frames(TumoSession& game, int n) { game({{"cmd", "frames"}, {"n", n}}); }

std::string Phase(TumoSession& game) { return game({{"cmd", "state"}})["phase"]; }

// Lets a phase change finish: its loading cover goes, and the greeting it
// shows (or any other pop-up a phase opens on the way) is read and closed.
void Settle(TumoSession& game) {
  for (int step = 0; step < 100; ++step) {
    if (game({{"cmd", "popup"}})["open"] == true) {
      PlayToEnd(game, 1);
    } else if (game({{"cmd", "ui"}})["loading"] == true) {
      Frames(game, 10);
    } else {
      break;
    }
  }
  Frames(game, 10);
}

// Moves on phase by phase to the evening's End phase.
void ToEveningEnd(TumoSession& game) {
  for (int step = 0; step < 8 && Phase(game) != "EveningEnd"; ++step) {
    game({{"cmd", "forceNext"}});
    Settle(game);
  }
  ASSERT_EQ(Phase(game), "EveningEnd");
  ASSERT_EQ(game({{"cmd", "scene"}})["id"], "Home");
}

json SceneObject(TumoSession& game, const std::string& id) {
  const json scene = game({{"cmd", "scene"}});
  for (const json& o : scene["objects"])
    if (o["id"] == id) return o;
  return nullptr;
}

// The texts of the sentences a played dialogue showed, in order.
std::vector<std::string> Texts(const PlayedDialogue& played) {
  std::vector<std::string> texts;
  for (const json& s : played.sentences) texts.push_back(s["text"]);
  return texts;
}

bool Shows(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& t : texts)
    if (t.find(part) != std::string::npos) return true;
  return false;
}

json Tap(TumoSession& game, const std::string& name) {
  json answer = game({{"cmd", "tapNode"}, {"name", name}});
  Frames(game, 2);
  return answer;
}

json Child(TumoSession& game) { return game({{"cmd", "state"}})["player"]["Characters"][0]; }

void Start(TumoSession& game) {
  Frames(game, kStartFrames);
  Settle(game);
}

}  // namespace

// On a save moved to day 15, the player cooks with the child at the oven one
// evening after another (turning it down once, which only puts it off), until
// the child earns the chef's whites. The player then finds them in the
// wardrobe from the HUD's portrait, puts them on by a tap, sees the child in
// the scene drawn in them, and after a restart the skin is still on and still
// in the wardrobe.
TEST(SkinEndToEnd, CookingEveryEveningEarnsTheChefSkinWornFromTheWardrobe) {
  const std::string save = FreshSavePath("skin-chef");
  const std::string options = kClock + " --save " + save;
  {
    TumoSession game(options);
    SkipTutorial(game);
    Start(game);
    ASSERT_EQ(game.Close(), 0);
  }
  {
    auto store = engine::OpenSqliteRecordTable(save);
    json player = json::parse(store->Load("PlayerData").value_or("{}"));
    player["GameDay"] = 15;
    player["Resources"]["money"] = 200;
    player["Characters"][0]["Name"] = "Momo";
    store->Save("PlayerData", player.dump());
  }

  struct Evening {
    const char* event;
    int answer;                 // 1 takes the dish, 2 puts it off
    std::vector<const char*> shown;  // parts of the lines the evening shows
    int moneySpent;
  };
  const Evening evenings[] = {
      {"Skin_ChefApron", 2, {}, 0},
      {"Skin_ChefApron", 1, {"apron", "every evening"}, 0},
      {"Skin_ChefEggs", 1, {"crack the eggs", "shell"}, 5},
      {"Skin_ChefDumplings", 1, {"dumplings"}, 10},
      {"Skin_ChefSoup", 1, {"soup", "made with love"}, 0},
      {"Skin_ChefCake", 1, {"cake all by myself", "cake bowl"}, 15},
      {"Skin_ChefDinner", 1, {"Ta-da", "chef's hat", "Momo earned the chef's whites for good"}, 20},
  };
  {
    TumoSession game(options);
    Start(game);
    int day = game({{"cmd", "state"}})["gameDay"];
    ASSERT_EQ(day, 15);
    for (const Evening& evening : evenings) {
      SCOPED_TRACE(std::string(evening.event) + " on day " + std::to_string(day));
      ToEveningEnd(game);
      EXPECT_EQ(game({{"cmd", "state"}})["gameDay"], day);
      const json oven = SceneObject(game, "oven");
      ASSERT_TRUE(oven.is_object());
      ASSERT_EQ(oven["event"], evening.event);
      const int money = game({{"cmd", "state"}})["resources"]["money"];
      EXPECT_FALSE(game({{"cmd", "state"}})["player"]["NewSkin"].get<bool>());
      ASSERT_EQ(Tap(game, "oven")["ok"], true);
      const json asked = game({{"cmd", "popup"}});
      ASSERT_EQ(asked["open"], true);
      EXPECT_EQ(asked["speaker"], "Momo");
      const PlayedDialogue played = PlayToEnd(game, evening.answer);
      ASSERT_TRUE(played.ended);
      ASSERT_EQ(played.choices.size(), 1u) << "one question an evening";
      EXPECT_EQ(played.choices[0][1], "Another night");
      const std::vector<std::string> texts = Texts(played);
      for (const char* part : evening.shown) EXPECT_TRUE(Shows(texts, part)) << part;
      EXPECT_EQ(game({{"cmd", "state"}})["resources"]["money"], money - evening.moneySpent);
      // The next evening comes with the next day.
      game({{"cmd", "forceNext"}});
      Settle(game);
      ++day;
    }
    const json player = game({{"cmd", "state"}})["player"];
    EXPECT_EQ(player["UnlockedSkins"], json::array({7})) << "TumoChef, saved by number";
    EXPECT_EQ(player["NewSkin"], true);
    EXPECT_EQ(player["Characters"][0]["CurrentSkinId"], 1) << "earned, not yet worn";
    std::vector<std::string> diary;
    for (const json& line : player["Characters"][0]["DiaryDatas"]) diary.push_back(line["Key"]);
    for (const char* key : {"character_dairy_chef_apron", "character_dairy_chef_cake", "character_dairy_chef_whites"})
      EXPECT_NE(std::find(diary.begin(), diary.end(), key), diary.end()) << key;

    // The wardrobe, as a player reaches it: the HUD's portrait, then the hat.
    ASSERT_EQ(Tap(game, "TumoListButtonObj")["ok"], true);
    json status = game({{"cmd", "status"}});
    ASSERT_EQ(status["open"], true);
    EXPECT_EQ(status["newSkin"], true);
    ASSERT_EQ(Tap(game, "HatButton")["ok"], true);
    status = game({{"cmd", "status"}});
    EXPECT_EQ(status["newSkin"], false) << "seen now";
    ASSERT_TRUE(status["skins"].is_array());
    for (const json& skin : status["skins"])
      EXPECT_EQ(skin["available"], skin["id"] == "TumoNormal" || skin["id"] == "TumoChef") << skin.dump();
    ASSERT_EQ(Tap(game, "SkinBlock_TumoChef")["ok"], true);
    EXPECT_TRUE(game({{"cmd", "status"}})["skins"].is_null());
    EXPECT_EQ(Child(game)["CurrentSkinId"], 7);
    Tap(game, "CloseButton");
    EXPECT_EQ(game({{"cmd", "status"}})["open"], false);
    Frames(game, 10);
    const json child = SceneObject(game, "Character_0");
    ASSERT_TRUE(child.is_object()) << "the child is at Home";
    EXPECT_EQ(child["skin"], "TumoChef");
    ASSERT_EQ(game.Close(), 0);
  }
  {
    TumoSession game(options);
    Start(game);
    ASSERT_EQ(game({{"cmd", "scene"}})["id"], "Home");
    const json child = SceneObject(game, "Character_0");
    ASSERT_TRUE(child.is_object());
    EXPECT_EQ(child["skin"], "TumoChef");
    ASSERT_EQ(Tap(game, "TumoListButtonObj")["ok"], true);
    ASSERT_EQ(Tap(game, "HatButton")["ok"], true);
    const json skins = game({{"cmd", "status"}})["skins"];
    ASSERT_TRUE(skins.is_array());
    bool listed = false;
    for (const json& skin : skins)
      if (skin["id"] == "TumoChef") listed = skin["available"] == true;
    EXPECT_TRUE(listed) << skins.dump();
  }
}
