/*
 * Mixes the notes of a score into one buffer and measures its loudness. Render turns each note
 * into a voice and adds it at its starting frame, wrapping round when the score loops. The score
 * must have parsed without errors, since the track's instrument index is used unchecked.
 */
#include "render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "voice.h"

namespace synth {

namespace {

// The floor meets the formula, as 1e-10 is -200 dB, and it keeps log10 away from zero.
double Decibels(double amplitude) { return amplitude > 1e-10 ? 20 * std::log10(amplitude) : -200; }

}  // namespace

Audio Render(const Score& score) {
  Audio audio;
  audio.rate = score.rate;
  audio.channels = score.channels;
  const double secondsPerBeat = score.SecondsPerBeat();
  // Four beats at tempo 120 and rate 22050 give 44100 frames. A loop's buffer keeps this size; any
  // other starts empty and grows.
  const size_t loopFrames =
      score.loop ? static_cast<size_t>(std::llround(score.lengthBeats * secondsPerBeat * score.rate)) : 0;
  audio.samples.assign(loopFrames * score.channels, 0.f);

  // Counted across tracks, so each note has its own seed and a score still renders the same every
  // time.
  std::uint32_t seed = 1;
  for (const Track& track : score.tracks) {
    const Instrument& instrument = score.instruments[track.instrument];
    for (const Note& note : track.notes) {
      const std::vector<float> voice = RenderVoice(instrument, Frequency(note.pitch), note.beats * secondsPerBeat,
                                                   secondsPerBeat, score.rate, seed++);
      const size_t start = static_cast<size_t>(std::llround(note.startBeat * secondsPerBeat * score.rate));
      if (!score.loop && (start + voice.size()) * score.channels > audio.samples.size())
        audio.samples.resize((start + voice.size()) * score.channels, 0.f);
      // Equal loudness wherever it stands: both sides at full in the middle.
      const double angle = (std::clamp(instrument.pan + note.pan, -1.0, 1.0) + 1) * std::numbers::pi / 4;
      const double gain = note.volume * score.volume;
      // Hard left gives 1.414 and 0, the middle 1 and 1: the squares add up to the same.
      const float left = static_cast<float>(gain * std::cos(angle) * std::numbers::sqrt2);
      const float right = static_cast<float>(gain * std::sin(angle) * std::numbers::sqrt2);
      for (size_t i = 0; i < voice.size(); ++i) {
        const size_t frame = score.loop ? (start + i) % loopFrames : start + i;
        if (score.channels == 1) {
          audio.samples[frame] += static_cast<float>(gain) * voice[i];
        } else {
          audio.samples[2 * frame] += left * voice[i];
          audio.samples[2 * frame + 1] += right * voice[i];
        }
      }
    }
  }
  return audio;
}

Levels Measure(const Audio& audio) {
  double peak = 0, sum = 0;
  for (float s : audio.samples) {
    peak = std::max(peak, static_cast<double>(std::abs(s)));
    sum += static_cast<double>(s) * s;
  }
  // Avoids dividing by zero below.
  if (audio.samples.empty()) return {};
  return {Decibels(peak), Decibels(std::sqrt(sum / audio.samples.size()))};
}

}  // namespace synth
