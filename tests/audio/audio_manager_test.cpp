/*
 * Runs a whole game over a scratch asset folder and checks what its audio manager plays, by
 * stepping frames of a tenth of a second and then reading the players' volume, pause state and
 * clip. The fixture builds a game for each test, and Start can replace it midway, which also
 * replaces the manager and system pointers the tests use. Requests go in through the manager, the
 * sound and music switches or the game's hooks; results are read from the manager's player lists,
 * the device's one-shot count and the captured log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/audio_manager.h"
#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/gated_audio_device.h"
#include "engine/scratch_folder.h"
#include "game/game.h"
#include "localization/localization_manager.h"
#include "widgets/button_sound.h"

namespace {

using tumo::AudioId;
using tumo::AudioManager;

// A game over an asset folder of a few clips. The silent device loads any
// readable file, so a clip is a file of a few bytes.
class AudioManagerTest : public ::testing::Test {
 protected:
  // The clips have to be on disk before Start builds the game over them. There is deliberately no
  // file for bgm_minigame or negative_click: the missing-clip test depends on their absence, and
  // the decoding test writes bgm_minigame itself.
  AudioManagerTest() {
    engine::Log::SetEcho(false);
    for (const char* clip : {"bgm/bgm_morning", "bgm/bgm_afternoon", "bgm/bgm_evening", "sf/positive_click_weak",
                             "sf/tumo_info", "dialogue/greeting", "dialogue/greeting_c", "dialogue/farewell_z",
                             "dialogue/farewell_c"})
      assets.Write(std::string("audio/") + clip + ".wav", "RIFF");
    Start();
  }
  // The game is destroyed while echo is still off, so anything it logs on the way down is treated
  // like the rest of the test's log.
  ~AudioManagerTest() override {
    game.reset();
    engine::Log::SetEcho(true);
  }

  // A game (again) over the same assets and, when given, the same save file;
  // with `gated`, its sound output decodes behind a gate (GatedAudioDevice).
  void Start(const std::string& savePath = "", bool gated = false) {
    // The old game must be gone before the new one is built. Assigning a new unique_ptr alone
    // would construct the second game while the first was still alive.
    game.reset();
    // This pointed into a device owned by the old game; it stays null unless the new game is
    // gated.
    gatedAudio = nullptr;
    engine::EngineOptions options = tumo::Game::TestOptions();
    options.assetsDir = assets.Path().string();
    options.savePath = savePath;
    if (gated)
      options.makeAudio = [this](engine::Resources& resources) {
        auto device = std::make_unique<GatedAudioDevice>(resources);
        // Ownership moves to the engine with the return, so this plain pointer is valid only as
        // long as the current game lives.
        gatedAudio = device.get();
        return device;
      };
    game = std::make_unique<tumo::Game>(options);
    // Both pointers are fetched again because the earlier ones came from the game destroyed above.
    audio = AudioManager::Instance();
    system = tumo::GameSystem::ins();
    // Start-up messages are dropped so that tests count only the lines their own calls cause.
    logs.Clear();
  }
  // Time advances in whole steps of 0.1 s, rounded up: 0.5 makes five steps, while 0.25 makes
  // three and so runs 0.3 s.
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) game->Engine().Step(0.1f);
  }
  // Looks up with find, since operator[] would insert an empty entry into the very map under test.
  // The returned shared_ptr lets a test keep watching a player after the manager has unlisted it.
  std::shared_ptr<engine::AudioPlayer> Music(const std::string& clip) {
    const auto found = audio->bgmSourceDict.find(clip);
    return found == audio->bgmSourceDict.end() ? nullptr : found->second;
  }
  // Voices are listed under the key that was asked for, not the clip chosen: "farewell" finds the
  // player even when it plays farewell_c.
  std::shared_ptr<engine::AudioPlayer> Voice(const std::string& clip) {
    const auto found = audio->dialogueSourceDict.find(clip);
    return found == audio->dialogueSourceDict.end() ? nullptr : found->second;
  }
  std::uint64_t OneShots() { return game->Engine().Audio().OneShotCount(); }

  ScratchFolder assets;
  engine::LogCapture logs;
  std::unique_ptr<tumo::Game> game;
  AudioManager* audio = nullptr;
  tumo::GameSystem* system = nullptr;
  GatedAudioDevice* gatedAudio = nullptr;
};

TEST_F(AudioManagerTest, TheSameTrackKeepsOnePlayerAndAnotherFadesItOutOverASecond) {
  ASSERT_NE(audio, nullptr);
  audio->PlayMusic(AudioId::bgm_morning);
  Seconds(0.5f);
  const auto morning = Music("bgm_morning");
  ASSERT_NE(morning, nullptr);
  // Five steps into a fade of one second give about 0.5; the tolerance leaves room for one step
  // more or less.
  EXPECT_NEAR(morning->Volume(), 0.5f, 0.15f) << "fading in";
  audio->PlayMusic(AudioId::bgm_morning);
  EXPECT_EQ(audio->bgmSources.size(), 1u);
  EXPECT_EQ(Music("bgm_morning"), morning);
  // Together with the first 0.5 s this makes 1.1 s, just past the end of the fade.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(morning->Volume(), 1.f);
  EXPECT_TRUE(morning->Loop());

  audio->PlayMusic(AudioId::bgm_afternoon);
  ASSERT_EQ(audio->bgmSources.size(), 1u);
  EXPECT_EQ(Music("bgm_morning"), nullptr) << "unlisted at once";
  const auto afternoon = Music("bgm_afternoon");
  ASSERT_NE(afternoon, nullptr);
  EXPECT_NE(afternoon, morning);
  Seconds(0.5f);
  EXPECT_NEAR(morning->Volume(), 0.5f, 0.15f);
  EXPECT_TRUE(morning->IsPlaying()) << "still sounding while it fades";
  EXPECT_NEAR(afternoon->Volume(), 0.5f, 0.15f);
  Seconds(0.7f);
  EXPECT_FALSE(morning->IsPlaying()) << "stopped once faded out";
  EXPECT_FLOAT_EQ(afternoon->Volume(), 1.f);
  EXPECT_TRUE(audio->IsThereAnyMusic());

  // The faded-out player went back to the pool and serves the next track.
  audio->PlayMusic(AudioId::bgm_evening);
  EXPECT_EQ(Music("bgm_evening"), morning);
}

// A tune still decoding costs the frames nothing: it starts on the first
// frame after its decoding is done, the last one asked for winning, and a
// stop meanwhile forgets it.
TEST_F(AudioManagerTest, ATuneStartsOnTheFirstFrameAfterItsDecoding) {
  // The file is added before the second Start, so the gated game is built over a folder that
  // already holds it.
  assets.Write("audio/bgm/bgm_minigame.wav", "RIFF");
  Start("", /*gated=*/true);
  ASSERT_NE(gatedAudio, nullptr);
  // The order matters: the gate opens, all pending decoding finishes, and only then does a frame
  // run in which the manager can start the tune. Closing the gate again holds back whatever is
  // requested next.
  auto decodeThenStep = [&] {
    gatedAudio->Open();
    gatedAudio->FinishPreparing();
    game->Engine().Step(0.1f);
    gatedAudio->Close();
  };

  audio->PlayMusic(AudioId::bgm_morning);
  Seconds(0.5f);
  EXPECT_EQ(Music("bgm_morning"), nullptr) << "nothing to play while it decodes";
  decodeThenStep();
  ASSERT_NE(Music("bgm_morning"), nullptr);
  EXPECT_TRUE(Music("bgm_morning")->IsPlaying());
  EXPECT_EQ(gatedAudio->DecodingsOnMainThread(), 0);

  // Both requests are made while the gate is shut, so the second replaces the first and afternoon
  // never gets a player.
  audio->PlayMusic(AudioId::bgm_afternoon);
  audio->PlayMusic(AudioId::bgm_evening);
  Seconds(0.3f);
  ASSERT_NE(Music("bgm_morning"), nullptr) << "the playing tune goes on meanwhile";
  decodeThenStep();
  EXPECT_EQ(Music("bgm_afternoon"), nullptr);
  ASSERT_NE(Music("bgm_evening"), nullptr);
  EXPECT_EQ(Music("bgm_morning"), nullptr) << "fading out";
  EXPECT_EQ(audio->bgmSources.size(), 1u);

  audio->PlayMusic("bgm_minigame");
  // The stop does two things here: it drops the minigame tune that is still waiting, and it takes
  // the playing evening tune off the list.
  audio->StopMusic();
  decodeThenStep();
  EXPECT_EQ(Music("bgm_minigame"), nullptr);
  EXPECT_TRUE(audio->bgmSources.empty());
  EXPECT_EQ(gatedAudio->DecodingsOnMainThread(), 0);
}

