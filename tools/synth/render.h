#pragma once

#include <cstddef>
#include <vector>

#include "score.h"

namespace synth {

// Rendered sound: samples -1..1, interleaved when stereo.
struct Audio {
  int rate = 22050;
  int channels = 1;
  std::vector<float> samples;

  std::size_t Frames() const { return samples.size() / channels; }
  double Seconds() const { return static_cast<double>(Frames()) / rate; }
};

// Plays every track of the score. A loop lasts exactly the score's length and
// what rings past its end is added at its start, so that the clip played over
// and over sounds as one endless piece; anything else lasts until its last
// note has died away.
Audio Render(const Score& score);

// Loudness in decibels relative to full scale (0 dBFS is the loudest a
// sample can be); silence is -200.
struct Levels {
  double peakDb = -200;
  double rmsDb = -200;
};
Levels Measure(const Audio& audio);

}  // namespace synth
