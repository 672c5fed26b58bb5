#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../world/world_fixture.h"
#include "asking_notifier.h"
#include "audio/audio_manager.h"
#include "characters/character_status_ui.h"
#include "characters/tutorial_naming_ui.h"
#include "core/enum_names.h"
#include "core/game_constant.h"
#include "debug/debug_readout.h"
#include "engine/app/driver.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/ui/label.h"
#include "localization/language_button.h"
#include "localization/language_ui.h"
#include "minigames/mini_game_menu_ui.h"
#include "store/shop_ui.h"
#include "localization/localization_manager.h"
#include "tutorial/scene_mask.h"
#include "widgets/condition_button.h"
#include "hud/hud_commands.h"
#include "widgets/object_pool.h"
#include "hud/player_status_ui.h"
#include "hud/setting_popup_ui.h"
#include "world/scene_button.h"

namespace {

using tumo::GameSystem;
using tumo::ObjectType;
using tumo::PlayerStatusUI;
using tumo::SceneId;
using tumo::SettingPopupUI;

// A game with the HUD on Home; a special event waits at Home, a critical one in the park.
class HudTest : public WorldFixture {
 protected:
  // The event table is handed to the base fixture because the game is built there, before this
  // body runs.
  HudTest()
      : WorldFixture("hereSpecial,ms,s[Home]:so[oven],x,,0,1,100,1,1,0,0\n"
                     "parkCritical,ms,s[Park]:so[bench],x,,1,0,100,1,1,0,0\n") {
    hud = PlayerStatusUI::ins();
    scenes->LoadLayout(SceneId::Home);
    Frames(1);
  }

  void Key(int code) {
    // Raised straight on the engine's signals, so the handlers have run when this returns and no
    // frame is needed.
    game->Engine().OnKeyDown.Raise(code);
    game->Engine().OnKeyUp.Raise(code);
  }
  // A tap as a finger makes it: pressed in one frame, released in the next.
  void Tap(engine::Vec2 p) {
    Press(p);
    Release(p);
  }
  // Aims at the centre on the screen and not at the node itself, so a covered button does not get
  // the tap.
  void TapButton(const engine::UiNode* node) { Tap(node->ScreenRect().Center()); }
  // Null when nothing is open and also when the open pop-up is of another kind.
  SettingPopupUI* Settings() { return dynamic_cast<SettingPopupUI*>(hud->PopupInst.Get()); }
  std::vector<std::string> Tappable() { return tumo::TappableButtons().get<std::vector<std::string>>(); }
  static bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  int Warnings() {
    int n = 0;
    // The comparison counts as 1 or 0.
    for (const engine::LogLine& line : logs.Lines()) n += line.level == engine::LogLevel::Warning;
    return n;
  }

