/*
 * Checks how the text of a condition cell becomes true or false. Cells are parsed and handed to
 * the event manager, and the answer is compared with the expected one, in several tests together
 * with the warnings logged on the way. A shared fixture sets up one known game (day, clock, money,
 * scenes), and single tests change that state before they ask again. Words that judge a character
 * need one passed in, while general words read the game itself. Tables hold one cell per row, so a
 * new word or edge case is mostly a new row.
 */
#include <optional>
#include <string>

#include "event_fixture.h"

using tumo::SceneId;

namespace {

// From the integer rows on, each row of the general table sets defaultOutput to the opposite of
// expected, so a word that merely hands back the default fails its row.
struct ConditionCase {
  const char* text;
  bool defaultOutput;
  bool expected;
};

// The tables lean on these starting values, so changing one here shifts expected results in
// several tests.
class TriggerConditionTest : public EventFixture {
 protected:
  TriggerConditionTest() {
    // Makes IsWeekday and DayWeekIs[1] true, IsWeekend and DayWeekIs[2] false.
    SetClock("2026-01-05T09:00:00");  // a Monday
    MakeEvents("");
    system->playerData.GameDay = 3;
    // The rows probe both sides of 50: greater than 49 holds, greater than 50 does not, less than
    // 51 holds. The comparisons are strict.
    system->SetResource("money", 50);
    Child().CurrentSceneId = SceneId::Home;
    // Park alone is locked. IsSceneUnLocked[Mars] must therefore be false because Mars names no
    // scene, not because this fake calls it locked.
    fakes.Fill(Hooks().scenes.IsSceneLocked, [](SceneId sid) { return sid == SceneId::Park; });
    // Only the tv at Home is active, which makes the lamp there inactive. The last argument is
    // ignored.
    fakes.Fill(Hooks().scenes.IsSceneObjectActiveAtScene, [](SceneId sid, const std::string& soid, bool) {
      return sid == SceneId::Home && soid == "tv";
    });
    // Matches the soid too, so characterAtSceneSlot[Home]:slot[bed] holds only if the word asks
    // with the child's own soid, Character_0.
    fakes.Fill(Hooks().scenes.IsCharacterAtSceneSlot, [](SceneId sid, const std::string& slot, const std::string& soid) {
      return sid == SceneId::Home && slot == "bed" && soid == "Character_0";
    });
  }
  // Without data no character is passed, so character words come out false. Since defaultOutput is
  // true unless given, a false from a short call is a real answer and not the default. eventId
  // matters to words that look up an event's history.
  bool Eval(const std::string& text, bool defaultOutput = true, const tumo::CharacterPresistentData* data = nullptr,
            const std::string& eventId = "") {
    return manager->CommandToTriggerCondition(Cell(text), eventId, defaultOutput, data);
  }
};

// General words on a Monday, game day 3, 50 money, no battle, the child at Home.
TEST_F(TriggerConditionTest, GeneralWordsJoinLeftToRight) {
  // In the first row (true or false) and false gives false, whereas binding & first would give
  // true or (false and false), which is true.
  const ConditionCase cases[] = {
      // No precedence: (A op B) op C.
      {"IsWeekday|IsWeekend&IsBattle", true, false},
      {"GameDayEqualTo[3]|IsWeekday&IsWeekend", true, false},
      {"IsWeekday&IsWeekend|GameDayEqualTo[3]", true, true},
      // "0" returns what was reached, the rest is ignored.
      {"0", true, true},
      {"0", false, false},
      {"IsWeekend|0|GameDayMoreThan[1]", true, false},
      {"IsWeekday|0|IsWeekend", false, true},
      {"0|IsWeekday", false, false},
      // "Check" groups a nested cell.
      {"GameDayEqualTo[3]|Check[IsWeekday&IsWeekend]", true, true},
      {"Check[IsWeekend|IsWeekday]&GameDayEqualTo[3]", true, true},
      {"Check[IsWeekend|IsWeekday]&GameDayEqualTo[2]", true, false},
      {"Check[Check[GameDayEqualTo[3]]]", false, true},
      {"Check[IsWeekday][IsWeekday]", true, false},
      {"Check", true, false},
      // Integers.
      {"GameDayMoreThan[2]", false, true},
      {"GameDayMoreThan[3]", true, false},
      {"GameDayMoreThan[+2]", false, true},
      {"GameDayMoreThan[-5]", false, true},
      {"GameDayMoreThan[abc]", true, false},
      {"GameDayMoreThan[]", true, false},
      {"GameDayMoreThan[99999999999]", true, false},
      {"GameDayMoreThan[+-1]", true, false},
      {"ResourceGreaterThan[money][49]", false, true},
      {"ResourceGreaterThan[money][50]", true, false},
      {"ResourceLessThan[money][51]", false, true},
      {"ResourceGreaterThan[money][abc]", true, false},
      {"ResourceLessThan[gold][1]", false, true},
      {"DayWeekIs[1]", false, true},
      {"DayWeekIs[2]", true, false},
      {"IsBattle", true, false},
      // Scene parameters: value names, case-sensitive, or numbers.
      {"anyCharacterAtScene[Home]", false, true},
      {"anyCharacterAtScene[1]", false, true},
      {"anyCharacterAtScene[home]", true, false},
      {"anyCharacterAtScene[School]", true, false},
      {"IsSceneUnLocked[Home]", false, true},
      {"IsSceneUnLocked[Park]", true, false},
      {"IsSceneUnLocked[Mars]", true, false},
      {"SceneObjectActive[Home]:so[tv]", false, true},
      {"SceneObjectActive[Home]:any[tv]", false, true},
      {"SceneObjectActive[Home]", true, false},
      {"SceneObjectActive[Mars]:so[tv]", true, false},
      {"SceneObjectInactive[Home]:so[tv]", true, false},
      {"SceneObjectInactive[Home]:so[lamp]", false, true},
      {"SceneObjectInactive[Home]", true, false},
      {"miniGameTotalPlayedCountEqualTo[0]", false, true},
  };
  for (const ConditionCase& c : cases) {
    // Clearing per row ties the warning count to one cell. Unreadable numbers in these general
    // words, such as GameDayMoreThan[abc], are false without a warning, unlike those in the
    // character words.
    logs.Clear();
    EXPECT_EQ(Eval(c.text, c.defaultOutput), c.expected) << c.text << " default " << c.defaultOutput;
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0) << c.text;
  }
}

