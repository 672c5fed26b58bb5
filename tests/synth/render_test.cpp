#include "synth/render.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "synth/score.h"
#include "synth/wav.h"

using namespace synth;

namespace {

Score Parse(const std::string& text) {
  ParseResult parsed = ParseScore(text, "test.txt");
  EXPECT_TRUE(parsed.Ok()) << (parsed.Ok() ? "" : parsed.errors.front());
  return parsed.score;
}

// Times the samples change sign going up, per second: the pitch of a plain wave.
double RisingCrossingsPerSecond(const Audio& audio, size_t from, size_t to) {
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i)
    if (audio.samples[i - 1] < 0 && audio.samples[i] >= 0) ++crossings;
  return crossings * static_cast<double>(audio.rate) / (to - from);
}

double Rms(const Audio& audio, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += audio.samples[i] * audio.samples[i];
  return std::sqrt(sum / (to - from));
}

const char* kSine =
    "tempo 120\n"
    "instrument tone\n  wave sine\n  adsr 0.01 0.05 0.5 0.1\n"
    "track t tone\n";

}  // namespace

TEST(SynthRender, ANoteLastsItsLengthPlusItsReleaseAndSoundsAtItsPitch) {
  const Audio audio = Render(Parse(std::string(kSine) + "A4 4\n"));  // a quarter note at 120: half a second
  EXPECT_EQ(audio.rate, 22050);
  EXPECT_EQ(audio.channels, 1);
  EXPECT_NEAR(audio.Seconds(), 0.5 + 0.1, 2.0 / audio.rate);
  EXPECT_GT(Rms(audio, 0, audio.Frames() * 5 / 6), 0.2);  // sustained at half of full scale
  EXPECT_NEAR(RisingCrossingsPerSecond(audio, 0, audio.Frames() * 5 / 6), 440, 440 * 0.02);
  // It starts from silence and dies away to it: no click at either end.
  EXPECT_LT(std::abs(audio.samples.front()), 1e-3);
  EXPECT_LT(std::abs(audio.samples.back()), 1e-3);
}

TEST(SynthRender, EnvelopeStagesOfNoLengthDoNotClick) {
  // A full-scale 440 Hz sine never moves more than 2 pi 440 / 22050 (0.125) between samples;
  // a level that jumps would.
  for (const char* adsr : {"0 0 0.5 0", "0 0.2 0 0", "0.05 0 1 0", "0 0 0 0"}) {
    const Audio audio = Render(Parse(std::string("instrument s\n  adsr ") + adsr + "\ntrack t s\nA4 8\n"));
    float biggestStep = 0;
    for (size_t i = 1; i < audio.samples.size(); ++i)
      biggestStep = std::max(biggestStep, std::abs(audio.samples[i] - audio.samples[i - 1]));
    EXPECT_LT(biggestStep, 0.13) << adsr;
  }
}

TEST(SynthRender, EveryWaveSoundsStaysInRangeAndIsCentredOnZero) {
  for (const char* wave : {"sine", "square", "triangle", "saw", "noise"}) {
    const Audio audio = Render(Parse(std::string("instrument w\n  wave ") + wave +
                                     "\n  adsr 0.01 0.1 0.8 0.05\n  duty 0.25\n  lowpass 4000\n  detune 10\n"
                                     "track t w\nC4 4\n"));
    const Levels levels = Measure(audio);
    EXPECT_GT(levels.rmsDb, -20) << wave;
    EXPECT_LT(levels.peakDb, 1) << wave;
    double sum = 0;
    for (float s : audio.samples) sum += s;
    EXPECT_LT(std::abs(sum / audio.samples.size()), 0.01) << wave << " has an offset";
  }
}

