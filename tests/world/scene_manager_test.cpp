/*
 * Exercises the scene manager on both of its levels: the saved record of each scene (lock, active
 * flags, slot occupants) and the objects of the one layout that is loaded. Many tests write a
 * record first and then load the layout, which places characters and hides objects to match it.
 * Others change a record while its scene is not loaded and check that nothing appears. The last
 * test builds a layout from faulty JSON and hands it to the manager directly.
 */
#include <set>

#include "characters/character_object.h"
#include "world/world_fixture.h"

namespace {

using tumo::SceneId;

class SceneManagerTest : public WorldFixture {
 protected:
  // Returns the live record, not a copy, so a test can plant occupants in it before a load.
  tumo::ScenePresistentData& Home() { return *scenes->GetSceneData(SceneId::Home); }
};

TEST_F(SceneManagerTest, ACharacterTakesTheFirstFreeIndexOfItsGroup) {
  struct Case {
    std::set<int> taken;
    std::string expected;  // the key it lands on; empty: nowhere
  };
  // Fills indices 0 to 99, which is the whole group: a character sent there finds no place.
  std::set<int> all;
  for (int i = 0; i < 100; ++i) all.insert(i);
  // With 0 and 2 taken the character gets B_1: a hole is filled before the group grows at its end.
  const std::vector<Case> cases{{{}, "B_0"}, {{0, 2}, "B_1"}, {{0, 1, 2}, "B_3"}, {all, ""}};
  for (const Case& c : cases) {
    // The record lasts through the loop, so the occupants of the previous case have to go.
    Home().SceneObjectInSlots.clear();
    for (int i : c.taken) Home().SceneObjectInSlots["B_" + std::to_string(i)] = "someone";
    scenes->MoveCharacterObject(SceneId::Home, "B", "Character_7");
    std::string landed;
    for (const auto& [key, occupant] : Home().SceneObjectInSlots)
      if (occupant == "Character_7") landed = key;
    EXPECT_EQ(landed, c.expected) << c.taken.size();
    // One entry more, or none when the group is full: 100 stay 100, so nobody was overwritten.
    EXPECT_EQ(Home().SceneObjectInSlots.size(), c.taken.size() + (c.expected.empty() ? 0 : 1));
  }
}

// Characters 1 and 2 take B_0 and B_1. Removing the first does not move the second up, and since
// the scan starts at index 0 and ends at an empty one, it no longer reaches B_1. The record still
// holds Character_2 there, but the question whether it is in the group is answered with no.
TEST_F(SceneManagerTest, TheSlotScanStopsAtTheFirstGap) {
  scenes->MoveCharacterObject(SceneId::Home, "B", "Character_1");
  scenes->MoveCharacterObject(SceneId::Home, "B", "Character_2");
  EXPECT_TRUE(scenes->IsCharacterAtSceneSlot(SceneId::Home, "B", "Character_2"));
  scenes->RemoveCharacterObject(SceneId::Home, "Character_1");
  EXPECT_EQ(Home().SceneObjectInSlots, (std::map<std::string, std::string>{{"B_1", "Character_2"}}));
  EXPECT_FALSE(scenes->IsCharacterAtSceneSlot(SceneId::Home, "B", "Character_2"));
  EXPECT_TRUE(logs.Contains("SceneManager: SceneObject[Character_1] removed from Scene[Home] Slot[B_0]."));
  // The freed index is taken again first.
  scenes->MoveCharacterObject(SceneId::Home, "B", "Character_3");
  EXPECT_EQ(Home().SceneObjectInSlots["B_0"], "Character_3");
}

TEST_F(SceneManagerTest, AnActiveDefaultIsStoredOnTheFirstRead) {
  EXPECT_TRUE(scenes->IsSceneObjectActiveAtScene(SceneId::Park, "bench", true));
  EXPECT_EQ(scenes->GetSceneData(SceneId::Park)->SceneObjectIsActive.at("bench"), true);
  // The first read stored true, so the default passed here has no effect.
  EXPECT_TRUE(scenes->IsSceneObjectActiveAtScene(SceneId::Park, "bench", false));  // the stored value wins
  // None has no record: its objects count as inactive whatever the default, and it counts as
  // locked.
  EXPECT_FALSE(scenes->IsSceneObjectActiveAtScene(SceneId::None, "bench", true));
  EXPECT_TRUE(scenes->IsSceneLocked(SceneId::None));
  EXPECT_FALSE(scenes->IsSceneLocked(SceneId::Park));
}

TEST_F(SceneManagerTest, RecordsSurviveASaveAndAnUnlockIsWrittenAtOnce) {
  scenes->GetSceneData(SceneId::School)->Locked = true;
  scenes->MoveCharacterObject(SceneId::School, "desk", "Character_0");
  scenes->Save();
  scenes->GetSceneData(SceneId::School)->Locked = true;
  scenes->UnlockScene(SceneId::School);
  // Nothing is saved between the unlock and this load. The saved file had the school locked, so
  // reading it back unlocked means that UnlockScene wrote it.
  scenes->Load();
  EXPECT_FALSE(scenes->IsSceneLocked(SceneId::School));
  EXPECT_EQ(scenes->GetSceneData(SceneId::School)->SceneObjectInSlots.at("desk_0"), "Character_0");
}

TEST_F(SceneManagerTest, TheChildStandsInItsSlotAndGoesBackToThePoolWhenTheSceneIsCleared) {
  // The number after the underscore is the character's id. Id 0 has data and is placed; id 9 has
  // none, so its slot only yields a warning.
  Home().SceneObjectInSlots["child_0"] = "Character_0";
  Home().SceneObjectInSlots["guest_0"] = "Character_9";
  ASSERT_TRUE(scenes->LoadLayout(SceneId::Home));
  auto* child = dynamic_cast<tumo::CharacterObject*>(Object("Character_0"));
  ASSERT_TRUE(child);
  EXPECT_EQ(child->Parent(), scenes->sceneSlotDict.at("child_0").Get());
  EXPECT_EQ(child->GetData(), system->GetCharacterData(0));
  EXPECT_TRUE(logs.Contains("Slot[child_0]:SceneObjectId[Character_0]"));
  EXPECT_TRUE(logs.Contains("Character data with Id[9] does not exist. Please check system save correct."));
  // The child is not destroyed here, so the pointer stays good and can be compared after the
  // reload.
  scenes->ClearScene();
  EXPECT_FALSE(Object("Character_0"));
  EXPECT_FALSE(child->ActiveSelf());  // hidden in the pool
  // A reload of the same scene takes the child out of the pool again.
  scenes->LoadLayout(SceneId::Home);
  EXPECT_EQ(Object("Character_0"), child);
}

// Park is not the loaded scene, so the move only writes its record. Home is loaded, but its layout
// has no slot nowhere_0, so the second move ends in a warning and no object either.
TEST_F(SceneManagerTest, ACharacterMovedIntoAnotherSceneIsOnlyRecorded) {
  scenes->LoadLayout(SceneId::Home);
  scenes->MoveCharacterObject(SceneId::Park, "child", "Character_0");
  EXPECT_EQ(scenes->GetSceneData(SceneId::Park)->SceneObjectInSlots.at("child_0"), "Character_0");
  EXPECT_FALSE(Object("Character_0"));
  scenes->MoveCharacterObject(SceneId::Home, "nowhere", "Character_0");
  EXPECT_TRUE(logs.Contains("Scene Slot with Id(nowhere_0) is not found."));
  EXPECT_FALSE(Object("Character_0"));
}

TEST_F(SceneManagerTest, AutoDisableRunsOncePerPhase) {
  scenes->LoadLayout(SceneId::Home);
  // The pointer is used across the reloads of Home below, so the test counts on the object, and
  // the flag set on it, outliving them.
  tumo::SceneObject* package = Object("package");
  ASSERT_TRUE(package);
  package->autoDisableRefresh = true;
  // Opens a new phase: the next load may disable the package once, and later loads leave it alone
  // until this is called again.
  scenes->CleanAutoDisable();
  scenes->LoadLayout(SceneId::Home);
  EXPECT_FALSE(package->ActiveSelf());
  scenes->SetSceneObjectActiveAtScene(SceneId::Home, "package", true);
  scenes->LoadLayout(SceneId::Home);  // the same phase: it stays shown
  EXPECT_TRUE(package->ActiveSelf());
  scenes->CleanAutoDisable();  // the next phase
  scenes->LoadLayout(SceneId::Home);
  EXPECT_FALSE(package->ActiveSelf());
  // Disabling also goes into the record, so it is not just the object that is hidden.
  EXPECT_FALSE(Home().SceneObjectIsActive.at("package"));
}

// A fresh save shows every object but those that their layout keeps hidden
// until content shows them (something the player buys).
TEST_F(SceneManagerTest, EveryLayoutLoadsAndAFreshSaveShowsEveryObject) {
  // Collects hidden objects over all scenes, so the final comparison names each one that a fresh
  // save does not show.
  std::set<std::string> hidden;
  for (const auto& [sid, name] : tumo::EnumTraits<SceneId>::kValues) {
    if (sid == SceneId::None) continue;
    ASSERT_TRUE(scenes->LoadLayout(sid)) << name;
    EXPECT_EQ(scenes->GetCurrentScene(), sid);
    EXPECT_FALSE(scenes->SceneObjects().empty()) << name;
    for (const tumo::SceneObject* o : scenes->SceneObjects()) {
      EXPECT_EQ(o->ActiveSelf(), o->activeByDefault) << o->Id;
      if (!o->ActiveSelf()) hidden.insert(o->Id);
    }
  }
  EXPECT_EQ(hidden, (std::set<std::string>{"familyLantern"}));
  EXPECT_FALSE(logs.Contains("does not exist"));
  // Every field of the shipped layouts and body table is read as it is written.
  EXPECT_FALSE(logs.Contains("Scene/"));
  EXPECT_FALSE(logs.Contains("characters/body_datas.json"));
}

}  // namespace

