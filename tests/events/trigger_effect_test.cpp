/*
 * Runs effect cells, lines of words separated by '|', and checks what they show, change, save and
 * log. A run returns a task: messages and dialogues opened on the way land in popups and
 * dialogues, Close() lets the run go on, and Done() tells whether it has ended. Most changes with
 * a message are made only when it closes, so many tests look at the state both before and after
 * Close(). Calls to other services go through the functions in Hooks(), which a test may replace,
 * record in told or clear. The later tests cover faulty lines, the check of a line against its
 * word's row, and the typed functions that stand beside the resource words.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "events/effect_fixture.h"
#include "persistence/save_game_manager.h"

namespace {

using tumo::CharacterPresistentData;
using tumo::GameTime;
using tumo::SceneId;

class TriggerEffectTest : public EffectFixture {};

// Words that change the child and need no pop-up closed (the stat words'
// pop-ups end at once when no dialogue flow runs).
struct StatCase {
  const char* cell;
  int before;
  // A pointer to member lets one loop set and read a different stat in each case.
  std::int32_t CharacterPresistentData::*field;
  int after;
};

// Results stay within each stat's range: Happiness 3 + 10 stops at 5 and 3 - 10 at 1, Score 2 - 9
// stops at 1, Intelligent 3 - 5 at 0. LookValue 5 + 2147483647 would overflow a 32-bit integer and
// must end at its largest value instead.
TEST_F(TriggerEffectTest, ChildStatsAreAddedAndClamped) {
  // With no function to show the message there is nothing to wait for, so each run below is done
  // without a Close().
  Hooks().dialogue.ScenePopup = nullptr;
  const StatCase cases[] = {
      {"characterChangeHappy[10]", 3, &CharacterPresistentData::Happiness, 5},
      {"characterChangeHappy[-10]", 3, &CharacterPresistentData::Happiness, 1},
      {"characterChangeScore[-9]", 2, &CharacterPresistentData::Score, 1},
      {"characterChangeScore[+1]", 2, &CharacterPresistentData::Score, 3},
      {"characterChangeIq[-5]", 3, &CharacterPresistentData::Intelligent, 0},
      {"characterChangeIq[4]", 3, &CharacterPresistentData::Intelligent, 7},
      {"characterChangeLook[2147483647]", 5, &CharacterPresistentData::LookValue, 2147483647},
      {"characterChangeBattlePoint[-1]", 1, &CharacterPresistentData::BattlePoint, 0},
  };
  CharacterPresistentData& child = AddChild();
  for (const StatCase& c : cases) {
    child.*c.field = c.before;
    // Each cell must notify exactly once, also when the sum was cut to the range.
    int notified = 0;
    const auto id = tumo::GameSystem::OnCharacterDataChanged.Connect([&] { ++notified; });
    engine::Task run = Run(c.cell);
    // The signal belongs to the class and would outlive this pass, while the callback holds a
    // reference to the local counter. It has to be disconnected before notified goes out of scope.
    tumo::GameSystem::OnCharacterDataChanged.Disconnect(id);
    EXPECT_TRUE(run.Done()) << c.cell;
    EXPECT_EQ(child.*c.field, c.after) << c.cell;
    EXPECT_EQ(notified, 1) << c.cell;
  }
  // All eight cases miss the same function, yet only one warning may be logged.
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Dialogue system missing: ScenePopup"}) << "once for the game";
}

// The message names the amount asked for, not the amount that takes effect: it says 5 although
// Intelligent can only fall from 3 to 0.
TEST_F(TriggerEffectTest, StatPopupIsSpokenByTheChildAndTheChangeWaitsForIt) {
  CharacterPresistentData& child = AddChild();
  child.Intelligent = 3;
  engine::Task run = Run("characterChangeIq[-5]");
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].what, "T(dialogue_general_childIqDecrease) 5");
  EXPECT_EQ(popups[0].soid, "Character_0");
  EXPECT_EQ(child.Intelligent, 3);
  Close();
  EXPECT_EQ(child.Intelligent, 0);
  EXPECT_TRUE(run.Done());
}

// The sign picks the text and the number is shown without it: -30 gives the "reduce" key with 30.
// The speaker is empty, unlike the stat messages, which the child speaks.
TEST_F(TriggerEffectTest, ChangeResourceShowsItsPopupBeforeTheChange) {
  system->SetResource("money", 100);
  engine::Task run = Run("changeResource[money][-30]");
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].what, "T(dialogue_resource_money_reduce) 30");
  EXPECT_EQ(popups[0].soid, "");
  EXPECT_EQ(system->GetResource("money"), 100);
  EXPECT_FALSE(run.Done());
  Close();
  EXPECT_EQ(system->GetResource("money"), 70);
  EXPECT_TRUE(run.Done());
}

// Pausing must not lose a change whose message is still open, and closing that message later must
// not make the change a second time. Money goes 100 - 30 = 70 and energy 30 + 50% of 100 = 80, and
// both stay there.
TEST_F(TriggerEffectTest, ChangesWaitingForTheirMessagesAreMadeOnceWhenTheGameStops) {
  // An answer's price beside its reward, both messages still open.
  system->SetResource("money", 100);
  system->SetMaxResource("energy", 100);
  system->SetResource("energy", 30);
  engine::Task price = Run("changeResource[money][-30]");
  engine::Task reward = Run("fillEnergyPercent[50]");
  ASSERT_EQ(popups.size(), 2u);
  // Pausing makes both waiting changes at once, with neither message closed.
  game->Engine().Pause();
  EXPECT_EQ(system->GetResource("money"), 70);
  EXPECT_EQ(system->GetResource("energy"), 80);
  // Reading the record back shows that the changes reached the save, not just the running game.
  const tumo::PlayerPresistentData saved = Saves().LoadPlayerData();
  EXPECT_EQ(saved.Resources.at("money"), 70);
  EXPECT_EQ(saved.Resources.at("energy"), 80);
  game->Engine().Resume();
  // The tasks still end in the usual way after the pause, but the values checked below must not
  // move again.
  Close();
  EXPECT_TRUE(price.Done());
  EXPECT_TRUE(reward.Done());
  EXPECT_EQ(system->GetResource("money"), 70);
  EXPECT_EQ(system->GetResource("energy"), 80);
  // A later message is held on its own and made when it closes.
  engine::Task next = Run("changeResource[money][5]");
  EXPECT_EQ(system->GetResource("money"), 70);
  Close();
  EXPECT_TRUE(next.Done());
  EXPECT_EQ(system->GetResource("money"), 75);
}

// Three lines run in one go. The first adds 5 to 1 without a message since its text is missing,
// the second changes by zero, and the third has an empty resource id. Only the first has an
// effect, so gold ends at 6.
TEST_F(TriggerEffectTest, ChangeResourceWithoutItsTextChangesAtOnceAndZeroDoesNothing) {
  missingKeys = {"dialogue_resource_gold_increase"};
  system->SetResource("gold", 1);
  engine::Task run = Run("changeResource[gold][5]|changeResource[gold][0]|changeResource[][5]");
  EXPECT_TRUE(run.Done());
  EXPECT_TRUE(popups.empty());
  EXPECT_EQ(system->GetResource("gold"), 6);
}

// The amount is a percentage of the maximum, not of the current value. 50% of 5 is 2.5 and gives
// 2, 50% of 7 is 3.5 and gives 4, 25% of 10 is 2.5 and gives 2, and 35% of 10 is 3.5 and gives 4.
// Ordinary rounding of halves upwards would give 3 in the first and third cases.
TEST_F(TriggerEffectTest, FillEnergyPercentRoundsHalvesToEven) {
  struct Case {
    int max, percent, added;
  };
  for (const Case c : {Case{5, 50, 2}, Case{7, 50, 4}, Case{10, 25, 2}, Case{10, 35, 4}, Case{6, -50, -3}}) {
    system->SetMaxResource("energy", c.max);
    system->SetResource("energy", 3);
    engine::Task run = Run("fillEnergyPercent[" + std::to_string(c.percent) + "]");
    EXPECT_FALSE(run.Done());
    // Energy still has its starting value, as the change waits for the message.
    EXPECT_EQ(system->GetResource("energy"), 3);
    Close();
    EXPECT_TRUE(run.Done());
    // From the start value 3 the sums are 5, 7, 5, 7 and 0, so three of the cases land exactly on
    // a limit of their range.
    EXPECT_EQ(system->GetResource("energy"), std::clamp(3 + c.added, 0, c.max)) << c.max << " " << c.percent;
  }
  // The last case is the negative one, -50% of 6, so its message uses the "reduce" text and shows
  // 3 without the sign.
  EXPECT_EQ(popups.back().what, "T(dialogue_resource_energy_reduce) 3");
}

// 10% of 1 is 0.1 and rounds to 0, yet a message with empty text opens and has to be closed. A
// percentage of 0 is different: it ends at once and opens none, so the count stays at 1.
TEST_F(TriggerEffectTest, FillEnergyShowsItsPopupAlsoWhenTheAmountRoundsToZero) {
  system->SetMaxResource("energy", 1);
  engine::Task run = Run("fillEnergyPercent[10]");
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].what, "");
  Close();
  EXPECT_TRUE(run.Done());
  EXPECT_TRUE(Run("fillEnergyPercent[0]").Done());
  EXPECT_EQ(popups.size(), 1u);
}

// Class 2 adds 14 to BattlePoint once the message closes. Taking the class also uses up the
// booking, which goes back to -1, the value for no booking.
TEST_F(TriggerEffectTest, TakeClassRaisesTheBookedStatAfterThePopup) {
  CharacterPresistentData& child = AddChild();
  system->BookClass(2);
  engine::Task run = Run("takeClass");
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].what, "T(dialogue_general_childBattlePointIncrease) 14");
  EXPECT_EQ(child.BattlePoint, 0);
  Close();
  EXPECT_TRUE(run.Done());
  EXPECT_EQ(child.BattlePoint, 14);
  EXPECT_EQ(system->GetBookedClass(), -1);

  // With no class booked the word ends at once and shows nothing.
  EXPECT_TRUE(Run("takeClass").Done());
  EXPECT_EQ(popups.size(), 1u);
  // Class 7 changes no stat here, but its booking is still cleared, so it cannot stay behind and
  // block or repeat.
  system->BookClass(7);
  EXPECT_TRUE(Run("takeClass").Done());
  EXPECT_EQ(system->GetBookedClass(), -1);
  EXPECT_EQ(child.BattlePoint, 14);
}

// The first line books class 2. The two after it, one with a word for a number and one with no
// parameter, must neither replace that booking nor log a warning.
TEST_F(TriggerEffectTest, BookClassTakesOnlyAnInteger) {
  EXPECT_TRUE(Run("bookClass[2]|bookClass[x]|bookClass").Done());
  EXPECT_EQ(system->GetBookedClass(), 2);
  EXPECT_TRUE(Warnings().empty());
}

// The runner asks for the scene and goes straight on to the next line of the cell, so gold is
// already 5 when Run returns.
TEST_F(TriggerEffectTest, GoSceneIsNotWaitedFor) {
  system->SetResource("gold", 0);
  // Without this the resource line would open a message and the run would not be done, whatever
  // goScene did.
  missingKeys = {"dialogue_resource_gold_increase"};
  engine::Task run = Run("goScene[School]|changeResource[gold][5]");
  EXPECT_TRUE(run.Done());
  EXPECT_EQ(told, std::vector<std::string>{"LoadScene School"});
  EXPECT_EQ(system->GetResource("gold"), 5);
}

// The second argument of Run names the object the cell belongs to. dialogueN and dialogueO are
// spoken by it, dialogueC by the child. The lines run one after another: each dialogue opens only
// after the one before it is closed.
TEST_F(TriggerEffectTest, DialoguesAreSpokenByTheRunnersObjectOrTheChild) {
  AddChild();
  engine::Task run = Run("dialogueN[hello]|dialogueC[child_talk]|dialogueO[other]", "Bed");
  ASSERT_EQ(dialogues.size(), 1u);
  EXPECT_EQ(dialogues[0].what, "hello");
  EXPECT_EQ(dialogues[0].soid, "Bed");
  Close();
  ASSERT_EQ(dialogues.size(), 2u);
  EXPECT_EQ(dialogues[1].soid, "Character_0");
  Close();
  ASSERT_EQ(dialogues.size(), 3u);
  EXPECT_EQ(dialogues[2].soid, "Bed");
  Close();
  EXPECT_TRUE(run.Done());
}

// With a battle booked for a later day the word only shows a notice and the booking stays. With no
// booking it opens the fight dialogue, spoken by the object that ran the cell, and the battle day
// remains -1.
TEST_F(TriggerEffectTest, BattleStartNoticesABookedDayOrFightsNow) {
  system->BookBattle();
  engine::Task notice = Run("battleStart", "Ring");
  ASSERT_EQ(dialogues.size(), 1u);
  EXPECT_EQ(dialogues[0].what, "NoticeBattleDay");
  Close();
  EXPECT_TRUE(notice.Done());
  EXPECT_GE(system->GetBattleGameDay(), 1);

  system->EndBattle();
  engine::Task fight = Run("battleStart", "Ring");
  ASSERT_EQ(dialogues.size(), 2u);
  EXPECT_EQ(dialogues[1].what, "battle_start");
  EXPECT_EQ(dialogues[1].soid, "Ring");
  Close();
  EXPECT_TRUE(fight.Done());
  EXPECT_EQ(system->GetBattleGameDay(), -1);
}

// The child keeps the normal skin until the message closes. The new skin then gets a time limit,
// equal to the duration the game system gives up to the next same time of day.
TEST_F(TriggerEffectTest, SkinChangeWaitsThenLastsUntilThePhaseComesBack) {
  CharacterPresistentData& child = AddChild();
  child.Name = "Tumo";
  engine::Task run = Run("characterChangeSkin[TumoBacon]");
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].what, "T(dialogue_character_changeSkin_TumoBacon) Tumo");
  EXPECT_EQ(child.CurrentSkinId, tumo::CharacterSkinId::TumoNormal);
  Close();
  EXPECT_EQ(child.CurrentSkinId, tumo::CharacterSkinId::TumoBacon);
  EXPECT_EQ(child.DefaultSkinTime, system->DurationToNextSameTime());
}

// A skin not yet earned is told by the child and joins the list once the
// message closes; an earned one (also the worn default) is not told again.
TEST_F(TriggerEffectTest, UnlockSkinTellsThenAddsTheSkinOnce) {
  struct Case {
    tumo::CharacterSkinId skin;
    // True when the skin is in the list before the run; such a case must show nothing and notify
    // nobody.
    bool earnedBefore;
  };
  const Case cases[] = {
      {tumo::CharacterSkinId::TumoNerd, false},
      {tumo::CharacterSkinId::TumoBun, true},
      {tumo::CharacterSkinId::TumoBacon, false},
  };
  CharacterPresistentData& child = AddChild();
  child.Name = "Tumo";
  for (const Case& c : cases) {
    const std::string name = tumo::EnumNameString(c.skin);
    SCOPED_TRACE(name);
    // Every pass starts from a list that holds at most its own skin, so the exact comparison of
    // the list below is not disturbed by earlier cases.
    system->playerData.UnlockedSkins.clear();
    if (c.earnedBefore) system->playerData.UnlockedSkins.push_back(c.skin);
    // Reset before the callback is connected, since a change of the new-skin sign is itself
    // announced and would spoil the count.
    system->ToggleNewSkin(false);
    popups.clear();
    int notified = 0;
    const auto id = tumo::GameSystem::OnCharacterDataChanged.Connect([&] { ++notified; });
    engine::Task run = Run("unlockSkin[" + name + "]");
    if (c.earnedBefore) {
      EXPECT_TRUE(run.Done());
      EXPECT_TRUE(popups.empty());
    } else {
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0].what, "T(dialogue_character_unlockSkin_" + name + ") Tumo");
      EXPECT_EQ(popups[0].soid, "Character_0");
      EXPECT_FALSE(system->IsSkinUnlocked(c.skin)) << "the skin waits for the message";
      EXPECT_FALSE(system->IsNewSkin());
      Close();
      EXPECT_TRUE(run.Done());
    }
    tumo::GameSystem::OnCharacterDataChanged.Disconnect(id);
    EXPECT_EQ(system->GetUnlockedSkins(), std::vector<tumo::CharacterSkinId>{c.skin});
    EXPECT_EQ(system->IsNewSkin(), !c.earnedBefore);
    EXPECT_EQ(notified, c.earnedBefore ? 0 : 2) << "the new-skin sign and the record";
    EXPECT_EQ(child.CurrentSkinId, tumo::CharacterSkinId::TumoNormal) << "earning a skin does not put it on";
    if (!c.earnedBefore) {
      // The skin must be in the saved record too, not just in memory.
      EXPECT_EQ(Saves().LoadPlayerData().UnlockedSkins, system->GetUnlockedSkins());
    }
  }
  EXPECT_TRUE(Warnings().empty());
}

// Adding a status twice keeps one entry, and removing it a second time is accepted without a
// warning. The diary entry is stored under a longer key: "park" becomes "character_dairy_park",
// spelled that way in the stored data.
TEST_F(TriggerEffectTest, CharacterRecordWords) {
  CharacterPresistentData& child = AddChild();
  EXPECT_TRUE(Run("changeEmotion[Sad]|AddCharacterDiary[park]|AddCharacterStatus[sick]|AddCharacterStatus[sick]")
                  .Done());
  EXPECT_EQ(child.Emotion, tumo::CharacterEmotionId::Sad);
  ASSERT_FALSE(child.DiaryDatas.empty());
  EXPECT_EQ(child.DiaryDatas.back().Key, "character_dairy_park");
  EXPECT_EQ(child.CharacterStatus, std::vector<std::string>{"sick"});
  EXPECT_TRUE(Run("RemoveCharacterStatus[sick]|RemoveCharacterStatus[sick]").Done());
  EXPECT_TRUE(child.CharacterStatus.empty());
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(TriggerEffectTest, SceneSlotsMoveTheChild) {
  CharacterPresistentData& child = AddChild();
  child.CurrentSceneId = SceneId::Home;
  Hooks().scenes.RemoveCharacterObject = [&](SceneId sid, const std::string& soid) {
    told.push_back("Remove " + tumo::EnumNameString(sid) + " " + soid);
  };
  Hooks().scenes.MoveCharacterObject = [&](SceneId sid, const std::string& slot, const std::string& soid) {
    told.push_back("Move " + tumo::EnumNameString(sid) + " " + slot + " " + soid);
  };
  // The inner part slot[2] reaches the hook as the text "2". The child's object is first removed
  // from its old scene and then placed in the new one, and the order of the entries in told checks
  // this.
  EXPECT_TRUE(Run("characterChangeSceneSlots[Park]:slot[2]").Done());
  EXPECT_EQ(child.CurrentSceneId, SceneId::Park);
  EXPECT_EQ(told, (std::vector<std::string>{"Remove Home Character_0", "Move Park 2 Character_0"}));
}

TEST_F(TriggerEffectTest, NewCharacterComesAfterItsPopupAndOpensTheList) {
  // Stays -1 if the list is never opened, which no valid index can equal.
  int listAt = -1;
  Hooks().hud.CharacterListButton = [&](int index) { listAt = index; };
  const int before = system->GetCharacterCount();
  engine::Task run = Run("addNewCharacter[TumoNormal][Park][4][3]");
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].what, "T(dialogue_new_character)");
  EXPECT_EQ(system->GetCharacterCount(), before);
  Close();
  EXPECT_EQ(system->GetCharacterCount(), before + 1);
  // Indexes start at 0, so the count before the addition is the index of the new character.
  EXPECT_EQ(listAt, before);
  // The third parameter of the word is the starting Happiness.
  EXPECT_EQ(system->GetCharacterData(before)->Happiness, 4);
}

// The scene hook must not be called while the message is open, and exactly once after it closes.
TEST_F(TriggerEffectTest, UnlockSceneAfterItsPopup) {
  std::vector<SceneId> unlocked;
  Hooks().scenes.UnlockScene = [&](SceneId sid) { unlocked.push_back(sid); };
  engine::Task run = Run("unlockScene[Park]");
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].what, "T(dialogue_new_scene_unlock) Park");
  EXPECT_TRUE(unlocked.empty());
  Close();
  EXPECT_EQ(unlocked, std::vector<SceneId>{SceneId::Park});
}

// Each hook writes its call into told, so a single comparison checks the arguments and the order.
// The words that change game state instead of calling a hook are checked on the system afterwards.
TEST_F(TriggerEffectTest, ServiceWordsTellTheirService) {
  Hooks().hud.ShopButton = [&](const std::string& id) { told.push_back("Shop " + id); };
  Hooks().hud.MiniGameButton = [&] { told.push_back("MiniGames"); };
  Hooks().audio.PlayAudioId = [&](tumo::AudioId id, bool stop) {
    told.push_back("Audio " + tumo::EnumNameString(id) + (stop ? " alone" : ""));
  };
  Hooks().store.EnableProduct = [&](const std::string& id) { told.push_back("Enable " + id); };
  Hooks().store.DisableProduct = [&](const std::string& id) { told.push_back("Disable " + id); };
  Hooks().scenes.SetSceneObjectActiveAtScene = [&](SceneId sid, const std::string& soid, bool on) {
    told.push_back("Active " + tumo::EnumNameString(sid) + " " + soid + (on ? " on" : " off"));
  };
  // Knows just one id; a result of false would make the word log a warning, as the test of faulty
  // lines shows.
  Hooks().minigames.UnlockMiniGame = [&](const std::string& id) { return id == "copy"; };
  EXPECT_TRUE(Run("OpenIAPPanel|OpenIAPPanelAtItem[kq_money_100]|OpenMiniGamePanel|PlayAudio[bgm_morning]|"
                  "EnableProduct[kq_friend_boy]|DisableProduct[kq_friend_girl]|setSceneObjectActive[Park][Bench][0]|"
                  "unlockMiniGame[copy]|LockEvent[e1]|UnlockEvent[e2]|bookBattle")
                  .Done());
  // OpenIAPPanel without an item passes an empty id, PlayAudio asks for other sound to stop, and
  // the final [0] of setSceneObjectActive means off.
  EXPECT_EQ(told, (std::vector<std::string>{"Shop ", "Shop kq_money_100", "MiniGames", "Audio bgm_morning alone",
                                            "Enable kq_friend_boy", "Disable kq_friend_girl",
                                            "Active Park Bench off"}));
  EXPECT_TRUE(system->GetEventLock("e1"));
  // Unlocking leaves an entry with the value false. at() would throw if the word had merely
  // removed the entry or written none.
  EXPECT_FALSE(system->eventExtraData.eventLock.at("e2"));
  // The battle is booked two days after the current game day.
  EXPECT_EQ(system->GetBattleGameDay(), system->GetGameDay() + 2);
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(TriggerEffectTest, WordsWithoutTheirServiceLogOneLineAndGoOn) {
  // Clears every hook, including the ones the fixture set up, so each word below finds its service
  // absent.
  Hooks() = {};
  waiting = std::make_unique<tumo::WaitingManager>(*game);
  system->SetResource("gold", 0);
  logs.Clear();
  // The cell runs twice to tell the two kinds of log apart: the info line comes on every run, the
  // warning only the first time.
  for (int run = 0; run < 2; ++run)
    EXPECT_TRUE(Run("nextTutorial|arrowDiscord|removeArrow|OpenMiniGamePanel|dialogueN[x]|changeResource[gold][5]")
                    .Done());
  // The resource line needs no service for the change itself. Without a text it adds 5 at once in
  // each run, which gives 10.
  EXPECT_EQ(system->GetResource("gold"), 10);
  // Five words of the cell lack their service, and two runs of five make 10 lines. changeResource
  // is not among them because it still does its work.
  EXPECT_EQ(logs.Count(engine::LogLevel::Info, "its service is not running"), 10);
  // Each missing service is named once per hook for the game.
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"Tutorial missing: NextTutorial", "Scene mask missing: ArrowDiscord",
                                                  "Scene mask missing: RemoveArrow", "HUD missing: MiniGameButton",
                                                  "Dialogue system missing: Popup",
                                                  "Localization missing: GetStringByKey"}));
}

// Content faults: each logs its warnings and the runner goes on to the next line.
TEST_F(TriggerEffectTest, FaultyLinesWarnAndTheRunnerGoesOn) {
  AddChild();
  Hooks().minigames.UnlockMiniGame = [](const std::string&) { return false; };
  const std::string general = "Invalid format for command '";
  struct Case {
    std::string cell;
    // The exact warnings in order. A bad value may log a specific line before the general one,
    // while some faults, such as bookClass[x], are silent.
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"0", {}},
      {"", {}},
      {"removeArrow|arrowDiscord", {}},
      {"bookClass[x]", {}},
      {"PlayAudio[nothing_such]", {"AudioId: [nothing_such] does not existed."}},
      {"goScene[Nowhere]", {"SceneId: [Nowhere] does not existed."}},
      {"dialoguen[x]", {general + "dialoguen'."}},
      {"dialogueN", {general + "dialogueN'."}},
      {"changeEmotion[x]", {general + "changeEmotion'."}},
      {"changeResource[money][x]", {"Parameter for changeResource must be integer", general + "changeResource'."}},
      {"changeResource[money]", {general + "changeResource'."}},
      {"setResource[money][1.5]", {"Parameter for setResource must be integer", general + "setResource'."}},
      {"fillEnergyPercent[half]", {"Parameter for fillEnergyPercent must be integer", general + "fillEnergyPercent'."}},
      {"characterChangeHappy[x]", {general + "characterChangeHappy'."}},
      {"characterChangeSkin[Batman]", {"CharacterSkinId[Batman] not found", general + "characterChangeSkin'."}},
      {"unlockSkin[Batman]", {"CharacterSkinId[Batman] not found", general + "unlockSkin'."}},
      {"unlockSkin[TumoBun][TumoNerd]", {general + "unlockSkin'."}},
      {"characterChangeSceneSlots", {"Bug", general + "characterChangeSceneSlots'."}},
      {"addNewCharacter[TumoNormal][Park][4]", {general + "addNewCharacter'."}},
      {"unlockScene[Moon]", {"Scene(Moon) does not exist.", general + "unlockScene'."}},
      {"unlockMiniGame[chess]", {"MiniGame with Id(chess) does not exist.", general + "unlockMiniGame'."}},
      {"TriggerEvent[e][es][soon]", {general + "TriggerEvent'."}},
      {"wait[a][60][s[Home]:so[Bed]][0]", {general + "wait'."}},
      {"takeClass[1]", {general + "takeClass'."}},
  };
  for (const Case& c : cases) {
    system->SetResource("gold", 0);
    // The added gold line must not open a message, or the run would wait and Done() would be
    // false.
    missingKeys = {"dialogue_resource_gold_increase"};
    // The extra line is a probe: gold becomes 1 only if the runner got past the faulty line. The
    // empty cell is left empty to test just that, so its gold stays 0.
    const std::string cell = c.cell.empty() ? "" : c.cell + "|changeResource[gold][1]";
    // Parsed before the logs are cleared, so that only warnings from running the cell are
    // compared.
    tumo::MultipleCommand parsed = tumo::CSVReader::ParseCommand(cell, -1);
    logs.Clear();
    engine::Task run = tumo::CommandToTriggerEffect(std::move(parsed), "");
    EXPECT_TRUE(run.Done()) << c.cell;
    EXPECT_EQ(Warnings(), c.warnings) << c.cell;
    EXPECT_EQ(system->GetResource("gold"), c.cell.empty() ? 0 : 1) << c.cell;
  }
  EXPECT_TRUE(popups.empty());
}

// Words that need a child log the general warning and end at once when there is none, even though
// their parameters are well formed.
TEST_F(TriggerEffectTest, CharacterWordsWithoutAChildWarn) {
  RemoveCharacters();
  for (const char* cell : {"characterChangeHappy[1]", "characterChangeIq[1]", "dialogueC[x]", "changeEmotion[Sad]",
                           "AddCharacterDiary[x]", "characterChangeSceneSlots[Park]", "unlockSkin[TumoBun]"}) {
    EXPECT_TRUE(Run(cell).Done()) << cell;
    // Takes the part before the first '[', so "dialogueC[x]" is expected in the warning as
    // "dialogueC".
    const std::string word = std::string(cell).substr(0, std::string(cell).find('['));
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Invalid format for command '" + word + "'."}) << cell;
  }
  // A class has to be booked first: without a booking takeClass ends before it needs a child, and
  // no warning would come.
  system->BookClass(1);
  EXPECT_TRUE(Run("takeClass").Done());
  EXPECT_EQ(Warnings().size(), 1u);
}

// During the tutorial both modes used here, 0 and 1, give a wait of zero seconds with no phase to
// wait for, although the cell asks for 600. The waits are still recorded, under the id with
// "waiting_" in front.
TEST_F(TriggerEffectTest, WaitInTheTutorialLastsNothing) {
  system->playerData.CurrentGameTime = GameTime::Tutorial;
  EXPECT_TRUE(Run("wait[nap][600][s[Home]:so[Bed]][changeResource[gold][5]][0]|"
                  "wait[walk][600][s[Park]:so[Bench]][0][1]")
                  .Done());
  for (const char* id : {"waiting_nap", "waiting_walk"}) {
    const tumo::WaitingEventPresistentData* data = waiting->FindWaitingEvent(id);
    ASSERT_NE(data, nullptr) << id;
    EXPECT_EQ(data->Duration, 0);
    EXPECT_EQ(data->UntilGameTime, GameTime::None);
  }
  // The effect has brackets of its own and must be kept whole as text, to be run when the wait is
  // over.
  EXPECT_EQ(waiting->FindWaitingEvent("waiting_nap")->EffectString, "changeResource[gold][5]");
  EXPECT_EQ(waiting->FindWaitingEvent("waiting_nap")->SourceScene, SceneId::Home);
  EXPECT_EQ(waiting->FindWaitingEvent("waiting_nap")->SourceSceneObject, "Bed");
}

// The last parameter selects the mode. Mode 0 uses the given seconds, 60. Mode 1 ignores them and
// waits for the next phase: from 10:00 that is three hours, or 10800 seconds. Mode 2 gives a
// duration of 0 without a warning, and so do seconds that are no number in mode 0, but with one.
TEST_F(TriggerEffectTest, WaitModes) {
  SetClock("2026-03-02T10:00:00");
  system->playerData.CurrentGameTime = GameTime::MorningStart;
  EXPECT_TRUE(Run("wait[a][60][s[Home]:so[Bed]][0][0]|wait[b][60][s[Home]:so[Desk]][0][1]|"
                  "wait[c][x][s[Home]:so[Tv]][0][0]|wait[d][60][s[Home]:so[Door]][0][2]")
                  .Done());
  EXPECT_EQ(waiting->FindWaitingEvent("waiting_a")->Duration, 60);
  EXPECT_EQ(waiting->FindWaitingEvent("waiting_b")->Duration, 3 * 3600);
  EXPECT_EQ(waiting->FindWaitingEvent("waiting_b")->UntilGameTime, GameTime::AfternoonStart);
  EXPECT_EQ(waiting->FindWaitingEvent("waiting_c")->Duration, 0);
  EXPECT_EQ(waiting->FindWaitingEvent("waiting_d")->Duration, 0);
  // The warning counts parameters from 0, so parameter 1 is the seconds, the second value in the
  // line.
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Parameter 1 for command 'wait' should be Integer."});
}

// The fault does not stop the wait: it is recorded with an empty object name beside the one
// warning.
TEST_F(TriggerEffectTest, WaitPositionWithoutAnObjectWarnsAndHasNoLog) {
  EXPECT_TRUE(Run("wait[a][60][s[Home]][0][0]").Done());
  EXPECT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(waiting->FindWaitingEvent("waiting_a")->SourceSceneObject, "");
}

// The first free id is "tid_0". The short phase name "es" is read as EveningStart, and the delay
// of 2 days is stored next to the current game day, from which it is counted.
TEST_F(TriggerEffectTest, TriggerEventSchedulesWithAFreeId) {
  system->playerData.CurrentGameTime = GameTime::MorningStart;
  EXPECT_TRUE(Run("TriggerEvent[party][es][2]").Done());
  const tumo::TriggerEventPresistentData* data = waiting->FindTriggerEvent("tid_0");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->EventId, "party");
  EXPECT_EQ(data->TriggerTime, GameTime::EveningStart);
  EXPECT_EQ(data->DelayDay, 2);
  EXPECT_EQ(data->StartGameDay, system->GetGameDay());
}

TEST_F(TriggerEffectTest, SetupLineEffectNamesItsObjectAndRunsOnItsOwn) {
  Hooks().scenes.FindSceneObjectName = [](const std::string& soid) -> std::optional<std::string> {
    if (soid == "Bed") return "The bed";
    return std::nullopt;
  };
  system->SetResource("money", 0);
  // No task is kept here, so the effect has to stay alive by itself until its message is closed.
  tumo::SetupLineEffect("changeResource[money][5]", "Bed");
  EXPECT_TRUE(logs.Contains("Line Effect Soid: The bed"));
  EXPECT_EQ(popups.size(), 1u);
  Close();
  EXPECT_EQ(system->GetResource("money"), 5);
  logs.Clear();
  // An object that cannot be found is worth a warning but does not stop the effect from running.
  EXPECT_TRUE(tumo::SetupLineEffectAsync("0", "Ghost").Done());
  EXPECT_EQ(Warnings(), std::vector<std::string>{"No SceneObject [Ghost] on current scene."});
}

// The runner holds every word's line to the word's row before the word runs:
// one check of count and values for all words.
TEST(EffectLineFaults, EachWordsRowJudgesItsCountAndTheValuesTheGameReads) {
  struct Case {
    const char* line;
    bool refused;
    std::size_t parameter;  // the value refused; kCount: the count
  };
  // Stands for a wrong count in the table; it is larger than any parameter index used there, so
  // the two cannot be confused.
  constexpr std::size_t kCount = 99;
  const Case cases[] = {
      {"changeResource[money][5]", false, 0},
      {"changeResource[money]", true, kCount},
      {"changeResource[money][5][6]", true, kCount},
      {"changeResource[money][x]", true, 1},
      {"nextTutorial[now]", true, kCount},
      {"takeClass[1]", true, kCount},
      {"characterChangeHappy[1.5]", true, 0},
      {"changeEmotion[Sad]", false, 0},
      {"changeEmotion[Glum]", true, 0},
      {"goScene[3]", true, 0},  // scenes are named when the game runs them
      {"addNewCharacter[TumoNormal][Park][4][5]", false, 0},
      {"addNewCharacter[TumoNormal][Moon][4][5]", true, 1},
      {"addNewCharacter[TumoNormal][Park][4][x]", true, 3},
      {"setSceneObjectActive[Park][Bench][maybe]", false, 0},
      // Ids and phases are read as written: the content checker holds them to the tables.
      {"unlockMiniGame[chess]", false, 0},
      {"TriggerEvent[party][soon][2]", false, 0},
      {"TriggerEvent[party][es][two]", true, 2},
      // "wait" reads its seconds in one mode alone, so only its count is judged.
      {"wait[a][x][s[Home]:so[Bed]][0][0]", false, 0},
      {"wait[a][60][s[Home]:so[Bed]][0]", true, kCount},
  };
  for (const Case& c : cases) {
    engine::LogCapture quiet;
    const tumo::MultipleCommand cell = tumo::CSVReader::ParseCommand(c.line, -1);
    const tumo::SubCommand& main = cell.line.at(0).mainCommand;
    const tumo::EffectWord* word = tumo::FindEffectWord(main.command);
    // The pointer is dereferenced next, so an unknown word has to end the test here.
    ASSERT_NE(word, nullptr) << c.line;
    const std::optional<tumo::LineFault> fault = tumo::FaultOf(*word, main);
    ASSERT_EQ(fault.has_value(), c.refused) << c.line;
    if (fault) {
      // Parameters are counted from 0, so changeResource[money][x] is refused at 1. A fault
      // without a parameter means the count was wrong and is turned into kCount for the
      // comparison.
      EXPECT_EQ(fault->parameter.value_or(kCount), c.parameter) << c.line;
    }
  }
}

// Every word given one parameter too many is refused before it runs: told
// as its row says (the general warning unless the word has its own), its
// service never called, and the runner goes on.
TEST_F(TriggerEffectTest, EveryWordGivenTooManyParametersIsRefusedAlike) {
  AddChild();
  // Returns true so that a call that slipped through would show up in told and not as a warning
  // about an unknown id.
  Hooks().minigames.UnlockMiniGame = [this](const std::string& id) {
    told.push_back("UnlockMiniGame " + id);
    return true;
  };
  const std::string general = "Invalid format for command '";
  // Words whose result differs from the single general warning. An empty list means that nothing
  // may be logged.
  const std::map<std::string, std::vector<std::string>> ownWarnings = {
      {"0", {}},
      {"bookClass", {}},
      {"characterChangeSceneSlots", {"Bug", general + "characterChangeSceneSlots'."}},
  };
  for (const tumo::EffectWord& row : tumo::EffectWords()) {
    const std::string word(row.word.word);
    // One value here and one more for each parameter in the row make exactly one too many: a word
    // with two parameters gets three.
    std::string line = word + "[x]";
    for (std::size_t i = 0; i < row.word.parameters.size(); ++i) line += "[x]";
    const auto own = ownWarnings.find(word);
    const std::vector<std::string> expected = own != ownWarnings.end() ? own->second
                                                                     : std::vector<std::string>{general + word + "'."};
    system->SetResource("gold", 0);
    missingKeys = {"dialogue_resource_gold_increase"};
    logs.Clear();
    EXPECT_TRUE(Run(line + "|changeResource[gold][1]").Done()) << line;
    EXPECT_EQ(Warnings(), expected) << line;
    EXPECT_EQ(system->GetResource("gold"), 1) << line;
  }
  // Checked once after the loop, since popups, dialogues and told gather entries from all the
  // words; one wrong call by any word is enough to fail.
  EXPECT_TRUE(popups.empty());
  EXPECT_TRUE(dialogues.empty());
  EXPECT_TRUE(told.empty());
}

// The typed entries of the resource words do what the lines of their words do.
TEST_F(TriggerEffectTest, TypedEntriesDoWhatTheirWordsLinesDo) {
  struct Case {
    std::string line;
    // Stored as a function so that the effect starts only inside outcome, after the resources have
    // been reset.
    std::function<engine::Task()> typed;
  };
  const Case cases[] = {
      {"changeResource[money][-30]", [] { return tumo::ChangeResourceEffect("money", -30); }},
      {"changeResource[gold][7]", [] { return tumo::ChangeResourceEffect("gold", 7); }},  // no text: at once
      {"changeResource[money][0]", [] { return tumo::ChangeResourceEffect("money", 0); }},
      {"changeResource[][5]", [] { return tumo::ChangeResourceEffect("", 5); }},
      {"fillEnergyPercent[50]", [] { return tumo::FillEnergyPercentEffect(50); }},
      {"fillEnergyPercent[-25]", [] { return tumo::FillEnergyPercentEffect(-25); }},
      {"fillEnergyPercent[1]", [] { return tumo::FillEnergyPercentEffect(1); }},  // rounds to 0, still told
  };
  missingKeys = {"dialogue_resource_gold_increase"};
  // What a run shows and leaves: its messages, then money, gold and energy.
  const auto outcome = [&](const std::function<engine::Task()>& start) {
    // Both ways of starting must begin from the same state. From here fillEnergyPercent[50] adds
    // 15 and ends at 25, while [-25] is -7.5, rounds to -8 and ends at 2.
    system->SetMaxResource("energy", 30);
    system->SetResource("energy", 10);
    system->SetResource("money", 100);
    system->SetResource("gold", 1);
    popups.clear();
    engine::Task run = start();
    std::vector<std::string> seen;
    for (const Shown& shown : popups) seen.push_back(shown.what + "/" + shown.soid);
    // Read before Close(), as afterwards a run that waited looks the same as one that ended at
    // once.
    const bool waited = !run.Done();
    if (waited) Close();
    EXPECT_TRUE(run.Done());
    seen.push_back(waited ? "waited" : "at once");
    for (const char* id : {"money", "gold", "energy"}) seen.push_back(std::to_string(system->GetResource(id)));
    return seen;
  };
  for (const Case& c : cases) {
    // The line's result serves as the expected value, so the typed function is held to its
    // messages, speakers, waiting and final amounts together.
    const std::vector<std::string> byLine = outcome([&] { return Run(c.line); });
    EXPECT_EQ(outcome(c.typed), byLine) << c.line;
  }
}

}  // namespace