  PlayerStatusUI* hud = nullptr;
};

TEST_F(HudTest, EnergyReadsAmountOverTheMaximumTheFriendsRaise) {
  ASSERT_NE(hud, nullptr);
  struct Case {
    bool boy, girl;
    const char* energy;
  };
  // The maximum starts at 100 and each friend adds 100: none gives 100, the boyfriend 200, both
  // 300.
  for (const Case c : {Case{false, false, "30/100"}, Case{true, false, "30/200"}, Case{true, true, "30/300"}}) {
    // The case is copied into the hook, which stays installed after this turn of the loop has
    // ended.
    Hooks().store.GetProductPurchased = [c](const std::string& id) {
      return (c.boy && id == tumo::GameConstant::IAP_Boyfriend) || (c.girl && id == tumo::GameConstant::IAP_Girlfriend);
    };
    // Setting the amount redraws the read-out, so the hook must already answer for this case.
    system->SetResource("energy", 30);
    EXPECT_EQ(hud->Energy->text, c.energy);
  }
  // The read-outs show exactly these sums, so the test relies on both amounts starting at 0.
  system->ChangeResource("money", 1250);
  system->ChangeResource("gold", 7);
  EXPECT_EQ(hud->Money->text, "1250");
  EXPECT_EQ(hud->Premium_Currency->text, "7");
}

TEST_F(HudTest, NothingOpensWhileAPopUpIsOpenAndTheStoreButtonIsOutOfReach) {
  TapButton(hud->SettingButtonObj);
  ASSERT_NE(Settings(), nullptr);
  EXPECT_EQ(hud->PopupType, ObjectType::SettingMenu);
  // Taken while the settings are open, so an equal count later shows that no second locking layer
  // came up.
  const int locks = GameSystem::LockSceneControl;
  // The settings' shade takes the tap meant for the store button.
  TapButton(hud->ShopButtonObj);
  EXPECT_EQ(hud->PopupType, ObjectType::SettingMenu);
  const std::vector<std::string> covered = Tappable();
  EXPECT_FALSE(Has(covered, "ShopButtonObj"));
  EXPECT_FALSE(Has(covered, "oven")) << "the open pop-up locks the scene";
  EXPECT_TRUE(Has(covered, "MusicToggle"));
  // Nor do the hooks that effects and the tutorial call open a second one.
  Hooks().hud.ShopButton("kq_money_100");
  Hooks().hud.MiniGameButton();
  Hooks().hud.CharacterListButton(0);
  Hooks().hud.PopNamingUI(static_cast<int>(tumo::TutorialNamingUI::WhosName::TumoName));
  hud->SettingButton();
  EXPECT_EQ(hud->PopupType, ObjectType::SettingMenu);
  EXPECT_EQ(GameSystem::LockSceneControl, locks);
  // Closed by its own control: everything answers again.
  TapButton(Settings()->CloseButton);
  EXPECT_FALSE(hud->IsPopupInst());
  TapButton(hud->ShopButtonObj);
  EXPECT_EQ(hud->PopupType, ObjectType::ShopMenu);
}

TEST_F(HudTest, IndexMinusOneReopensTheChildSelectedLast) {
  // Set before the first opening, since the pool builds its instances from the template.
  game->GetObjectPool()->SetTemplate(ObjectType::CharacterStatusUI,
                                     [] { return std::make_unique<tumo::CharacterStatusUI>(); });
  // Adds a second child, so that index 1 exists and differs from the default 0.
  system->AddNewCharacter(SceneId::Home, tumo::CharacterSkinId::TumoNormal, 3, 3);
  hud->SetCharacterIndex(1);
  // -1 stands for the index set last, here 1. An index of 0 or more, as at the end of the test, is
  // used as given.
  hud->CharacterListButton(-1);
  auto* status = hud->CharacterPopup.Get();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->CharacterIndex, 1);
  EXPECT_TRUE(Hooks().hud.IsCharacterStatusOpen());
  status->Close();
  EXPECT_FALSE(Hooks().hud.IsCharacterStatusOpen());
  // The index belongs to the HUD and not to the pop-up, so it survives the closing.
  EXPECT_EQ(hud->savedIndex, 1);
  // The portrait is the button: a tap opens the same child again.
  TapButton(hud->TumoListButtonObj);
  ASSERT_NE(hud->CharacterPopup.Get(), nullptr);
  EXPECT_EQ(hud->CharacterPopup->CharacterIndex, 1);
  hud->ClosePopUp();
  hud->CharacterListButton(0);
  EXPECT_EQ(hud->CharacterPopup->CharacterIndex, 0);
}

// A store that remembers where it was asked to scroll.
class ScrollingShop : public tumo::ShopUI {
 public:
  void ScrollToProduct(const std::string& productId) override { scrolledTo = productId; }
  // Differs from an empty id, so a scroll asked with no product could be told from no scroll at
  // all.
  std::string scrolledTo = "(none)";
};

TEST_F(HudTest, TheHooksOpenEachScreenPreparedForItsCaller) {
  tumo::ObjectPool* pool = game->GetObjectPool();
  pool->SetTemplate(ObjectType::ShopMenu, [] { return std::make_unique<ScrollingShop>(); });
  pool->SetTemplate(ObjectType::MiniGameMenu, [] { return std::make_unique<tumo::MiniGameMenuUI>(); });
  pool->SetTemplate(ObjectType::TutorialNamingUI, [] { return std::make_unique<tumo::TutorialNamingUI>(); });

  Hooks().hud.ShopButton("kq_friend_girl");
  auto* shop = dynamic_cast<ScrollingShop*>(hud->PopupInst.Get());
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->scrolledTo, "kq_friend_girl");
  // The shop reaches the HUD through this pointer when its own Close is called.
  EXPECT_EQ(shop->uiParent, hud);
  shop->Close();  // its own close control asks the HUD
  EXPECT_FALSE(hud->IsPopupInst());

  Hooks().hud.MiniGameButton();
  EXPECT_NE(hud->MiniGamePopup.Get(), nullptr);
  hud->MiniGamePopup->Close();
  // The HUD must let go of its typed reference too, or it would go on pointing at a screen that
  // has returned to the pool.
  EXPECT_EQ(hud->MiniGamePopup.Get(), nullptr);

  using Whos = tumo::TutorialNamingUI::WhosName;
  for (const Whos whos : {Whos::TumoName, Whos::PlayerName}) {
    Hooks().hud.PopNamingUI(static_cast<int>(whos));
    auto* naming = dynamic_cast<tumo::TutorialNamingUI*>(hud->PopupInst.Get());
    ASSERT_NE(naming, nullptr);
    EXPECT_EQ(naming->whosName, whos);
    // Closed within the loop because an open pop-up would make the HUD refuse the next one.
    naming->Close();
  }
  EXPECT_FALSE(hud->IsPopupInst());
}

