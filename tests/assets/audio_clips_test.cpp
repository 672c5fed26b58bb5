// Every clip the game plays by AudioId is rendered from its score into the
// build's asset folder, loads through the mixer, and is mixed at a sane level:
// never clipping, centred on zero, music at one loudness, loops without a
// click at the seam.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "core/game_types.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "tumo_build_paths.h"

using namespace engine;
using namespace tumo;
namespace fs = std::filesystem;

namespace {

struct Clip {
  std::string name;
  std::string folder;  // "bgm" or "sf"
  bool loops;          // played as music, over and over
};

std::vector<Clip> AllClips() {
  std::vector<Clip> clips;
  for (const auto& [id, name] : EnumTraits<AudioId>::kValues) {
    if (id == AudioId::None) continue;
    const bool music = AudioKindOf(id) == AudioKind::Music;
    clips.push_back({std::string(name), music ? "bgm" : "sf", music});
  }
  return clips;
}

// The four day and mini-game tracks, as opposed to the final-seconds tick.
bool IsBackgroundMusic(const Clip& clip) { return clip.name.rfind("bgm_", 0) == 0; }

fs::path FileOf(const Clip& clip) { return fs::path(TUMO_TEST_ASSETS) / "audio" / clip.folder / (clip.name + ".wav"); }

struct Pcm {
  int channels = 0;
  std::vector<std::int16_t> samples;
};

Pcm Read(const fs::path& file) {
  Pcm pcm;
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &wav, &buffer, &length)) {
    ADD_FAILURE() << file << ": " << SDL_GetError();
    return pcm;
  }
  EXPECT_EQ(wav.format, AUDIO_S16LSB) << file;
  pcm.channels = wav.channels;
  const auto* samples = reinterpret_cast<const std::int16_t*>(buffer);
  pcm.samples.assign(samples, samples + length / 2);
  SDL_FreeWAV(buffer);
  return pcm;
}

double Decibels(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-10) / 32768); }

}  // namespace