// A friend in the park makes "anyCharacterAtScene" hold there; "childAtScene" asks for the child alone.
TEST_F(TriggerConditionTest, ChildAtSceneAsksForTheChildNotItsFriends) {
  // The child stays at Home, so Park holds a friend and no child, which is where the two words
  // differ.
  AddCharacter(SceneId::Park);
  const ConditionCase cases[] = {
      {"anyCharacterAtScene[Park]", false, true},
      {"childAtScene[Park]", true, false},
      {"childAtScene[Home]", false, true},
      {"childAtScene[home]", true, false},
  };
  for (const ConditionCase& c : cases) EXPECT_EQ(Eval(c.text, c.defaultOutput), c.expected) << c.text;
  // With nobody left the word must answer false, even though the default passed is true.
  system->playerData.Characters.clear();
  EXPECT_FALSE(Eval("childAtScene[Home]")) << "no child: nowhere";
}

// With nothing to evaluate, the default comes back unchanged, whichever it is.
TEST_F(TriggerConditionTest, ACellWithoutLinesGivesTheDefault) {
  EXPECT_TRUE(manager->CommandToTriggerCondition({}, "", true));
  EXPECT_FALSE(manager->CommandToTriggerCondition({}, "", false));
}

// The same cell is false in the general table. Only IsBattle changes here: (true or false) and
// true is true.
TEST_F(TriggerConditionTest, ABattleMakesTheJoinTrue) {
  system->BookBattle();
  EXPECT_TRUE(Eval("IsWeekday|IsWeekend&IsBattle"));
}