TEST_F(AudioManagerTest, TheMusicSwitchPausesAtOnceAndHoldsForNewTracksAndAfterARestart) {
  ScratchFolder save;
  Start(save / "save.db");
  audio->PlayMusic(AudioId::bgm_morning);
  system->ToggleMusic(false);
  EXPECT_FALSE(audio->MusicOn);
  EXPECT_TRUE(Music("bgm_morning")->IsPaused()) << "paused in the same frame";
  audio->PlayMusic(AudioId::bgm_afternoon);
  EXPECT_TRUE(Music("bgm_afternoon")->IsPaused()) << "a new track starts paused";
  system->ToggleMusic(true);
  EXPECT_TRUE(Music("bgm_afternoon")->IsPlaying());

  system->ToggleMusic(false);
  // The switch is saved explicitly before Start destroys this game; the next one reads the same
  // file and must come up with music off.
  system->SaveAll();
  Start(save / "save.db");
  EXPECT_FALSE(audio->MusicOn);
  audio->PlayMusic(AudioId::bgm_evening);
  EXPECT_TRUE(Music("bgm_evening")->IsPaused());
}

TEST_F(AudioManagerTest, WithSoundOffEffectsDoNotPlayAndVoiceStartsPaused) {
  system->ToggleSound(false);
  audio->PlaySoundEffect(AudioId::positive_click_weak);
  EXPECT_EQ(OneShots(), 0u);
  EXPECT_TRUE(audio->TakeEffectsPlayed().empty());
  audio->PlayDialogue("greeting");
  ASSERT_NE(Voice("greeting"), nullptr);
  EXPECT_TRUE(Voice("greeting")->IsPaused());
  EXPECT_FALSE(Voice("greeting")->Loop());
  // A voice line that is listed but paused does not count as dialogue being heard.
  EXPECT_FALSE(audio->IsThereAnyDialogue());

  system->ToggleSound(true);
  EXPECT_TRUE(Voice("greeting")->IsPlaying());
  audio->PlaySoundEffect(AudioId::positive_click_weak, 0.5f);
  EXPECT_EQ(OneShots(), 1u) << "an effect is not kept back while sound is off";
  EXPECT_EQ(audio->TakeEffectsPlayed(), std::vector<std::string>{"positive_click_weak"});
  // Taking the list also empties it, so a second call returns nothing.
  EXPECT_TRUE(audio->TakeEffectsPlayed().empty());
}