TEST_F(HudTest, TheChatGroupButtonShowsFromTheFirstNewMorning) {
  ASSERT_EQ(system->GetGameDay(), 1);
  // Raised by hand on day 1, so the button is shown to stay hidden even when the HUD refreshes.
  GameSystem::OnGameTimeChanged();
  EXPECT_FALSE(hud->DiscordButtonObj->ActiveSelf());
  // Entering the morning takes the day from 1 to 2 and sends the refresh itself.
  system->ChangeGameTime(tumo::GameTime::MorningStart);
  EXPECT_EQ(system->GetGameDay(), 2);
  EXPECT_TRUE(hud->DiscordButtonObj->ActiveSelf());
}

TEST_F(HudTest, TheNewEventMarkerCountsOnlyOtherScenes) {
  events->currentEvents.AttachEvent("hereSpecial", "oven", false, true);
  // The event was attached directly to the data, so the signal that makes the HUD count again is
  // raised here.
  GameSystem::OnEventDataChanged();
  EXPECT_FALSE(hud->NewEventSign->ActiveSelf()) << "a special event of the scene shown is no news";
  events->currentEvents.AttachEvent("parkCritical", "bench", true, false);
  GameSystem::OnEventDataChanged();
  EXPECT_TRUE(hud->NewEventSign->ActiveSelf());
  // Seen from the park, the park's event is here and Home's is elsewhere.
  scenes->LoadLayout(SceneId::Park);
  EXPECT_TRUE(hud->NewEventSign->ActiveSelf());
}

// Every scene's HUD shows the marker, the map's too, where the home button it
// stands beside is hidden.
TEST_F(HudTest, TheNewEventMarkerShowsWhereverTheHudShowsTheMapIncluded) {
  events->currentEvents.AttachEvent("parkCritical", "bench", true, false);
  for (const SceneId scene : {SceneId::Home, SceneId::MainMenu}) {
    SCOPED_TRACE(tumo::EnumNameString(scene));
    scenes->LoadLayout(scene);
    hud->CheckButton();
    GameSystem::OnEventDataChanged();
    EXPECT_EQ(hud->HomeButtonObj->ActiveInHierarchy(), scene != SceneId::MainMenu);
    EXPECT_TRUE(hud->NewEventSign->ActiveInHierarchy());
  }
}

TEST_F(HudTest, TheHomeButtonLeadsToTheMapAndHidesThereAndThePhoneGreysWhileLocked) {
  TapButton(hud->HomeButtonObj);
  // The map is loaded over several frames; the limit keeps a failed load from hanging the test.
  for (int i = 0; i < 600 && scenes->sid() != SceneId::MainMenu; ++i) Frames(1);
  ASSERT_EQ(scenes->sid(), SceneId::MainMenu);
  EXPECT_FALSE(hud->HomeButtonObj->ActiveSelf());
  // LoadLayout changes the scene at once, so the button can be checked without running frames.
  scenes->LoadLayout(SceneId::Home);
  EXPECT_TRUE(hud->HomeButtonObj->ActiveSelf());

  EXPECT_FALSE(hud->PhoneActive);
  EXPECT_EQ(hud->PhoneButtonObj->color, (engine::Color{0.3f, 0.3f, 0.3f, 1}));
  // The phone is a resource: at 0 the button is grey and inactive, at 1 it turns white.
  system->SetResource("phone", 1);
  EXPECT_TRUE(hud->PhoneActive);
  EXPECT_EQ(hud->PhoneButtonObj->color, engine::Color::White());
}