TEST_F(TriggerConditionTest, LastTriggerTimeReadsTheEventsHistory) {
  // Never finished: day 3 minus -1 is 4.
  EXPECT_TRUE(Eval("LastTriggerTimeGreaterThan[3]", true, nullptr, "walk"));
  EXPECT_FALSE(Eval("LastTriggerTimeGreaterThan[4]", true, nullptr, "walk"));
  // Records the event as finished on day 3, so the distance is 3 - 3 = 0 and not above 0. On day 4
  // it becomes 1, and the same cell holds.
  system->CountEvent("walk");
  EXPECT_FALSE(Eval("LastTriggerTimeGreaterThan[0]", true, nullptr, "walk"));
  system->playerData.GameDay = 4;
  EXPECT_TRUE(Eval("LastTriggerTimeGreaterThan[0]", true, nullptr, "walk"));
}

TEST_F(TriggerConditionTest, TheMiniGameWordLogsTheCount) {
  fakes.Fill(Hooks().minigames.MiniGameTotalPlayCount, [] { return 4; });
  EXPECT_TRUE(Eval("miniGameTotalPlayedCountEqualTo[4]"));
  EXPECT_TRUE(logs.Contains("Total play count: 4"));
}

// The score of the game played last, 0 before any game (no mini-game service yet).
TEST_F(TriggerConditionTest, TheLastScoreWordReadsTheGamePlayedLast) {
  struct ScoreCase {
    std::optional<std::int32_t> score;  // none: no game has told its score
    const char* text;
    bool expected;
  };
  const ScoreCase cases[] = {
      {std::nullopt, "miniGameLastScoreEqualTo[0]", true}, {0, "miniGameLastScoreEqualTo[0]", true},
      {7, "miniGameLastScoreEqualTo[0]", false},           {7, "miniGameLastScoreEqualTo[7]", true},
      {7, "miniGameLastScoreEqualTo[abc]", false},
  };
  for (const ScoreCase& c : cases) {
    // Drops the previous row's hook, so a row without a score really runs with no service, which
    // must read as 0.
    Hooks().minigames.MiniGameLastScore = nullptr;
    // The score is copied into the lambda, because the hook outlives this loop and must not refer
    // to the local table.
    if (c.score) Hooks().minigames.MiniGameLastScore = [s = *c.score] { return s; };
    // Passing !c.expected as the default means a returned default can never pass a row.
    EXPECT_EQ(Eval(c.text, !c.expected), c.expected) << c.text << " with score " << c.score.value_or(-1);
  }
}

// A null warning demands that no warning at all is logged. Otherwise the given text must turn up
// exactly once.
struct CharacterCase {
  const char* text;
  bool expected;
  const char* warning;  // with the character; without one every line is false in silence
};

