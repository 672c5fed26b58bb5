#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <SDL_mixer.h>

#include "engine/assets/resources.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "gated_audio_device.h"
#include "scratch_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// `samples` of 8-bit mono silence at `rate` (a tenth of a second at 8 kHz by default).
std::string SilentWav(std::uint32_t samples = 800, std::uint32_t rate = 8000) {
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  return "RIFF" + u32(36 + samples) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate) + u16(1) +
         u16(8) + "data" + u32(samples) + std::string(samples, '\x80');
}

struct AudioClipTest : ::testing::Test {
  AudioClipTest() {
    folder.Write("assets/audio/sf/click.wav", SilentWav());
    folder.Write("assets/audio/bgm/tune.wav", SilentWav(8000 * 5, 8000));
    folder.Write("assets/audio/sf/empty.wav", "");
    folder.Write("assets/audio/sf/noise.wav", "this is not a sound");
    const std::string outside = folder.Write("elsewhere/secret.wav", SilentWav());
    fs::create_symlink(outside, folder.Path() / "assets/audio/sf/link.wav");
  }
  ScratchFolder folder;
  Resources resources{folder / "assets"};
  LogCapture log;
};

struct BadClip {
  const char* path;
  const char* inWarning;  // besides the path itself
};

// Every bad clip: null, one warning naming it however often it is asked for,
// and whatever is done with the null clip is nothing.
void ExpectBadClipsYieldNothing(AudioDevice& audio, LogCapture& log, const std::vector<BadClip>& cases) {
  for (const BadClip& c : cases) {
    log.Clear();
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_EQ(audio.LoadClip(c.path), nullptr) << c.path;
    // One warning in total, and one match for each text, means the same line carries both.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.path;
    EXPECT_EQ(log.Count(LogLevel::Warning, c.path), 1) << c.path;
    EXPECT_EQ(log.Count(LogLevel::Warning, c.inWarning), 1) << c.path;

    // The count runs on across cases, so it is compared with its value just before.
    const std::uint64_t before = audio.OneShotCount();
    audio.PlayOneShot(audio.LoadClip(c.path));
    EXPECT_EQ(audio.OneShotCount(), before) << c.path;
    audio.Music().SetClip(audio.LoadClip(c.path));
    audio.Music().Play();
    EXPECT_FALSE(audio.Music().IsPlaying()) << c.path;
  }
}

// The last two lead to a real, playable WAV outside assets, so they must fail as refused rather
// than as missing.
const std::vector<BadClip> kBadOnEveryDevice{
    {"AudioClip/sf/missing", "does not exist"},
    {"AudioClip/sf/empty", "empty.wav"},
    {"AudioClip/../../elsewhere/secret", "refused"},
    {"AudioClip/sf/link", "refused"},
};

}  // namespace

TEST_F(AudioClipTest, TheSilentDeviceWarnsOnceAboutABadClipAndGoesOn) {
  auto audio = MakeSilentAudio(resources);
  ExpectBadClipsYieldNothing(*audio, log, kBadOnEveryDevice);
  log.Clear();
  AudioClipPtr click = audio->LoadClip("AudioClip/sf/click");
  ASSERT_NE(click, nullptr);
  audio->PlayOneShot(click);
  EXPECT_EQ(audio->OneShotCount(), 1u);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioClipTest, TheMixerWarnsOnceAboutAClipItCannotDecode) {
  // Has to come before MakeMixerAudio, which opens the output.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);  // an output that needs no sound card
  auto audio = MakeMixerAudio(resources);
  if (audio->Silent()) GTEST_SKIP() << "SDL_mixer could not open even the dummy output";
  std::vector<BadClip> cases = kBadOnEveryDevice;
  // Only the mixer gets this case: the file exists and is not empty, so it fails only on decoding.
  cases.push_back({"AudioClip/sf/noise", "noise.wav"});
  ExpectBadClipsYieldNothing(*audio, log, cases);
  log.Clear();
  AudioClipPtr click = audio->LoadClip("AudioClip/sf/click");
  ASSERT_NE(click, nullptr);
  // 800 samples at 8000 a second last 0.1 s.
  EXPECT_NEAR(click->Length(), 0.1f, 0.01f);
  EXPECT_TRUE(log.Lines().empty());
}

