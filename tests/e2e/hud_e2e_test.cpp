#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "command_run.h"
#include "e2e/run_tumo.h"
#include "x_display.h"

using nlohmann::json;

namespace {

// Runs frames until the start is through and Home answers taps.
void WaitForHome(TumoSession& game) {
  // The fixed run of frames covers the usual start; the loop then gives a slower one up to 60
  // rounds of 10 frames, and ends early once the control lock is 0 and loading is false.
  game({{"cmd", "frames"}, {"n", kStartFrames}});
  json ui = game({{"cmd", "ui"}});
  for (int i = 0; i < 60 && (ui["lockSceneControl"] != 0 || ui["loading"] != false); ++i) {
    game({{"cmd", "frames"}, {"n", 10}});
    ui = game({{"cmd", "ui"}});
  }
  // ASSERT_EQ returns from the enclosing function, which must therefore be void; here it leaves
  // this helper, not the test that called it.
  ASSERT_EQ(ui["lockSceneControl"], 0) << ui;
}

// Looks for the exact name in the button list that "ui" reports. A button covered by a popup is
// missing from that list, which is how the tests below tell what lies on top.
bool Reachable(TumoSession& game, const std::string& name) {
  const json buttons = game({{"cmd", "ui"}})["buttons"];
  return std::find(buttons.begin(), buttons.end(), name) != buttons.end();
}

// Returns the answer to the tap itself, taken before the extra frame. That frame lets the game act
// on the tap, so a query made right after sees the result.
json Tap(TumoSession& game, const std::string& name) {
  json answer = game({{"cmd", "tapNode"}, {"name", name}});
  game({{"cmd", "frames"}, {"n", 1}});
  return answer;
}

// Ends with "--save " so that a test only appends its path. The fixed seed, clock and locale make
// the start repeatable: English captions and a morning scene.
const std::string kOptions = "--seed 1 --clock 2026-01-05T10:00:00 --locale en-GB --save ";

}  // namespace