TEST_F(HudTest, MusicOffPausesThePlayingTrackAtOnceAndIsKeptInTheRecord) {
  tumo::AudioManager* audio = tumo::AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  audio->PlayMusic(tumo::AudioId::bgm_morning);
  ASSERT_EQ(audio->bgmSources.size(), 1u);
  ASSERT_FALSE(audio->bgmSources[0]->IsPaused());
  hud->SettingButton();
  ASSERT_NE(Settings(), nullptr);
  EXPECT_TRUE(Settings()->MusicToggle->IsOn());
  logs.Clear();
  TapButton(Settings()->MusicToggle);
  EXPECT_TRUE(audio->bgmSources[0]->IsPaused()) << "paused in the frame of the tap";
  EXPECT_FALSE(system->GetMusicToggle());
  EXPECT_TRUE(logs.Contains("Music: False"));
  system->SaveAll();
  EXPECT_NE(Records().Load("PlayerData", "").find("\"MusicOn\":false"), std::string::npos);
  // Opened again, the switch shows what the record holds.
  hud->ClosePopUp();
  hud->SettingButton();
  EXPECT_FALSE(Settings()->MusicToggle->IsOn());
  EXPECT_TRUE(Settings()->SoundToggle->IsOn());
}

TEST_F(HudTest, ALinkThatCannotBeOpenedLogsOneWarning) {
  struct Case {
    const char* link;
    bool opens;
  };
  // One well-formed address and three that must be refused: an empty text, a text without a scheme
  // and an address with a space in its host.
  for (const Case c : {Case{"https://chat.tumo-town.example/group", true}, Case{"", false},
                       Case{"chat group", false}, Case{"https://tumo town.example", false}}) {
    SCOPED_TRACE(c.link);
    hud->ChatGroupLink = c.link;
    // The list of opened links grows over the cases, so each one is measured against its length
    // beforehand.
    const std::size_t before = game->Engine().Links().Opened().size();
    logs.Clear();
    hud->DiscordButton();
    EXPECT_EQ(Warnings(), c.opens ? 0 : 1);
    EXPECT_EQ(game->Engine().Links().Opened().size(), before + (c.opens ? 1 : 0));
  }
  // The settings' links go the same way.
  hud->SettingButton();
  TapButton(dynamic_cast<engine::UiNode*>(Settings()->Find("PrivacyButton")));
  EXPECT_EQ(game->Engine().Links().Opened().back(), tumo::GameConstant::Url_Privacy);
}

TEST_F(HudTest, EscapeClosesTheTopPopUpThroughItsCloseControlAndOtherwiseDoesNothing) {
  // Nothing open: nothing changes, not even the debug read-out.
  logs.Clear();
  Key(SDLK_ESCAPE);
  Frames(1);
  EXPECT_FALSE(hud->IsPopupInst());
  EXPECT_FALSE(tumo::DebugReadout::ins()->Shown());
  EXPECT_EQ(scenes->sid(), SceneId::Home);
  // Even a log line would count as a reaction, hence the clearing before the key.
  EXPECT_TRUE(logs.Lines().empty());

  const int locks = GameSystem::LockSceneControl;
  hud->SettingButton();
  TapButton(Settings()->LanguageButton);
  ASSERT_TRUE(Settings()->LangeInst->ActiveSelf());
  // Taking the sounds empties the list, so the clicks that opened the settings and the language
  // list are not counted below.
  tumo::AudioManager::Instance()->TakeEffectsPlayed();
  // Back closes what is on top first: the language list, then the settings.
  Key(SDLK_AC_BACK);
  ASSERT_NE(Settings(), nullptr);
  EXPECT_FALSE(Settings()->LangeInst->ActiveSelf());
  Key(SDLK_ESCAPE);
  EXPECT_FALSE(hud->IsPopupInst());
  EXPECT_EQ(GameSystem::LockSceneControl, locks);
  // Through the close control: its click sound played.
  const std::vector<std::string> effects = tumo::AudioManager::Instance()->TakeEffectsPlayed();
  // Two things were closed since the list was emptied, the language list and the settings, and
  // exactly one of this sound is expected.
  EXPECT_EQ(std::count(effects.begin(), effects.end(), "negative_click"), 1) << testing::PrintToString(effects);
  // Under the loading cover a tap would not reach the close control, nor does Back.
  hud->SettingButton();
  tumo::SceneMask* mask = tumo::SceneMask::ins();
  mask->MaskOn(tumo::LoadingScreenType::Black);
  Key(SDLK_ESCAPE);
  EXPECT_EQ(hud->PopupType, ObjectType::SettingMenu);
  mask->MaskOff();
  // The cover needs time to go after MaskOff, and until then the key would still be ignored.
  Frames(120);
  Key(SDLK_ESCAPE);
  EXPECT_FALSE(hud->IsPopupInst());
  // A stand-in pop-up without a screen of its own closes too.
  hud->MiniGameButton();
  ASSERT_EQ(hud->PopupType, ObjectType::MiniGameMenu);
  Key(SDLK_ESCAPE);
  EXPECT_FALSE(hud->IsPopupInst());
  // The naming pop-up waits for its name: Back leaves it open.
  hud->PopNamingUI(tumo::TutorialNamingUI::WhosName::TumoName);
  ASSERT_EQ(hud->PopupType, ObjectType::TutorialNamingUI);
  Key(SDLK_ESCAPE);
  Key(SDLK_AC_BACK);
  EXPECT_EQ(hud->PopupType, ObjectType::TutorialNamingUI);
}