// A decoded sound keeps the memory of the sound at the output's format, not
// the larger buffer its conversion needed.
TEST_F(AudioClipTest, TheMixerKeepsADecodedSoundAtItsOwnSize) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = MakeMixerAudio(resources);
  if (audio->Silent()) GTEST_SKIP() << "SDL_mixer could not open even the dummy output";
  AudioClipPtr tune = audio->LoadClip("AudioClip/bgm/tune");
  ASSERT_NE(tune, nullptr);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
  const double sound = tune->Length() * frequency * channels * SDL_AUDIO_BITSIZE(format) / 8;
  EXPECT_GT(sound, 0);
  EXPECT_LE(static_cast<double>(tune->BytesHeld()), sound * 1.05 + 64);
}

// A clip prepared ahead is decoded on a thread of its own, once: LoadClip
// takes that decoding instead of decoding again on the frame's thread, and a
// bad one is reported once, when it is taken.
TEST_F(AudioClipTest, APreparedClipIsDecodedOnceOnAThreadOfItsOwn) {
  folder.Write("assets/audio/bgm/long.wav", SilentWav());
  GatedAudioDevice audio(resources);
  EXPECT_FALSE(audio.PrepareClip("AudioClip/bgm/long"));
  EXPECT_FALSE(audio.PrepareClip("AudioClip/sf/noise"));
  EXPECT_FALSE(audio.PrepareClip("AudioClip/bgm/long")) << "not ready while its decoding waits";
  audio.Open();
  audio.FinishPreparing();
  EXPECT_TRUE(audio.PrepareClip("AudioClip/bgm/long"));
  EXPECT_EQ(audio.Decodings(), 2);
  EXPECT_EQ(audio.DecodingsOnMainThread(), 0);
  EXPECT_TRUE(log.Lines().empty()) << "a bad clip is reported when it is taken";

  EXPECT_NE(audio.LoadClip("AudioClip/bgm/long"), nullptr);
  EXPECT_EQ(audio.LoadClip("AudioClip/sf/noise"), nullptr);
  EXPECT_EQ(audio.LoadClip("AudioClip/sf/noise"), nullptr);
  EXPECT_EQ(audio.Decodings(), 2) << "taken, not decoded again";
  EXPECT_EQ(log.Count(LogLevel::Warning, "AudioClip/sf/noise"), 1);
  EXPECT_TRUE(audio.PrepareClip("AudioClip/sf/noise")) << "known bad: nothing to wait for";
  EXPECT_TRUE(audio.PrepareClip("AudioClip/sf/missing")) << "missing: nothing to wait for";
  EXPECT_EQ(audio.Decodings(), 2);
}

// Devices that decode at once have nothing to prepare; the mixer's prepared
// clip is the clip it would decode on the spot.
TEST_F(AudioClipTest, EachDevicePreparesTheClipItWouldLoad) {
  auto silent = MakeSilentAudio(resources);
  EXPECT_TRUE(silent->PrepareClip("AudioClip/bgm/tune"));
  EXPECT_NE(silent->LoadClip("AudioClip/bgm/tune"), nullptr);

  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto mixer = MakeMixerAudio(resources);
  if (mixer->Silent()) GTEST_SKIP() << "SDL_mixer could not open even the dummy output";
  mixer->PrepareClip("AudioClip/bgm/tune");
  mixer->FinishPreparing();
  EXPECT_TRUE(mixer->PrepareClip("AudioClip/bgm/tune"));
  AudioClipPtr prepared = mixer->LoadClip("AudioClip/bgm/tune");
  ASSERT_NE(prepared, nullptr);
  EXPECT_NEAR(prepared->Length(), 5.f, 0.01f);
  EXPECT_GT(prepared->BytesHeld(), 0u);
  EXPECT_TRUE(log.Lines().empty());
}