// A player turns music and sound off and picks Traditional Chinese in the
// settings, with taps only; the HUD and the next chat speak Chinese at once,
// and a restart on the same save finds it all kept.
TEST(HudE2E, SettingsByTapsAreShownAtOnceAndKeptOverARestart) {
  const std::string save = FreshSavePath("hud_settings");
  {
    TumoSession game(kOptions + save);
    SkipTutorial(game);
    WaitForHome(game);
    json hud = game({{"cmd", "hud"}});
    ASSERT_EQ(hud["shown"], true) << hud;
    EXPECT_EQ(hud["energy"], "30/100");
    EXPECT_EQ(hud["captions"]["SettingButtonObj"], "Settings");
    EXPECT_EQ(hud["popup"], nullptr);
    ASSERT_TRUE(Reachable(game, "SettingButtonObj"));

    ASSERT_EQ(Tap(game, "SettingButtonObj")["ok"], true);
    hud = game({{"cmd", "hud"}});
    ASSERT_EQ(hud["popup"], "SettingMenu") << hud;
    EXPECT_EQ(hud["settings"]["music"], true);
    EXPECT_EQ(hud["settings"]["sound"], true);
    EXPECT_FALSE(Reachable(game, "ShopButtonObj")) << "the settings cover the HUD";

    ASSERT_EQ(Tap(game, "MusicToggle")["ok"], true);
    ASSERT_EQ(Tap(game, "SoundToggle")["ok"], true);
    hud = game({{"cmd", "hud"}});
    EXPECT_EQ(hud["settings"]["music"], false);
    EXPECT_EQ(hud["settings"]["sound"], false);
    // The menu's switches could change without any effect on the sound, so the audio state is
    // asked for separately.
    const json audio = game({{"cmd", "audio"}});
    EXPECT_EQ(audio["musicOn"], false);
    EXPECT_EQ(audio["soundOn"], false);
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(audio["music"].empty()) << "the morning music plays";
    for (const json& player : audio["music"]) EXPECT_EQ(player["paused"], true) << audio;

    ASSERT_EQ(Tap(game, "LanguageButton")["ok"], true);
    game({{"cmd", "frames"}, {"n", 1}});
    ASSERT_EQ(Tap(game, "LanguageRow_ChineseTrad")["ok"], true);
    EXPECT_EQ(game({{"cmd", "language"}})["language"], "ChineseTrad");
    hud = game({{"cmd", "hud"}});
    EXPECT_EQ(hud["captions"]["SettingButtonObj"], "設定") << hud;
    EXPECT_EQ(hud["captions"]["ShopButtonObj"], "商店");
    EXPECT_EQ(hud["settings"]["texts"]["MusicToggleLabel"], "音樂");
    // The list's own close control, then the settings'.
    ASSERT_EQ(hud["settings"]["languageList"], true);
    EXPECT_TRUE(Reachable(game, "LanguageRow_English"));
    EXPECT_FALSE(Reachable(game, "MusicToggle")) << "the list covers the settings";
    game({{"cmd", "tap"}, {"x", 940}, {"y", 340}});  // the list's close control, top right of its panel
    hud = game({{"cmd", "hud"}});
    // The first close must take away the language list alone and leave the settings open beneath
    // it.
    ASSERT_EQ(hud["popup"], "SettingMenu") << hud;
    ASSERT_EQ(hud["settings"]["languageList"], false) << hud;
    ASSERT_EQ(Tap(game, "CloseButton")["ok"], true);
    ASSERT_EQ(game({{"cmd", "hud"}})["popup"], nullptr);

    // The next chat: the phone's message, in Chinese.
    ASSERT_EQ(Tap(game, "PhoneButtonObj")["ok"], true);
    json popup = game({{"cmd", "popup"}});
    // The message's text appears over time, so this polls for at most 300 frames and stops as soon
    // as all of it is revealed.
    for (int i = 0; i < 60 && popup["revealed"] != true; ++i) {
      game({{"cmd", "frames"}, {"n", 5}});
      popup = game({{"cmd", "popup"}});
    }
    ASSERT_EQ(popup["open"], true) << popup;
    EXPECT_NE(popup["text"].get<std::string>().find("手機還沒有訊號"), std::string::npos) << popup;
    EXPECT_EQ(game({{"cmd", "quit"}})["ok"], true);
  }
  {
    // The options still say en-GB, so Chinese captions here can come only from the save. The first
    // session has quit and gone out of scope before this one opens the same file.
    TumoSession game(kOptions + save);
    WaitForHome(game);
    json hud = game({{"cmd", "hud"}});
    EXPECT_EQ(hud["captions"]["SettingButtonObj"], "設定") << hud;
    const json audio = game({{"cmd", "audio"}});
    EXPECT_EQ(audio["musicOn"], false);
    EXPECT_EQ(audio["soundOn"], false);
    ASSERT_FALSE(audio["music"].empty()) << "the morning music plays";
    for (const json& player : audio["music"]) EXPECT_EQ(player["paused"], true) << audio;
    ASSERT_EQ(Tap(game, "SettingButtonObj")["ok"], true);
    hud = game({{"cmd", "hud"}});
    EXPECT_EQ(hud["settings"]["music"], false);
    EXPECT_EQ(hud["settings"]["sound"], false);
    EXPECT_EQ(hud["settings"]["texts"]["Title"], "設定");
    EXPECT_EQ(game({{"cmd", "language"}})["language"], "ChineseTrad");
  }
}

// The chat's text size on the phone's message: opened with a tap, read, and
// closed with a tap once it shows whole.
int PhoneChatFontSize(TumoSession& game) {
  EXPECT_EQ(Tap(game, "PhoneButtonObj")["ok"], true);
  json popup = game({{"cmd", "popup"}});
  for (int i = 0; i < 60 && popup["revealed"] != true; ++i) {
    game({{"cmd", "frames"}, {"n", 5}});
    popup = game({{"cmd", "popup"}});
  }
  EXPECT_EQ(popup["open"], true) << popup;
  const int size = popup.value("fontSize", 0);
  game({{"cmd", "tap"}, {"x", 540}, {"y", 960}});
  game({{"cmd", "frames"}, {"n", 30}});
  EXPECT_EQ(game({{"cmd", "popup"}})["open"], false);
  return size;
}