TEST_F(HudTest, TheArrowOnAHudButtonLeavesOnlyThatButtonTappable) {
  // Kept to compare with the end of the test.
  std::vector<std::string> before = Tappable();
  for (const char* name : {"TumoListButtonObj", "HomeButtonObj", "SettingButtonObj", "ShopButtonObj",
                           "MiniGameButtonObj", "PhoneButtonObj"})
    EXPECT_TRUE(Has(before, name)) << name;
  EXPECT_FALSE(Has(before, "DiscordButtonObj")) << "hidden on day 1";
  EXPECT_TRUE(Has(before, "oven")) << "scene objects follow the HUD's buttons";
  // A smaller distance from the start means an earlier place in the list.
  EXPECT_LT(std::find(before.begin(), before.end(), "SettingButtonObj") - before.begin(),
            std::find(before.begin(), before.end(), "oven") - before.begin());
  tumo::SceneMask* mask = tumo::SceneMask::ins();
  for (const char* name : {"HomeButtonObj", "TumoListButtonObj"}) {
    SCOPED_TRACE(name);
    mask->SetArrow(game->Engine().Screen().Find(name));
    // The arrow locks out the other HUD buttons and the scene objects alike, so the list shrinks
    // to one name.
    EXPECT_EQ(Tappable(), std::vector<std::string>{name});
    TapButton(hud->SettingButtonObj);
    EXPECT_FALSE(hud->IsPopupInst()) << "the lock keeps the settings shut";
    // Removed before the next turn, because the lock belongs to the button pointed at now.
    mask->RemoveArrow();
  }
  // Same names in the same order: removing the arrow has released everything it had locked.
  EXPECT_EQ(Tappable(), before);
}

// The ad sign on the TV is a button of the scene of its own kind: the lists a
// player program reads name it wherever a tap at its centre reaches it.
TEST_F(HudTest, TheAdSignIsListedWhereATapReachesIt) {
  const std::vector<std::string> open = Tappable();
  ASSERT_TRUE(Has(open, "adButton"));
  EXPECT_TRUE(Has(open, "oven"));
  // A press at the middle of its touch area is the sign's own.
  auto* sign = dynamic_cast<tumo::SceneButton*>(game->Engine().World().Find("adButton"));
  ASSERT_NE(sign, nullptr);
  auto* area = sign->Find("Collider");
  ASSERT_NE(area, nullptr);
  const engine::Vec2 centre =
      game->Engine().MainCamera().WorldToScreen(static_cast<engine::SpriteRenderer*>(area->Parent())->WorldRect().Center());
  logs.Clear();
  Tap(centre);
  EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Down"), 1);

  engine::Driver driver(game->Engine());
  game->AddDriverCommands(driver);
  nlohmann::json scene;
  ASSERT_TRUE(driver.Execute(R"({"cmd":"scene"})", scene));
  const auto listed = std::find_if(scene["objects"].begin(), scene["objects"].end(),
                                   [](const nlohmann::json& o) { return o["id"] == "adButton"; });
  ASSERT_NE(listed, scene["objects"].end()) << scene.dump();
  EXPECT_EQ((*listed)["visible"], true);
  EXPECT_EQ((*listed)["event"], nullptr);

  // Under an open pop-up the scene is locked: neither the sign nor an object is listed.
  hud->SettingButton();
  ASSERT_NE(Settings(), nullptr);
  const std::vector<std::string> covered = Tappable();
  EXPECT_FALSE(Has(covered, "adButton"));
  EXPECT_FALSE(Has(covered, "oven"));
}

