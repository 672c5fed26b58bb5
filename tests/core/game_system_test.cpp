/*
 * Checks the player state held by the game system: resources and their maxima, purchases,
 * characters, skins, counters, locks, bookings, and saving and loading. Each test gets a fresh
 * game from the fixture and drives it through `system`, then reads the result through getters, the
 * public data maps, the signals or the captured log. Other parts of the game are replaced by
 * assigning lambdas to `Hooks()`, so a test can change a local variable and see the system react
 * on its next call. Some state, such as the button lock and the resource signal, is static to the
 * class and not tied to one game, and the last tests cover how it behaves when its holder or its
 * game is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_fixture.h"
#include "core/game_system.h"
#include "engine/scene/node.h"
#include "persistence/save_game_manager.h"

using namespace tumo;

namespace {

using PlayerState = GameFixture;

TEST_F(PlayerState, ANewSaveStartsWithTheChildAndSomeEnergy) {
  EXPECT_EQ(system->GetResource("energy"), 30);
  EXPECT_EQ(system->GetMaxResource("energy"), 100);
  // The map itself is checked because a missing entry counts as 0 in later changes, so an amount
  // alone would not show whether an entry was stored.
  EXPECT_EQ(system->playerData.Resources.count("money"), 0u);
  EXPECT_EQ(system->playerData.Resources.count("gold"), 0u);
  // A resource with no entry still has a maximum to read, here the largest 32-bit signed integer.
  EXPECT_EQ(system->GetMaxResource("money"), 2147483647);
  ASSERT_EQ(system->GetCharacterCount(), 1);
  const CharacterPresistentData* child = system->GetCharacterData("Character_0");
  ASSERT_NE(child, nullptr);
  // Both lookups give the same object, not copies, so an edit made through one is seen through the
  // other.
  EXPECT_EQ(child, system->GetCharacterData(0));
  EXPECT_EQ(child->Id, 0);
  EXPECT_EQ(child->CurrentSceneId, SceneId::School);
  EXPECT_EQ(child->CurrentSkinId, CharacterSkinId::TumoNormal);
  EXPECT_EQ(child->DefaultSkinId, CharacterSkinId::TumoNormal);
  EXPECT_EQ(child->Happiness, 3);
  EXPECT_EQ(child->Score, 3);
  // Has to stop the test on failure, since the next two lines index the list.
  ASSERT_EQ(child->DiaryDatas.size(), 2u);
  EXPECT_EQ(child->DiaryDatas[0], DiaryData::CreateDiaryData("character_diary_day", {"1"}));
  EXPECT_EQ(child->DiaryDatas[1], DiaryData::CreateDiaryData("character_dairy_introduction_0"));
  EXPECT_TRUE(system->playerData.Loaded);
  EXPECT_TRUE(system->IsNewDiary());
  // The first load saved what it made.
  EXPECT_EQ(Saves().LoadPlayerData(), system->playerData);
  // The start's lines are looked up in startLines because the fixture took them out of logs before
  // the test body began.
  EXPECT_TRUE(StartLogged("Set ResourceId[energy]: 30"));
  EXPECT_TRUE(StartLogged("Set Max ResourceId[energy]: 100"));
}

TEST_F(PlayerState, ResourcesClampToZeroAndTheMaximum) {
  struct Case {
    const char* resource;
    int start;  // -1: no entry
    int change;
    int expected;
  } cases[] = {
      {"energy", 30, 500, 100},
      {"energy", 30, -50, 0},
      {"energy", 30, 5, 35},
      {"energy", 250, 1, 100},  // stored above the maximum: the next change clamps it
      {"money", -1, 250, 250},
      {"money", -1, -10, 0},
      {"money", 2147483600, 1000, 2147483647},  // no overflow past the largest amount
      {"phone", -1, 1, 1},
  };
  // The rows share one system, so each sets its own start. Erasing the entry tests the missing
  // case, which is not the same as storing 0.
  for (const auto& c : cases) {
    if (c.start < 0) system->playerData.Resources.erase(c.resource);
    else system->SetResource(c.resource, c.start);
    // In the row near the limit, 2147483600 + 1000 is 953 above the maximum and does not fit a
    // 32-bit int, so the clamp cannot rely on a plain int sum.
    system->ChangeResource(c.resource, c.change);
    EXPECT_EQ(system->GetResource(c.resource), c.expected) << c.resource << " " << c.start << " " << c.change;
  }
  system->SetResource("energy", 250);
  EXPECT_EQ(system->GetResource("energy"), 250) << "SetResource does not clamp";
  // A maximum set below 0 leaves nothing, not a negative amount.
  system->SetMaxResource("gold", -5);
  // The lower bound has to win: capping 10 at -5 gives -5, and only a floor applied after the cap
  // gives 0.
  system->ChangeResource("gold", 10);
  EXPECT_EQ(system->GetResource("gold"), 0);
  EXPECT_TRUE(logs.Contains("Change ResourceId[energy]: 500"));
}

TEST_F(PlayerState, MaximaAndTheFriendsBonus) {
  struct Case {
    bool boy, girl;
    int energyMax, moneyMax;
  } cases[] = {{false, false, 100, 50}, {true, false, 200, 50}, {false, true, 200, 50}, {true, true, 300, 50}};
  system->SetMaxResource("money", 50);
  for (const auto& c : cases) {
    // Replaced on each pass, so ownership changes with no purchase made and no notice to the
    // system.
    Hooks().store.GetProductPurchased = [&](const std::string& id) {
      return (id == "kq_friend_boy" && c.boy) || (id == "kq_friend_girl" && c.girl);
    };
    // The bonus is worked out on each read from what the hook answers. Each friend adds 100, so
    // both give 100 + 100 + 100 = 300, while money stays at its set 50.
    EXPECT_EQ(system->GetMaxResource("energy"), c.energyMax);
    EXPECT_EQ(system->GetMaxResource("money"), c.moneyMax);
  }
  // 50 - 80 would be -30; the stored maximum stops at 0. The map is read directly to show that the
  // floor applies to what is stored.
  system->ChangeMaxResource("money", -80);
  EXPECT_EQ(system->playerData.MaxResources.at("money"), 0);
  // This test set no maximum for gold, and the change counts from 0: 0 + 7 = 7.
  system->ChangeMaxResource("gold", 7);
  EXPECT_EQ(system->GetMaxResource("gold"), 7);
  EXPECT_TRUE(logs.Contains("Changed Max ResourceId[gold]: 7"));
}

// Gold adds up over the rows because they share one system: 100, then 600, 1600 and 3600. An
// unknown product grants nothing but still raises one notice, where a known one raises two.
TEST_F(PlayerState, PurchasesGrantTheirProduct) {
  bool boy = false;
  Hooks().store.GetProductPurchased = [&](const std::string& id) { return id == "kq_friend_boy" && boy; };
  int notices = 0;
  system->OnResourceChanged.Connect([&] { ++notices; });
  struct Case {
    const char* product;
    bool ownsBoyAfter;
    int energy, gold, notices;
  } cases[] = {
      {"kq_money_100", false, 30, 100, 2},
      {"kq_money_500", false, 30, 600, 2},
      {"kq_money_1000", false, 30, 1600, 2},
      {"kq_money_2000", false, 30, 3600, 2},
      {"kq_unknown", false, 30, 3600, 1},
      {"kq_friend_boy", true, 200, 3600, 2},
  };
  for (const auto& c : cases) {
    // Ownership must be in place before OnPurchase, since the energy refill goes up to the maximum
    // with the friend's bonus: 100 + 100 = 200.
    boy = c.ownsBoyAfter;
    notices = 0;
    system->OnPurchase(c.product);
    EXPECT_EQ(system->GetResource("energy"), c.energy) << c.product;
    EXPECT_EQ(system->GetResource("gold"), c.gold) << c.product;
    EXPECT_EQ(notices, c.notices) << c.product;
  }
  // A friend refills energy to the maximum even from above it.
  system->SetResource("energy", 999);
  // The boy is still owned from the last row, so the maximum is 200 and the 999 is brought down to
  // it.
  system->OnPurchase("kq_friend_boy");
  EXPECT_EQ(system->GetResource("energy"), 200);
}

TEST_F(PlayerState, CharactersByIndexIdAndScene) {
  // The return value is the new number of characters, so the added one has the id 2 - 1 = 1.
  // Happiness 9 and score 0 are out of range and are stored as 5 and 1.
  EXPECT_EQ(system->AddNewCharacter(SceneId::Park, CharacterSkinId::TumoBun, 9, 0), 2);
  CharacterPresistentData* second = system->GetCharacterData("Character_1");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Id, 1);
  EXPECT_EQ(second->Happiness, 5);
  EXPECT_EQ(second->Score, 1);
  EXPECT_EQ(second->CurrentSkinId, CharacterSkinId::TumoBun);
  EXPECT_EQ(second->DefaultSkinId, CharacterSkinId::TumoBun);
  EXPECT_EQ(second->Name, "");
  // The first character's handle survives adding more.
  CharacterPresistentData* first = system->GetCharacterData(0);
  // Forty more bring the count to 42 and the last id to 41. Callers keep pointers to characters,
  // so the storage must not move its elements as it grows.
  for (int i = 0; i < 40; ++i) system->AddNewCharacter(SceneId::Home, CharacterSkinId::TumoNormal, 3, 3);
  EXPECT_EQ(system->GetCharacterData("Character_0"), first);
  EXPECT_EQ(system->GetCharacterData("Character_41")->Id, 41);

  // Valid indexes run from 0 to 41, so -1 and 42 are the nearest misses on each side. Unknown and
  // empty ids also give null instead of failing.
  EXPECT_EQ(system->GetCharacterData(-1), nullptr);
  EXPECT_EQ(system->GetCharacterData(42), nullptr);
  EXPECT_EQ(system->GetCharacterData(std::string()), nullptr);
  EXPECT_EQ(system->GetCharacterData("Character_99"), nullptr);
  EXPECT_EQ(system->GetAllCharacterData(SceneId::Park), std::vector<CharacterPresistentData*>{second});
  EXPECT_EQ(system->GetAllCharacterData(SceneId::School).size(), 1u);
  EXPECT_EQ(system->GetAllCharacterData().size(), 42u);
}

TEST_F(PlayerState, SkinsExpireAndEmotionsReset) {
  // Added before the references below are taken, so that both characters exist when they are
  // indexed.
  system->AddNewCharacter(SceneId::Home, CharacterSkinId::TumoNormal, 3, 3);
  auto& expired = system->playerData.Characters[0];
  auto& lasting = system->playerData.Characters[1];
  expired.CurrentSkinId = CharacterSkinId::TumoFat;
  // One second in the past is enough to expire the skin, which then falls back to the character's
  // DefaultSkinId. The other character's time is 60 seconds ahead, so its skin stays.
  expired.DefaultSkinTime = Now() - 1;
  lasting.CurrentSkinId = CharacterSkinId::TumoThin;
  lasting.DefaultSkinTime = Now() + 60;
  expired.Emotion = CharacterEmotionId::Cry;
  int notices = 0;
  system->OnCharacterDataChanged.Connect([&] { ++notices; });
  system->RefreshCharacterSkin();
  EXPECT_EQ(expired.CurrentSkinId, CharacterSkinId::TumoNormal);
  EXPECT_EQ(lasting.CurrentSkinId, CharacterSkinId::TumoThin);
  EXPECT_TRUE(logs.Contains("Refreshed Skin"));
  system->RefreshCharacterEmotion();
  EXPECT_EQ(expired.Emotion, CharacterEmotionId::Happy);
  EXPECT_EQ(notices, 2);
}

TEST_F(PlayerState, EventAndDialogueCounters) {
  // Sets a known wall time, against which the stamp of the last trigger is compared through Now().
  SetClock("2026-01-05T10:00:00");
  system->playerData.GameDay = 4;
  EXPECT_EQ(system->GetEventTriggerCount("E_a"), 0);
  // -1 marks an event that never triggered, which keeps it apart from one triggered on day 0.
  EXPECT_EQ(system->GetEventLastTriggerGameDay("E_a"), -1);
  EXPECT_EQ(system->GetEventLastTriggerTime("E_a"), -1);
  system->CountEvent("E_a");
  system->playerData.GameDay = 6;
  system->CountEvent("E_a");
  system->CountEvent("E_b");
  EXPECT_EQ(system->GetEventTriggerCount("E_a"), 2);
  // A later trigger overwrites the day, 4 becoming 6, while the count goes on adding.
  EXPECT_EQ(system->GetEventLastTriggerGameDay("E_a"), 6);
  EXPECT_EQ(system->GetEventLastTriggerTime("E_a"), Now());
  // The total sums the counts, 2 for E_a and 1 for E_b, and is not the number of different events.
  EXPECT_EQ(system->GetTotalEventTriggerCount(), 3);

  system->CountDialogue("D_x");
  system->CountDialogue("D_x");
  EXPECT_EQ(system->GetDialogueTriggerCount("D_x"), 2);
  EXPECT_EQ(system->GetDialogueTriggerCount("D_y"), 0);
}

TEST_F(PlayerState, DefaultLocksAreStoredOnFirstRead) {
  bool tableDefault = true;
  // Captures the local by reference, so assigning tableDefault later changes what the table
  // answers.
  Hooks().events.GetDefaultLock = [&](const std::string&) { return tableDefault; };
  EXPECT_TRUE(system->GetEventLock("E_locked"));
  EXPECT_EQ(system->eventExtraData.eventLock.at("E_locked"), true);
  tableDefault = false;
  EXPECT_TRUE(system->GetEventLock("E_locked")) << "a later change of the table does not reach this save";
  // This event is first read after the table changed, so it takes the new default, while E_locked
  // keeps the value stored at its first read.
  EXPECT_FALSE(system->GetEventLock("E_other"));
  system->ToggleEventLock("E_locked", false);
  EXPECT_FALSE(system->GetEventLock("E_locked"));
  // Without an event table the default is unlocked.
  Hooks().events.GetDefaultLock = nullptr;
  EXPECT_FALSE(system->GetEventLock("E_third"));
  // The fallback is stored too, just like a default that came from the table.
  EXPECT_EQ(system->eventExtraData.eventLock.count("E_third"), 1u);
}

TEST_F(PlayerState, SkinsAndNewFlags) {
  int notices = 0;
  system->OnCharacterDataChanged.Connect([&] { ++notices; });
  system->UnlockSkin(CharacterSkinId::TumoNerd);
  system->UnlockSkin(CharacterSkinId::TumoFat);
  // Clears the flag raised by the first two unlocks; otherwise the repeated unlock below could not
  // be told from a new one.
  system->ToggleNewSkin(false);
  system->UnlockSkin(CharacterSkinId::TumoNerd);
  EXPECT_FALSE(system->IsNewSkin()) << "a skin unlocked again is not new";
  // The list keeps the order of unlocking and holds a repeated skin once.
  EXPECT_EQ(system->GetUnlockedSkins(), (std::vector{CharacterSkinId::TumoNerd, CharacterSkinId::TumoFat}));
  EXPECT_TRUE(system->IsSkinUnlocked(CharacterSkinId::TumoFat));
  EXPECT_FALSE(system->IsSkinUnlocked(CharacterSkinId::TumoThin));
  EXPECT_EQ(notices, 3);

  bool statusOpen = true;
  Hooks().hud.IsCharacterStatusOpen = [&] { return statusOpen; };
  system->ToggleNewDiary(false);
  // Adding a line to a character reaches the system's flag, and the hook is asked at that moment
  // whether the pop-up is open.
  system->GetCharacterData(0)->AddNewDiaryData(DiaryData::CreateDiaryData("diary_seen"));
  EXPECT_FALSE(system->IsNewDiary()) << "the open status pop-up shows the line already";
  statusOpen = false;
  system->GetCharacterData(0)->AddNewDiaryData(DiaryData::CreateDiaryData("diary_unseen"));
  EXPECT_TRUE(system->IsNewDiary());
  // A flag raised before the pop-up opened stays raised; only false clears it.
  statusOpen = true;
  system->ToggleNewDiary(true);
  EXPECT_TRUE(system->IsNewDiary());
  system->ToggleNewDiary(false);
  EXPECT_FALSE(system->IsNewDiary());
}

TEST_F(PlayerState, BookingsNameAndSwitches) {
  system->playerData.GameDay = 5;
  system->BookBattle();
  // A battle is booked two days ahead, 5 + 2 = 7, and the rest days are the distance from the
  // current day, 7 - 5 = 2.
  EXPECT_EQ(system->GetBattleGameDay(), 7);
  EXPECT_EQ(system->GetBattleRestDay(), 2);
  system->EndBattle();
  // -1 stands for no booking, for battles and for classes alike.
  EXPECT_EQ(system->GetBattleGameDay(), -1);
  EXPECT_EQ(system->GetBookedClass(), -1);
  system->BookClass(2);
  EXPECT_EQ(system->GetBookedClass(), 2);
  system->SetPlayerName("Ada");
  EXPECT_EQ(system->GetPlayerName(), "Ada");

  int notices = 0;
  system->OnSoundChanged.Connect([&] { ++notices; });
  system->ToggleMusic(false);
  system->ToggleSound(false);
  EXPECT_FALSE(system->GetMusicToggle());
  EXPECT_FALSE(system->GetSoundToggle());
  EXPECT_EQ(notices, 2);
}

TEST_F(PlayerState, ButtonLockFollowsItsHolder) {
  auto holder = std::make_unique<engine::Node>("Arrowed");
  engine::Node other("Other");
  EXPECT_TRUE(GameSystem::CanButtonActive(&other));
  GameSystem::LockButtonObject = holder.get();
  EXPECT_TRUE(GameSystem::CanButtonActive(holder.get()));
  EXPECT_FALSE(GameSystem::CanButtonActive(&other));
  // While a live node holds the lock, null is refused like any other node that is not the holder.
  EXPECT_FALSE(GameSystem::CanButtonActive(nullptr));
  // Destroys the node while the lock still names it, so the lock has to notice that its node is
  // gone; comparing a bare address would keep every other button blocked.
  holder.reset();  // a lock on a node that is gone holds nothing
  EXPECT_TRUE(GameSystem::CanButtonActive(&other));
}

TEST_F(PlayerState, LoadAllAndSaveAllVisitTheServicesInOrder) {
  std::vector<std::string> order;
  // Must list the services in the order of Hooks().records, because the loop pairs names and
  // records by index.
  const char* names[] = {"scenes", "events", "waiting", "minigames", "store", "ads", "tutorial", "notifications"};
  for (std::size_t i = 0; i < Hooks().records.size(); ++i) {
    // The name is captured by value since `i` changes on each pass, while the shared order list is
    // captured by reference.
    Hooks().records[i].Load = [&order, name = names[i]] { order.push_back(std::string("load ") + name); };
    Hooks().records[i].Save = [&order, name = names[i]] { order.push_back(std::string("save ") + name); };
  }
  // Saves made inside SaveAll reach the store together at its end.
  Hooks().For(RecordOwner::SceneManager).Save = [&] {
    order.push_back("save scenes");
    Saves().SaveAdsPlayed(true);
  };
  // Starts true, so the false expected at the end also proves that the tutorial hook ran.
  bool visibleEarly = true;
  // The tutorial saves after the scenes, so a direct write of AdsPlayed would be in the table by
  // now. It is absent because writes are held until SaveAll ends.
  Hooks().For(RecordOwner::TutorialSystem).Save = [&] {
    order.push_back("save tutorial");
    visibleEarly = Records().Has("AdsPlayed");
  };
  // Put in memory only and never saved, so LoadAll has to replace the counters and not merge into
  // them for this entry to vanish.
  system->eventExtraData.eventCount["E_1"] = 1;
  system->LoadAll();
  EXPECT_EQ(system->eventExtraData.eventCount.count("E_1"), 0u) << "the counters came from the store";
  // Counted again after the load, from nothing, which is why the store holds 1 at the end.
  system->CountEvent("E_1");
  system->SaveAll();
  const std::vector<std::string> expected = {
      "load scenes", "load events",  "load waiting",   "load minigames", "load store", "load ads",
      "load tutorial", "load notifications", "save scenes", "save events", "save waiting", "save minigames",
      "save store",  "save ads",     "save tutorial",  "save notifications"};
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(visibleEarly);
  EXPECT_TRUE(Saves().LoadAdsPlayed());
  EXPECT_EQ(Saves().LoadEventExtraDatas().eventCount.at("E_1"), 1);
}

TEST_F(PlayerState, NotificationsStartEmptyInEveryGame) {
  int heard = 0;
  GameSystem::OnResourceChanged.Connect([&] { ++heard; });
  // Leaves a static value behind on purpose, which the next game has to set back to 0.
  GameSystem::LockSceneControl = 3;
  // The old game is destroyed before the new one is built. Assigning the new one directly would
  // construct it while the old one still lived, and both share the static state.
  game.reset();
  game = std::make_unique<Game>(Game::TestOptions());
  // The fixture's pointer belonged to the old game and must be fetched again before use.
  system = GameSystem::ins();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(GameSystem::LockSceneControl, 0);
  // Set to 0 after the new game has started, so that only the change below could be counted; the
  // old listener must not hear it.
  heard = 0;
  system->ChangeResource("money", 1);
  EXPECT_EQ(heard, 0);
}

}  // namespace