// A player sets a large text size and high contrast with taps in the
// settings: the next chat is set 1.25 times as large, and a restart on the
// same save finds both kept; the size button goes round to Normal again.
TEST(HudE2E, TextSizeAndContrastByTapsAreKeptOverARestart) {
  const std::string save = FreshSavePath("hud_text_size");
  int normal = 0;
  {
    TumoSession game(kOptions + save);
    SkipTutorial(game);
    WaitForHome(game);
    normal = PhoneChatFontSize(game);
    ASSERT_GT(normal, 0);
    ASSERT_EQ(Tap(game, "SettingButtonObj")["ok"], true);
    json hud = game({{"cmd", "hud"}});
    EXPECT_EQ(hud["settings"]["textSize"], "Normal") << hud;
    EXPECT_EQ(hud["settings"]["highContrast"], false);
    ASSERT_EQ(Tap(game, "TextSizeButton")["ok"], true);
    ASSERT_EQ(Tap(game, "ContrastToggle")["ok"], true);
    hud = game({{"cmd", "hud"}});
    EXPECT_EQ(hud["settings"]["textSize"], "Large") << hud;
    EXPECT_EQ(hud["settings"]["highContrast"], true);
    EXPECT_EQ(hud["settings"]["texts"]["TextSizeValue"], "Large");
    ASSERT_EQ(Tap(game, "CloseButton")["ok"], true);
    EXPECT_EQ(PhoneChatFontSize(game), std::lround(normal * 1.25));
    EXPECT_EQ(game({{"cmd", "quit"}})["ok"], true);
  }
  {
    TumoSession game(kOptions + save);
    WaitForHome(game);
    EXPECT_EQ(PhoneChatFontSize(game), std::lround(normal * 1.25)) << "the size is kept";
    ASSERT_EQ(Tap(game, "SettingButtonObj")["ok"], true);
    json hud = game({{"cmd", "hud"}});
    EXPECT_EQ(hud["settings"]["textSize"], "Large") << hud;
    EXPECT_EQ(hud["settings"]["highContrast"], true);
    const std::vector<std::string> round{"Larger", "Normal", "Large"};
    for (const std::string& next : round) {
      ASSERT_EQ(Tap(game, "TextSizeButton")["ok"], true);
      EXPECT_EQ(game({{"cmd", "hud"}})["settings"]["textSize"], next);
    }
    ASSERT_EQ(Tap(game, "ContrastToggle")["ok"], true);
    EXPECT_EQ(game({{"cmd", "hud"}})["settings"]["highContrast"], false);
  }
}

// The windowed game under a real X server: the pointer clicks the settings
// button and then the music switch, as a player's mouse would.
TEST(HudE2E, RealClicksOpenTheSettingsAndFlipASwitch) {
  XDisplay display;
  ASSERT_TRUE(display.Ok()) << display.Error();
  TumoSession game(kOptions + FreshSavePath("hud_window"), display.Name());
  SkipTutorial(game);
  WaitForHome(game);
  // Where the two controls are, in reference pixels (tapNode answers the
  // point it taps); the settings are closed again before the clicks.
  const json settings = Tap(game, "SettingButtonObj");
  ASSERT_EQ(settings["ok"], true) << settings;
  const json music = Tap(game, "MusicToggle");
  ASSERT_EQ(music["ok"], true) << music;
  // Flips the music back on, so that the real click later has to turn it off to pass.
  Tap(game, "MusicToggle");
  Tap(game, "CloseButton");
  ASSERT_EQ(game({{"cmd", "hud"}})["popup"], nullptr);
  ASSERT_EQ(game({{"cmd", "audio"}})["musicOn"], true);

  const std::string xdotool = "DISPLAY=" + display.Name() + " timeout 20 xdotool ";
  // With --sync the search waits until the window exists, and the 20 second timeout bounds that
  // wait. The anchored pattern matches the whole title only.
  const CommandRun found = RunCommand(xdotool + "search --sync --name '^Tumo Town$'");
  ASSERT_EQ(found.status, 0) << found.output;
  // The search prints one window id per line; the first is used.
  const std::string window = found.output.substr(0, found.output.find('\n'));
  const CommandRun geometry = RunCommand(xdotool + "getwindowgeometry --shell " + window);
  int width = 0, height = 0;
  ASSERT_EQ(std::sscanf(geometry.output.c_str() + geometry.output.find("WIDTH="), "WIDTH=%d", &width), 1);
  ASSERT_EQ(std::sscanf(geometry.output.c_str() + geometry.output.find("HEIGHT="), "HEIGHT=%d", &height), 1);
  // The 1080 by 1920 picture is fitted into the window and centred. A 1920 by 1080 window gives
  // scale 0.5625, left 656.25 and top 0, so reference point (540, 960) is clicked at (960, 540).
  const float scale = std::min(width / 1080.f, height / 1920.f);
  const float left = (width - 1080 * scale) / 2, top = (height - 1920 * scale) / 2;
  const auto click = [&](const json& at) {
    const int x = static_cast<int>(std::lround(left + at["x"].get<float>() * scale));
    const int y = static_cast<int>(std::lround(top + at["y"].get<float>() * scale));
    return RunCommand(xdotool + "mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
                      " click 1");
  };

  // The click reaches the game through the X server, not as a Driver command, so no answer tells
  // when it has been handled. The loop runs up to 60 frames until the popup shows.
  ASSERT_EQ(click(settings).status, 0);
  json hud = game({{"cmd", "hud"}});
  for (int i = 0; i < 30 && hud["popup"] == nullptr; ++i) {
    game({{"cmd", "frames"}, {"n", 2}});
    hud = game({{"cmd", "hud"}});
  }
  ASSERT_EQ(hud["popup"], "SettingMenu") << hud;
  ASSERT_EQ(click(music).status, 0);
  // Waits for the switch in the same way, since this click also arrives by itself.
  for (int i = 0; i < 30 && hud["settings"]["music"] != false; ++i) {
    game({{"cmd", "frames"}, {"n", 2}});
    hud = game({{"cmd", "hud"}});
  }
  EXPECT_EQ(hud["settings"]["music"], false) << hud;
  EXPECT_EQ(game({{"cmd", "audio"}})["musicOn"], false);
  EXPECT_EQ(game.Close(), 0);
}