TEST_F(TriggerConditionTest, CharacterWordsWithAndWithoutACharacter) {
  tumo::CharacterPresistentData& child = Child();
  child.Happiness = 4;
  child.Score = 2;
  // Intelligent and BattlePoint differ so that mixed-up fields show. In the row joining both
  // words, 40 > 25 holds but 25 > 39 does not, so the result would turn true if both words read
  // 40.
  child.Intelligent = 40;
  child.BattlePoint = 25;
  child.CharacterStatus = {"sick"};
  const CharacterCase cases[] = {
      {"CharacterHappyGreaterThan[3]", true, nullptr},
      {"CharacterHappyGreaterThan[4]", false, nullptr},
      {"CharacterHappyLessThan[5]", true, nullptr},
      {"CharacterScoreGreaterThan[1]", true, nullptr},
      {"CharacterScoreLessThan[2]", false, nullptr},
      {"CharacterHappyGreaterThan[x]", false, "Parameter for command 'CharacterHappyGreaterThan' must be Integer"},
      {"CharacterScoreLessThan[]", false, "Parameter for command 'CharacterScoreLessThan' must be Integer"},
      {"CharacterIqGreaterThan[39]", true, nullptr},
      {"CharacterIqGreaterThan[40]", false, nullptr},
      {"CharacterIqLessThan[41]", true, nullptr},
      {"CharacterIqLessThan[40]", false, nullptr},
      {"CharacterBattlePointGreaterThan[24]", true, nullptr},
      {"CharacterBattlePointGreaterThan[25]", false, nullptr},
      {"CharacterBattlePointLessThan[26]", true, nullptr},
      {"CharacterBattlePointLessThan[25]", false, nullptr},
      {"CharacterIqGreaterThan[25]&CharacterBattlePointGreaterThan[39]", false, nullptr},
      {"CharacterBattlePointLessThan[x]", false, "Parameter for command 'CharacterBattlePointLessThan' must be Integer"},
      {"CharacterAtScene[Home]", true, nullptr},
      {"CharacterAtScene[1]", true, nullptr},
      {"CharacterAtScene[School]", false, nullptr},
      {"CharacterAtScene[Moon]", false, nullptr},
      {"characterAtSceneSlot[Home]:slot[bed]", true, nullptr},
      {"characterAtSceneSlot[Home]:slot[sofa]", false, nullptr},
      {"characterAtSceneSlot[Home]", false, nullptr},
      {"characterAtSceneSlot[Moon]:slot[bed]", false, nullptr},
      {"CharacterHasStatus[sick]", true, nullptr},
      {"CharacterHasStatus[tired]", false, nullptr},
      {"CharacterNoStatus[sick]", false, nullptr},
      {"CharacterNoStatus[tired]", true, nullptr},
      {"Dance", false, "EveneManager: Condition command 'Dance' does not exist."},
      {"", false, "EveneManager: Condition command '' does not exist."},
  };
  for (const CharacterCase& c : cases) {
    // Parsed before the log is cleared, so anything parsing logs is not counted against the
    // evaluation. The same cell then serves both calls.
    const tumo::MultipleCommand cell = Cell(c.text);
    logs.Clear();
    EXPECT_EQ(manager->CommandToTriggerCondition(cell, "", true, &child), c.expected) << c.text;
    if (c.warning) {
      EXPECT_EQ(logs.Count(engine::LogLevel::Warning, c.warning), 1) << c.text;
    } else {
      EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0) << c.text;
    }
    logs.Clear();
    // The default is true, so false here is the missing character's doing. Even the unknown word
    // Dance, which warns when a character is given, stays silent.
    EXPECT_FALSE(manager->CommandToTriggerCondition(cell, "", true, nullptr)) << c.text << " without a character";
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0) << c.text << " without a character";
  }
}

// A faulty command counts as false and does not end the line: false or true gives true. The two
// lines log one warning each, and the log is not cleared between them.
TEST_F(TriggerConditionTest, AFaultyLineIsFalseAndTheRestIsStillJoined) {
  tumo::CharacterPresistentData& child = Child();
  EXPECT_TRUE(Eval("Dance|GameDayEqualTo[3]", true, &child));
  EXPECT_TRUE(Eval("CharacterHappyGreaterThan[x]|IsWeekday", true, &child));
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 2);
}

// Takes an object's soid in place of a character and evaluates with default false. For "lamp",
// which is no character, the result is false and is still logged. "0" stops at once and returns
// that default.
TEST_F(TriggerConditionTest, SetupLineConditionUsesTheObjectsCharacterAndLogs) {
  Child().Happiness = 5;
  EXPECT_TRUE(manager->SetupLineCondition("CharacterHappyGreaterThan[4]", "Character_0"));
  EXPECT_TRUE(logs.Contains("<color=red>TriggerCondition \"CharacterHappyGreaterThan[4]\" Result (Default False): "
                            "True</color>"));
  EXPECT_FALSE(manager->SetupLineCondition("CharacterHappyGreaterThan[4]", "lamp"));
  EXPECT_TRUE(logs.Contains("Result (Default False): False</color>"));
  EXPECT_FALSE(manager->SetupLineCondition("0", ""));
}

TEST_F(TriggerConditionTest, HostileCellsEndWithoutCrashing) {
  // The innermost condition is true on day 3 and the default is true as well, so the false result
  // shows that the nesting limit cut the evaluation off.
  std::string deep = "GameDayEqualTo[3]";
  for (int i = 0; i < 500; ++i) deep = "Check[" + deep + "]";
  EXPECT_FALSE(Eval(deep));
  EXPECT_GE(logs.Count(engine::LogLevel::Warning, "nested deeper"), 1);
  // Malformed brackets, bare separators and bytes that are not valid UTF-8. The results are
  // ignored, since returning at all is what counts.
  for (const char* text : {"[[[", "]]]|&&", "Check[", "Check[]]", "::::", "|||||", "\xff\xfe", "a[b]:c[d]:e"}) {
    Eval(text, true, &Child());
  }
}

}  // namespace