TEST(SynthRender, ALoopLastsExactlyItsLengthAndWrapsWhatRingsPastTheEnd) {
  // Two beats at 120 are one second; the second note's release and echo ring on past the end.
  const std::string body =
      "tempo 120\n"
      "instrument tone\n  wave triangle\n  adsr 0.01 0.1 0.6 0.4\n  echo 0.5 0.5\n"
      "track t tone\nC5 4 E5 4\n";
  const Audio loop = Render(Parse("loop on\n" + body));
  const Audio once = Render(Parse(body));
  ASSERT_EQ(loop.Frames(), 22050u);
  ASSERT_GT(once.Frames(), 2 * loop.Frames());

  // Played over and over, the loop is the endless piece: each sample is the sum
  // of what sounds at that moment of every pass.
  for (size_t i = 0; i < loop.Frames(); ++i) {
    double sum = 0;
    for (size_t at = i; at < once.Frames(); at += loop.Frames()) sum += once.samples[at];
    ASSERT_NEAR(loop.samples[i], sum, 1e-5) << "sample " << i;
  }
  // So the first note starts over the tail of the last: the start is not silent.
  EXPECT_GT(std::abs(loop.samples[100]), std::abs(once.samples[100]) + 0.01);

  // No click at the seam: the step from the last sample to the first is no
  // bigger than the steps inside.
  float biggestStep = 0;
  for (size_t i = 1; i < loop.Frames(); ++i)
    biggestStep = std::max(biggestStep, std::abs(loop.samples[i] - loop.samples[i - 1]));
  EXPECT_LE(std::abs(loop.samples.front() - loop.samples.back()), biggestStep);
}

TEST(SynthRender, StereoPansEachInstrument) {
  const Audio audio =
      Render(Parse("channels 2\ninstrument l\n  pan -1\ninstrument r\n  pan 1\n"
                   "track a l\nC4 4\ntrack b r\nr 4 E4 4\n"));
  ASSERT_EQ(audio.channels, 2);
  // Each side's loudness over a stretch of frames.
  auto sides = [&](size_t from, size_t to) {
    std::pair<double, double> sum{0, 0};
    for (size_t i = from; i < to; ++i) {
      sum.first += std::abs(audio.samples[2 * i]);
      sum.second += std::abs(audio.samples[2 * i + 1]);
    }
    return sum;
  };
  const auto [firstLeft, firstRight] = sides(0, 11025);  // the first half second: only the left note
  EXPECT_GT(firstLeft, 100);
  EXPECT_LT(firstRight, 1e-3);
  const auto [lastLeft, lastRight] = sides(14000, 22050);  // after the left note's release: only the right
  EXPECT_LT(lastLeft, 1e-3);
  EXPECT_GT(lastRight, 100);
}

TEST(SynthRender, TheSameScoreRendersTheSameSamples) {
  const std::string text = "instrument n\n  wave noise\ntrack t n\nC4 8 C4 8\n";
  EXPECT_EQ(Render(Parse(text)).samples, Render(Parse(text)).samples);
}

TEST(SynthRender, LevelsOfAFullScaleSine) {
  Audio audio;
  // 40 samples a cycle, so that samples fall on the crests.
  for (int i = 0; i < 22040; ++i) audio.samples.push_back(static_cast<float>(std::sin(2 * M_PI * i / 40.0)));
  const Levels levels = Measure(audio);
  EXPECT_NEAR(levels.peakDb, 0, 0.01);
  EXPECT_NEAR(levels.rmsDb, -3.01, 0.02);
  EXPECT_EQ(Measure(Audio{}).peakDb, -200);
}

TEST(SynthWav, SdlReadsTheWavBackSampleForSample) {
  Audio audio;
  audio.rate = 44100;
  audio.channels = 2;
  audio.samples = {0.f, 0.5f, -0.5f, 1.f, -1.f, 2.f};  // the last is clipped
  const std::string bytes = EncodeWav(audio);
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  ASSERT_NE(
      SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &wav, &buffer, &length),
      nullptr)
      << SDL_GetError();
  EXPECT_EQ(wav.freq, 44100);
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.format, AUDIO_S16LSB);
  ASSERT_EQ(length, 12u);
  const auto* samples = reinterpret_cast<const Sint16*>(buffer);
  const std::vector<Sint16> expected{0, 16384, -16384, 32767, -32767, 32767};
  EXPECT_EQ(std::vector<Sint16>(samples, samples + 6), expected);
  SDL_FreeWAV(buffer);
}