// The afternoon's talk waits on the child at Home: Home's HUD has no news of
// elsewhere, and the map, where the home button is hidden, shows the sign
// that an important event waits in another scene.
TEST(HudE2E, TheNewEventSignShowsOnTheMapWhileTheAfternoonTalkWaitsAtHome) {
  TumoSession game(kOptions + FreshSavePath("hud_event_sign"));
  SkipTutorial(game);
  WaitForHome(game);
  game({{"cmd", "phase"}, {"set", "AfternoonStart"}});
  game({{"cmd", "refresh"}, {"time", "AfternoonStart"}});
  game({{"cmd", "frames"}, {"n", 20}});
  PlayToEnd(game);  // the afternoon's greeting
  ASSERT_EQ(game({{"cmd", "events"}})["registry"]["dataBySource"].value("Character_0", ""), "Tumo_AfternoonTalk");
  ASSERT_EQ(game({{"cmd", "scene"}})["id"], "Home");
  EXPECT_EQ(game({{"cmd", "hud"}})["newEventSign"], false) << "the talk waits in the scene shown";

  ASSERT_EQ(Tap(game, "HomeButtonObj")["ok"], true);
  for (int i = 0; i < 60 && game({{"cmd", "scene"}})["id"] != "MainMenu"; ++i) game({{"cmd", "frames"}, {"n", 10}});
  ASSERT_EQ(game({{"cmd", "scene"}})["id"], "MainMenu");
  const json hud = game({{"cmd", "hud"}});
  EXPECT_EQ(hud["shown"], true);
  EXPECT_EQ(hud["homeButton"], false);
  EXPECT_EQ(hud["newEventSign"], true) << hud;
  EXPECT_EQ(game.Close(), 0);
}

// "Restore purchases" answers on screen, over the settings, and a tap closes
// the answer and leaves the settings as they were.
TEST(HudE2E, RestorePurchasesAnswersOnScreen) {
  TumoSession game(kOptions + FreshSavePath("hud_restore"));
  SkipTutorial(game);
  WaitForHome(game);
  ASSERT_EQ(Tap(game, "SettingButtonObj")["ok"], true);
  ASSERT_EQ(Tap(game, "RestoreButton")["ok"], true);
  game({{"cmd", "frames"}, {"n", 30}});
  const json popup = game({{"cmd", "popup"}});
  EXPECT_EQ(popup["open"], true) << popup;
  EXPECT_NE(popup["text"].get<std::string>().find("Your purchases are restored"), std::string::npos) << popup;
  for (int i = 0; i < 3 && game({{"cmd", "popup"}})["open"] == true; ++i) {
    game({{"cmd", "tap"}, {"x", 540}, {"y", 1640}});  // on the chat's box
    game({{"cmd", "frames"}, {"n", 30}});
  }
  EXPECT_EQ(game({{"cmd", "popup"}})["open"], false);
  EXPECT_EQ(game({{"cmd", "hud"}})["popup"], "SettingMenu");
}