namespace {

TEST_F(SceneManagerTest, FaultyLayoutsAreWarnedAndTheRestLoads) {
  using nlohmann::json;
  // Three layouts that give no result at all: one that is not an object, one that names None and
  // one whose scene is unknown.
  EXPECT_FALSE(tumo::BuildSceneLayout(json::array(), "Scene/X"));
  EXPECT_FALSE(tumo::BuildSceneLayout(json{{"Id", "None"}}, "Scene/X"));
  EXPECT_FALSE(tumo::BuildSceneLayout(json{{"Id", "Nowhere"}}, "Scene/X"));
  EXPECT_TRUE(logs.Contains("Scene/X: the layout names no scene (\"Id\")"));

  // Of three slots the one without an Id is dropped. Of six objects the sofa, the one without an
  // Id and the disabled one are dropped, which leaves three. Doubles pass at this stage; they are
  // sorted out when the manager takes the layout over. A door with an unknown scene is kept
  // despite its warning.
  auto layout = tumo::BuildSceneLayout(json::parse(R"({"Id": "Park", "slots": [{"x": 1}, {"Id": "a_0"}, {"Id": "a_0"}],
      "objects": [{"Id": "bench"}, {"kind": "Sofa", "Id": "sofa"}, {"x": 3}, {"Id": "bench"},
                  {"Id": "hidden", "enabled": false}, {"Id": "door", "kind": "SceneButtonObject", "sceneId": "Moon"}]})"),
                                               "Scene/Park");
  ASSERT_TRUE(layout);
  EXPECT_TRUE(logs.Contains("Scene/Park: a slot without an \"Id\" is left out"));
  EXPECT_TRUE(logs.Contains("Scene/Park: object 'sofa' of kind 'Sofa' is left out"));
  EXPECT_TRUE(logs.Contains("Scene/Park: scene button door leads to an unknown scene 'Moon'"));
  EXPECT_EQ(layout->sceneSlots.size(), 2u);
  EXPECT_EQ(layout->staticSceneObjects.size(), 3u);  // two benches and the door; not the disabled one
  // The world owns the layout from here on and the local pointer is empty, so the rest goes
  // through root.
  tumo::SceneStaticData* root = game->Engine().World().AddChild(std::move(layout));
  scenes->initScene(root);
  EXPECT_TRUE(logs.Contains("SceneManager: slot a_0 is in the layout twice; the first one is used"));
  EXPECT_TRUE(logs.Contains("SceneManager: scene object bench is in the layout twice; the first one is used"));
  EXPECT_EQ(Object("bench"), root->staticSceneObjects[0]);
  EXPECT_EQ(scenes->sid(), SceneId::Park);
}

}  // namespace