TEST_F(HudTest, ANewLanguageShowsAtOnceOnTheHudAndTheSettings) {
  hud->SettingButton();
  EXPECT_EQ(hud->Captions()["SettingButtonObj"], "Settings");
  TapButton(Settings()->LanguageButton);
  Frames(1);  // the list makes its rows on its first frame
  auto* row = dynamic_cast<engine::UiNode*>(Settings()->LangeInst->Find("LanguageRow_ChineseTrad"));
  ASSERT_NE(row, nullptr);
  TapButton(row);
  EXPECT_EQ(tumo::LocalizationManager::Instance()->CurrentLanguage, tumo::Language::ChineseTrad);
  // Read with no frame after the tap, for the HUD here and for the open settings below, so neither
  // may wait to be opened again.
  EXPECT_EQ(hud->Captions()["SettingButtonObj"], "設定");
  EXPECT_EQ(hud->Captions()["ShopButtonObj"], "商店");
  EXPECT_EQ(Settings()->Texts()["MusicToggleLabel"], "音樂");
}

// The language list is framed as the other pop-ups are, and ticks the
// language in use: the tick moves with a tap on another row.
TEST_F(HudTest, TheLanguageListTicksTheLanguageInUse) {
  tumo::LocalizationManager::Instance()->ChangeLanguage(tumo::Language::English);
  hud->SettingButton();
  TapButton(Settings()->LanguageButton);
  Frames(1);
  tumo::LanguageUI* list = Settings()->LangeInst;
  ASSERT_NE(list, nullptr);
  EXPECT_NE(dynamic_cast<engine::Image*>(list->Find("Panel"))->sprite, nullptr) << "the pop-ups' frame";
  EXPECT_NE(dynamic_cast<engine::Image*>(list->Find("CloseButton"))->sprite, nullptr) << "the pop-ups' close button";
  const auto ticked = [&] {
    std::vector<std::string> out;
    for (tumo::LanguageButton* row : list->uiInsts)
      if (row->CurrentMark->ActiveInHierarchy() && row->LanguageName->bold) out.push_back(tumo::EnumNameString(row->languageType));
    return out;
  };
  EXPECT_EQ(ticked(), std::vector<std::string>{"English"});
  TapButton(dynamic_cast<engine::UiNode*>(list->Find("LanguageRow_Cantonese")));
  EXPECT_EQ(ticked(), std::vector<std::string>{"Cantonese"});
}

// Where notifications must be allowed, the switch starts off; a refusal of
// the switch turned on by a tap turns it off again with one line under the
// title, which is gone when the settings open again.
TEST_F(HudTest, NotificationsRefusedByTheDeviceSwitchOffWithALine) {
  auto owned = std::make_unique<AskingNotifier>();
  AskingNotifier& asking = *owned;
  game->Engine().UseNotifier(std::move(owned));
  system->LoadAll();
  hud->SettingButton();
  ASSERT_NE(Settings(), nullptr);
  const std::string line = "NotificationRefusedLabel";
  EXPECT_FALSE(Settings()->NotificationToggle->IsOn());
  TapButton(Settings()->NotificationToggle);
  EXPECT_TRUE(Settings()->NotificationToggle->IsOn());
  ASSERT_TRUE(asking.Asking());
  EXPECT_FALSE(Settings()->Texts().contains(line));
  asking.Answer(false);
  EXPECT_FALSE(Settings()->NotificationToggle->IsOn());
  EXPECT_EQ(Settings()->Texts()[line], "Notifications are blocked in this browser.");
  hud->ClosePopUp();
  hud->SettingButton();
  EXPECT_FALSE(Settings()->NotificationToggle->IsOn());
  EXPECT_FALSE(Settings()->Texts().contains(line));
}

TEST_F(HudTest, RestoreAsksTheStore) {
  int restored = 0;
  // Replaces the store's hook with a counter, so the test sees the request without a real store
  // behind it.
  Hooks().store.RestorePurchases = [&restored] { ++restored; };
  hud->SettingButton();
  TapButton(Settings()->RestoreButton);
  EXPECT_EQ(restored, 1);
}

}  // namespace