// When the part of the day goes on (Start to End) and brings new events, a
// line under the bar says so for a few seconds; a new part of the day, which
// has its cover and greeting, shows none.
TEST(HudE2E, APartOfTheDayGoingOnShowsALineForAFewSeconds) {
  TumoSession game(kOptions + FreshSavePath("hud_cue"));
  SkipTutorial(game);
  WaitForHome(game);
  for (int i = 0; i < 6 && game({{"cmd", "state"}})["phase"] != "AfternoonStart"; ++i) game({{"cmd", "forceNext"}});
  ASSERT_EQ(game({{"cmd", "state"}})["phase"], "AfternoonStart");
  game({{"cmd", "frames"}, {"n", 300}});
  EXPECT_EQ(game({{"cmd", "hud"}})["cue"], nullptr) << "a new part of the day has its own cover and greeting";
  ASSERT_EQ(game({{"cmd", "forceNext"}})["phase"], "AfternoonEnd");
  game({{"cmd", "frames"}, {"n", 2}});
  EXPECT_EQ(game({{"cmd", "hud"}})["cue"], "The afternoon goes on: new things are happening in town.");
  game({{"cmd", "frames"}, {"n", 300}});
  EXPECT_EQ(game({{"cmd", "hud"}})["cue"], nullptr) << "gone after a few seconds";
}

// The line of a part of the day going on leaves with that part: when the
// next part begins within its few seconds (a player who finishes the
// afternoon's work just before six), the evening's cover and greeting do not
// carry the afternoon's line.
TEST(HudE2E, ThePartOfTheDayGoingOnLineLeavesWhenTheNextPartBegins) {
  TumoSession game(kOptions + FreshSavePath("hud_cue_next"));
  SkipTutorial(game);
  WaitForHome(game);
  for (int i = 0; i < 6 && game({{"cmd", "state"}})["phase"] != "AfternoonEnd"; ++i) game({{"cmd", "forceNext"}});
  ASSERT_EQ(game({{"cmd", "state"}})["phase"], "AfternoonEnd");
  game({{"cmd", "frames"}, {"n", 2}});
  ASSERT_EQ(game({{"cmd", "hud"}})["cue"], "The afternoon goes on: new things are happening in town.");
  ASSERT_EQ(game({{"cmd", "forceNext"}})["phase"], "EveningStart");
  game({{"cmd", "frames"}, {"n", 2}});
  EXPECT_EQ(game({{"cmd", "hud"}})["cue"], nullptr) << "the afternoon's line over the evening";
}

// A call that waits on Home's phone makes the HUD's phone ring wherever the
// player is; a tap on it there answers the call, and the ringing stops.
TEST(HudE2E, ACallWaitingAtHomeRingsTheHudsPhoneAndIsAnsweredOnTheMap) {
  // Grandma calls on weekends.
  TumoSession game("--seed 1 --clock 2026-01-10T10:00:00 --locale en-GB --save " + FreshSavePath("hud_phone"));
  SkipTutorial(game);
  WaitForHome(game);
  game({{"cmd", "effect"}, {"text", "setResource[phone][1]"}});  // the tutorial gives the phone its signal
  game({{"cmd", "frames"}, {"n", 2}});
  EXPECT_EQ(game({{"cmd", "hud"}})["phoneRinging"], false);
  ASSERT_EQ(game({{"cmd", "register"}, {"id", "Home_Phone_Grandma"}})["ok"], true);
  game({{"cmd", "frames"}, {"n", 2}});
  EXPECT_EQ(game({{"cmd", "hud"}})["phoneRinging"], true);

  ASSERT_EQ(Tap(game, "HomeButtonObj")["ok"], true);
  for (int i = 0; i < 60 && game({{"cmd", "scene"}})["id"] != "MainMenu"; ++i) game({{"cmd", "frames"}, {"n", 10}});
  ASSERT_EQ(game({{"cmd", "scene"}})["id"], "MainMenu");
  WaitForHome(game);  // the map's cover lifts
  EXPECT_EQ(game({{"cmd", "hud"}})["phoneRinging"], true) << "the call reaches the player in town";
  ASSERT_EQ(Tap(game, "PhoneButtonObj")["ok"], true);
  game({{"cmd", "frames"}, {"n", 30}});
  const json call = game({{"cmd", "popup"}});
  EXPECT_EQ(call["open"], true);
  EXPECT_NE(call["text"].get<std::string>().find("Grandma"), std::string::npos) << call;
  PlayToEnd(game);
  EXPECT_EQ(game({{"cmd", "hud"}})["phoneRinging"], false);
  EXPECT_EQ(game({{"cmd", "events"}})["registry"]["dataBySource"].value("phone", ""), "");
}