// No plain farewell clip exists, so Cantonese falls to the _z clip and the other languages to _c.
// A plain clip wins over both suffixes, as greeting shows.
TEST_F(AudioManagerTest, AVoiceLineFallsBackByLanguage) {
  struct Case {
    tumo::Language language;
    std::string key;
    std::string clip;  // the resource played, "" for none
  };
  const Case cases[] = {
      {tumo::Language::Cantonese, "farewell", "AudioClip/dialogue/farewell_z"},
      {tumo::Language::English, "farewell", "AudioClip/dialogue/farewell_c"},
      {tumo::Language::Japanese, "farewell", "AudioClip/dialogue/farewell_c"},
      {tumo::Language::Cantonese, "greeting", "AudioClip/dialogue/greeting"},  // its own clip first
      {tumo::Language::Cantonese, "nothing", ""},
  };
  for (const Case& c : cases) {
    // A fresh game per case keeps voices and log lines of the previous case out of the checks.
    Start();
    tumo::LocalizationManager::Instance()->CurrentLanguage = c.language;
    audio->PlayDialogue(c.key);
    const auto voice = Voice(c.key);
    if (c.clip.empty()) {
      EXPECT_EQ(voice, nullptr) << c.key;
      EXPECT_FALSE(logs.Contains("AudioManager")) << "a missing voice line is silent";
      continue;
    }
    ASSERT_NE(voice, nullptr) << c.key;
    EXPECT_EQ(voice->Clip()->Path(), c.clip) << tumo::EnumNameString(c.language);
  }
}