TEST(AudioClips, EveryAudioIdHasAClipThatTheMixerLoads) {
  Resources resources(TUMO_TEST_ASSETS);
  for (const Clip& clip : AllClips())
    EXPECT_TRUE(resources.Exists("AudioClip/" + clip.folder + "/" + clip.name)) << clip.name;

  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);  // an output that needs no sound card
  auto audio = MakeMixerAudio(resources);
  if (audio->Silent()) GTEST_SKIP() << "SDL_mixer could not open even the dummy output";
  LogCapture log;
  for (const Clip& clip : AllClips()) {
    const AudioClipPtr loaded = audio->LoadClip("AudioClip/" + clip.folder + "/" + clip.name);
    ASSERT_NE(loaded, nullptr) << clip.name;
    if (IsBackgroundMusic(clip)) {
      EXPECT_GE(loaded->Length(), 20) << clip.name;
      EXPECT_LE(loaded->Length(), 40) << clip.name;
    } else {
      EXPECT_GT(loaded->Length(), 0.05) << clip.name;
      EXPECT_LE(loaded->Length(), 5.01) << clip.name;
    }
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST(AudioClips, ClipsNeverClipAndSitAtASaneLoudness) {
  for (const Clip& clip : AllClips()) {
    const Pcm pcm = Read(FileOf(clip));
    ASSERT_FALSE(pcm.samples.empty()) << clip.name;
    double peak = 0, sum = 0, squares = 0;
    for (std::int16_t s : pcm.samples) {
      peak = std::max(peak, std::abs(static_cast<double>(s)));
      sum += s;
      squares += static_cast<double>(s) * s;
    }
    const double rms = std::sqrt(squares / pcm.samples.size());
    EXPECT_LT(Decibels(peak), -1) << clip.name << " peaks too close to full scale";
    // An offset from zero wastes headroom and thumps when the clip starts and stops.
    EXPECT_LT(std::abs(sum / pcm.samples.size()), 0.005 * 32768) << clip.name << " is off centre";
    // The day's music at one loudness, so that a change of phase does not jump;
    // effects may be quieter (a tick) or louder (a buzz), within reason.
    const double low = IsBackgroundMusic(clip) ? -23 : -36, high = IsBackgroundMusic(clip) ? -16 : -14;
    EXPECT_GE(Decibels(rms), low) << clip.name << " is too quiet";
    EXPECT_LE(Decibels(rms), high) << clip.name << " is too loud";
  }
}

TEST(AudioClips, LoopsHaveNoClickAtTheSeamAndEffectsStartAndEndInSilence) {
  for (const Clip& clip : AllClips()) {
    const Pcm pcm = Read(FileOf(clip));
    ASSERT_GT(pcm.samples.size(), 4u * pcm.channels) << clip.name;
    const size_t frames = pcm.samples.size() / pcm.channels;
    for (int c = 0; c < pcm.channels; ++c) {
      auto at = [&](size_t frame) { return static_cast<int>(pcm.samples[frame * pcm.channels + c]); };
      if (clip.loops) {
        int biggestStep = 0;
        for (size_t i = 1; i < frames; ++i) biggestStep = std::max(biggestStep, std::abs(at(i) - at(i - 1)));
        EXPECT_LE(std::abs(at(0) - at(frames - 1)), biggestStep) << clip.name << " clicks where it starts over";
      } else {
        EXPECT_LT(std::abs(at(0)), 330) << clip.name << " starts with a click";
        EXPECT_LT(std::abs(at(frames - 1)), 330) << clip.name << " ends with a click";
      }
    }
  }
}

TEST(AudioClips, EveryScoreIsNamedAfterAnAudioIdOfItsFolderAndStaysOutOfTheBuild) {
  const fs::path scores = fs::path(TUMO_SOURCE_DIR) / "assets/audio/scores";
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(scores)) {
    if (entry.path().extension() != ".txt") continue;
    // Voice lines are named after their sentences (VoiceClips below).
    if (entry.path().parent_path().filename() == "dialogue") continue;
    ++count;
    const auto id = TryParseEnum<AudioId>(entry.path().stem().string());
    ASSERT_TRUE(id && *id != AudioId::None) << entry.path() << " is named after no AudioId";
    const std::string folder = AudioKindOf(*id) == AudioKind::Music ? "bgm" : "sf";
    EXPECT_EQ(entry.path().parent_path().filename(), folder) << entry.path();
  }
  EXPECT_EQ(count, static_cast<int>(AllClips().size()));
  EXPECT_FALSE(fs::exists(fs::path(TUMO_TEST_ASSETS) / "audio/scores"));
}

// The child's babble: one rendered clip per voice score, short, mono at a low
// rate, as loud as the effects, and silent at both ends so it never clicks
// when a tap cuts it.
TEST(AudioClips, VoiceLinesAreShortQuietAtTheEndsAndNeverClip) {
  const fs::path scores = fs::path(TUMO_SOURCE_DIR) / "assets/audio/scores/dialogue";
  int count = 0;
  for (const auto& entry : fs::directory_iterator(scores)) {
    if (entry.path().extension() != ".txt") continue;
    ++count;
    const fs::path file = fs::path(TUMO_TEST_ASSETS) / "audio/dialogue" / (entry.path().stem().string() + ".wav");
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_TRUE(SDL_LoadWAV(file.string().c_str(), &format, &buffer, &length)) << file;
    SDL_FreeWAV(buffer);
    EXPECT_EQ(format.channels, 1) << file;
    EXPECT_EQ(format.freq, 11025) << file;
    const Pcm pcm = Read(file);
    ASSERT_GT(pcm.samples.size(), 1000u) << file;
    EXPECT_LE(pcm.samples.size(), 11025u * 43 / 10) << file << " lasts over 4.3 s";
    double peak = 0, squares = 0;
    for (std::int16_t s : pcm.samples) {
      peak = std::max(peak, std::abs(static_cast<double>(s)));
      squares += static_cast<double>(s) * s;
    }
    EXPECT_LT(Decibels(peak), -1) << file;
    const double rms = Decibels(std::sqrt(squares / pcm.samples.size()));
    EXPECT_GE(rms, -30) << file;
    EXPECT_LE(rms, -14) << file;
    EXPECT_LT(std::abs(pcm.samples.front()), 330) << file;
    EXPECT_LT(std::abs(pcm.samples.back()), 330) << file;
  }
  EXPECT_GT(count, 0);
}
