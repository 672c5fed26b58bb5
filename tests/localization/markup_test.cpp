/*
 * Pins down how markup tokens in a text are expanded, alone and as part of a key lookup, and how
 * numbered parameters are filled in. The fixture sets up two named characters and a fixed current
 * scene, which the player, child and source tokens draw on. ReplaceSpecialCharacter is called
 * directly for single texts, while GetStringByKey runs table cells through the same expansion.
 * Warnings and progress lines are checked through the captured log, which is cleared first where a
 * count matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_system.h"
#include "localization/localization_fixture.h"

using namespace tumo;

namespace {

// The soid is the speaker handed in with the text, either a character such as Character_1 or a
// scene object; an empty one means there is no speaker.
struct MarkupCase {
  const char* name;
  std::string origin;
  std::string soid;
  std::string expected;
};

class Markup : public LocalizationFixture {
 protected:
  // Both the list and the dictionary are emptied first, so the two characters added here are the
  // ones found at 0 and 1. The second name contains a tag, to show that names are escaped.
  Markup() {
    system->SetPlayerName("Mum");
    system->playerData.Characters.clear();
    system->CharacterDict.clear();
    system->AddNewCharacter(SceneId::Home, CharacterSkinId::TumoNormal, 3, 3);
    system->GetCharacterData(0)->Name = "Tumo";
    system->AddNewCharacter(SceneId::Park, CharacterSkinId::TumoFat, 3, 3);
    system->GetCharacterData(1)->Name = "Bo<b>";
    // A source such as old_bench carries no scene of its own. With Park as the current scene it
    // resolves to the term scene_object_Park_old_bench.
    Hooks().scenes.GetCurrentSceneId = [] { return SceneId::Park; };
  }
};

TEST_F(Markup, ExpandsEachTokenAsTheTableSays) {
  // Tokens need no word boundary after them: in "a@lbb" the @lb becomes the line break and the
  // last b stays text. Tokens that lack a complete group or a speaker are left as written.
  const std::vector<MarkupCase> cases = {
      {"line break", "a@lbb", "", "a\nb"},
      {"bold", "@bold[Hi] there", "", "<b>Hi</b> there"},
      {"nested bold keeps the inner pair", "@bold[a [b] c]", "", "<b>a [b] c</b>"},
      {"bold inside bold", "@bold[x @bold[y] z]", "", "<b>x <b>y</b> z</b>"},
      {"two identical bold tokens", "@bold[A] and @bold[A]", "", "<b>A</b> and <b>A</b>"},
      {"bold without a group stays", "@bold only", "", "@bold only"},
      {"bold with an open group stays", "@bold[open", "", "@bold[open"},
      {"a lone bold does not stop a later one", "@bold and @bold[B]", "", "@bold and <b>B</b>"},
      {"player", "Hi @player!", "", "Hi <b>Mum</b>!"},
      {"child", "@child smiles", "", "<b>Tumo</b> smiles"},
      {"source of a character, its name shown literally", "@source says", "Character_1",
       "<b>Bo&lt;b&gt;</b> says"},
      {"source of a scene object", "@source creaks", "old_bench", "<b>old bench</b> creaks"},
      {"source without a speaker stays", "@source says", "", "@source says"},
      {"skin name, not bold", "@skinName[TumoFat]!", "", "Chubby Tumo!"},
      {"scene object with underscores", "sit on @scene_object_Park_old_bench.", "",
       "sit on <b>old bench</b>."},
      {"scene object of another scene", "@scene_object_Home_lamp", "", "<b>lamp</b>"},
      {"icon", "pay @Icon[money] 5", "", "pay <sprite name=money> 5"},
      {"a missing key expands to nothing inside its tags", "@scene_object_Park_nothing", "", "<b></b>"},
      {"no markup", "plain text", "", "plain text"},
  };
  for (const MarkupCase& c : cases)
    EXPECT_EQ(LocalizationManager::ReplaceSpecialCharacter(c.origin, c.soid), c.expected) << c.name;
}

// Names are typed by the player: the game's markup in a name is shown as written, never expanded.
TEST_F(Markup, TypedNamesAreNeverExpanded) {
  // Each name holds valid markup, so a second pass over text with a name already in it would show.
  // In the last case below, the player's "@child" must survive although a real @child follows it.
  system->SetPlayerName("@child @Icon[money]");
  system->GetCharacterData(0)->Name = "@skinName[TumoFat]@lb";
  system->GetCharacterData(1)->Name = "@scene_object_Park_old_bench";
  const std::vector<MarkupCase> cases = {
      {"player", "Hi @player!", "", "Hi <b>@child @Icon[money]</b>!"},
      {"child", "@child smiles", "", "<b>@skinName[TumoFat]@lb</b> smiles"},
      {"source", "@source says", "Character_1", "<b>@scene_object_Park_old_bench</b> says"},
      {"player then child", "@player and @child", "", "<b>@child @Icon[money]</b> and <b>@skinName[TumoFat]@lb</b>"},
  };
  for (const MarkupCase& c : cases)
    EXPECT_EQ(LocalizationManager::ReplaceSpecialCharacter(c.origin, c.soid), c.expected) << c.name;
}

TEST_F(Markup, ANameOfBlanksReadsAsTheDefaultNameOfTheLanguage) {
  manager->Package().LoadText("Key,English,ChineseTrad\ncharacter_default_name,Piglet,小豬\n", "default name");
  // The blanks include the ideographic space and the no-break space, so a test for ASCII blanks
  // alone would not be enough.
  for (const char* stored : {"", " ", "\t ", "\u3000", "\u00A0 "}) {
    system->GetCharacterData(0)->Name = stored;
    system->GetCharacterData(1)->Name = stored;
    EXPECT_EQ(LocalizationManager::ReplaceSpecialCharacter("Only rice. @child eats it all."),
              "Only rice. <b>Piglet</b> eats it all.");
    EXPECT_EQ(LocalizationManager::ReplaceSpecialCharacter("@source says", "Character_1"), "<b>Piglet</b> says");
    EXPECT_EQ(system->GetCharacterData(0)->Name, stored) << "the stored name stays as it is";
  }
  // The stored names are still blank here, so the default must follow the new language with
  // nothing else changed.
  manager->Package().SetCurrentLanguage("ChineseTrad");
  EXPECT_EQ(LocalizationManager::ReplaceSpecialCharacter("@child"), "<b>小豬</b>");
  system->GetCharacterData(0)->Name = " Bo ";
  EXPECT_EQ(LocalizationManager::ReplaceSpecialCharacter("@child"), "<b> Bo </b>") << "a real name keeps its blanks";
}

TEST_F(Markup, ChildWithNoCharacterIsUnknown) {
  system->playerData.Characters.clear();
  system->CharacterDict.clear();
  // The angle brackets of this placeholder come out unescaped, unlike those in a typed name.
  EXPECT_EQ(LocalizationManager::ReplaceSpecialCharacter("@child"), "<b><Unknown></b>");
}

TEST_F(Markup, BoldLogsWhereItFoundEachGroupInCharacters) {
  // Positions count characters, not UTF-8 bytes: 豬豬說 takes nine bytes but puts the start at 3. The
  // length covers the whole token, so @bold[cd] is 5 + 1 + 2 + 1 = 9.
  struct Case {
    const char* origin;
    const char* line;
  } cases[] = {
      {"ab@bold[cd]", "Start: 2 Length: 9"},
      {"豬豬說@bold[你好]！", "Start: 3 Length: 9"},
      {"é@bold[ü] @bold[x]", "Start: 1 Length: 8"},
  };
  for (const Case& c : cases) {
    // Without this, a line logged for an earlier case could satisfy a later one.
    logs.Clear();
    LocalizationManager::ReplaceSpecialCharacter(c.origin);
    EXPECT_TRUE(logs.Contains(c.line)) << c.origin;
  }
}

TEST_F(Markup, IconsBeyondTheHundredthStayUnexpanded) {
  std::string text;
  // Makes tokens i0 to i104. The first hundred, i0 to i99, are expanded and the last five keep
  // their markup.
  for (int i = 0; i < 105; ++i) text += "@Icon[i" + std::to_string(i) + "]";
  const std::string out = LocalizationManager::ReplaceSpecialCharacter(text);
  EXPECT_NE(out.find("<sprite name=i99>"), std::string::npos);
  EXPECT_EQ(out.find("<sprite name=i100>"), std::string::npos);
  EXPECT_NE(out.find("@Icon[i100]"), std::string::npos);
  EXPECT_NE(out.find("@Icon[i104]"), std::string::npos);
}

TEST_F(Markup, GetStringByKeyLooksUpAndExpands) {
  EXPECT_EQ(manager->GetStringByKey("greeting"), "Hello");
  EXPECT_EQ(manager->GetStringByKey("bold_term"), "<b>Tumo</b> is here");
  EXPECT_EQ(manager->GetStringByKey("todo_term"), "TODO(todo_term)");
  manager->Package().SetCurrentLanguage("ChineseTrad");
  EXPECT_EQ(manager->GetStringByKey("bold_term"), "<b>豬豬</b>在這裡");
}

TEST_F(Markup, MissingKeyOrEmptyCellWarnsAndGivesNothing) {
  logs.Clear();
  EXPECT_EQ(manager->GetStringByKey("no_such_key"), "");
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Localization key[no_such_key] has not been found."), 1);
  // This term has a ChineseTrad cell but an empty English one. It counts as missing, with no
  // fallback to the other column.
  EXPECT_EQ(manager->GetStringByKey("only_chinese"), "");
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Localization key[only_chinese] has not been found."), 1);
}

TEST_F(Markup, TermsThatNameThemselvesEndUnexpanded) {
  logs.Clear();
  // The cell of skin_name_self asks for skin_name_self again, so the lookup has to notice the loop
  // and leave the token as text.
  EXPECT_EQ(manager->GetStringByKey("skin_name_self"), "@skinName[self]");
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Localization key[skin_name_self] refers to itself"), 1);
  // Two terms naming each other come back too, each expanded as far as it can be.
  const std::string text = manager->GetStringByKey("skin_name_ping");
  // The ping term leads to scene_object_Park_pong, whose cell names ping again. Only the leftover
  // token is checked, not the exact tags around it.
  EXPECT_NE(text.find("@skinName[ping]"), std::string::npos) << text;
  EXPECT_GE(logs.Count(engine::LogLevel::Warning, "refers to itself"), 2);
}

TEST(UseParameter, FillsNumberedValues) {
  engine::Log::SetEcho(false);
  // Two values fill the first two tokens; the third has no value and stays.
  EXPECT_EQ(LocalizationManager::UseParameter("@param1 pays @param2 (@param3)", {"Mum", "10"}),
            "Mum pays 10 (@param3)");
  EXPECT_EQ(LocalizationManager::UseParameter("@param2@param1@param1", {"a", "b"}), "baa");
  EXPECT_EQ(LocalizationManager::UseParameter("no tokens", {"a"}), "no tokens");
  // The token for 10 starts with the token for 1.
  std::vector<std::string> ten{"one", "2", "3", "4", "5", "6", "7", "8", "9", "ten"};
  // Number 1 is filled first and turns "@param10" into "one0", so the tenth value finds no token
  // left.
  EXPECT_EQ(LocalizationManager::UseParameter("@param10", ten), "one0");
  engine::Log::SetEcho(true);
}

TEST(UseParameter, LogsTheTextAfterEachStep) {
  engine::Log::SetEcho(false);
  engine::LogCapture logs;
  LocalizationManager::UseParameter("@param1-@param2", {"x", "y"});
  ASSERT_EQ(logs.Lines().size(), 2u);
  // One line is logged for each value, holding the whole text as it stands after that value.
  EXPECT_EQ(logs.Lines()[0].text, "x-@param2");
  EXPECT_EQ(logs.Lines()[1].text, "x-y");
  engine::Log::SetEcho(true);
}

}  // namespace