TEST_F(AudioManagerTest, PlayAudioIdPlaysOnlyClipsLoadedBefore) {
  audio->PlayAudioId(AudioId::tumo_info);
  audio->PlayAudioId(AudioId::bgm_evening);
  EXPECT_EQ(OneShots(), 0u);
  EXPECT_TRUE(audio->bgmSources.empty());
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);

  audio->PlaySoundEffect(AudioId::tumo_info);
  // This lookup loads the music clip without playing it, which is enough for PlayAudioId to accept
  // it afterwards.
  ASSERT_NE(audio->FindAudioClip("bgm_evening", "bgm"), nullptr);
  audio->PlayAudioId(AudioId::tumo_info);
  audio->PlayAudioId(AudioId::bgm_evening);
  // One comes from PlaySoundEffect and one from PlayAudioId with tumo_info; the music goes to a
  // looping player's list and adds none.
  EXPECT_EQ(OneShots(), 2u);
  EXPECT_NE(Music("bgm_evening"), nullptr) << "a music name plays as music";
}

TEST_F(AudioManagerTest, AMissingClipLogsOncePerAttemptAndPlaysNothing) {
  const std::string line = "AudioManager: Audio with Key [bgm_minigame] does not exist";
  audio->PlayMusic(AudioId::bgm_minigame);
  audio->PlayMusic(AudioId::bgm_minigame);
  // A failed lookup is not remembered as reported, so each request logs its own line. The second
  // count, without a text, shows that nothing else was logged.
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, line), 2);
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 2) << "no other line";
  EXPECT_TRUE(audio->bgmSources.empty());
  audio->PlaySoundEffect(AudioId::negative_click);
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "AudioManager: Audio with Key [negative_click] does not exist"), 1);
  EXPECT_EQ(OneShots(), 0u);
}

TEST_F(AudioManagerTest, TheHooksReachTheManagerWhileItLives) {
  tumo::GameHooks& hooks = game->Hooks();
  ASSERT_TRUE(hooks.audio.PlayMusic.Ready());
  hooks.audio.PlayMusic(AudioId::bgm_morning);
  hooks.audio.PlaySoundEffect(AudioId::tumo_info, 1);
  hooks.audio.PlayDialogue("greeting", true);
  EXPECT_NE(Music("bgm_morning"), nullptr);
  EXPECT_EQ(OneShots(), 1u);
  ASSERT_NE(Voice("greeting"), nullptr);
  hooks.audio.StopDialogue();
  EXPECT_EQ(Voice("greeting"), nullptr);
  // A button's click sound goes through the same hook.
  auto* button = game->Engine().Screen().Add<engine::Button>();
  button->Add<tumo::ButtonSound>(AudioId::positive_click_weak);
  game->Engine().Step(0.1f);
  // Discards the tumo_info effect recorded earlier, leaving only the click to be seen below.
  audio->TakeEffectsPlayed();
  button->OnPointerClick({});
  EXPECT_EQ(audio->TakeEffectsPlayed(), std::vector<std::string>{"positive_click_weak"});
  // The hooks reference and the button belong to this game, so neither may be used after this
  // point.
  game.reset();
  // A game made afterwards has its own manager and hooks.
  Start();
  EXPECT_TRUE(audio->bgmSources.empty());
}

}  // namespace
