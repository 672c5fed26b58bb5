#include "voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Smooths the jump of a saw or square wave over one sample, which keeps the
// harsh mirrored tones of a naive jump out of the sound.
double Blep(double phase, double step) {
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    const double t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

// Draws white noise from a seed: the same seed, the same noise.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ / 2147483647.5 - 1;
  }

 private:
  std::uint32_t state_;
};

class Oscillator {
 public:
  Oscillator(Wave wave, double duty, std::uint32_t seed) : wave_(wave), duty_(duty), noise_(seed) {}

  // The next sample at `frequency`, -1..1.
  double Next(double frequency, int rate) {
    const double step = std::min(frequency / rate, 0.5);
    const double p = phase_;
    phase_ += step;
    if (phase_ >= 1) phase_ -= 1;
    switch (wave_) {
      case Wave::Sine:
        return std::sin(kTwoPi * p);
      case Wave::Triangle:
        return 1 - 4 * std::abs(std::fmod(p + 0.25, 1.0) - 0.5);
      case Wave::Saw:
        return 2 * p - 1 - Blep(p, step);
      case Wave::Square: {
        // Centred on zero whatever the duty (an offset would only thump at
        // the start and end of each note), and scaled back into -1..1.
        const double pulse =
            (p < duty_ ? 1 : -1) - (2 * duty_ - 1) + Blep(p, step) - Blep(std::fmod(p + 1 - duty_, 1.0), step);
        return pulse / (1 + std::abs(1 - 2 * duty_));
      }
      case Wave::Noise:
        return noise_.Next();
    }
    return 0;
  }

 private:
  Wave wave_;
  double duty_;
  Noise noise_;
  double phase_ = 0;
};

// A two-pole low- or high-pass filter (the well-known "cookbook" biquad).
class Biquad {
 public:
  Biquad(const Filter& filter, bool high, int rate) {
    if (filter.cutoff <= 0) return;
    active_ = true;
    const double w = kTwoPi * std::min(filter.cutoff, 0.45 * rate) / rate;
    const double alpha = std::sin(w) / (2 * filter.q);
    const double c = std::cos(w);
    const double a0 = 1 + alpha;
    b0_ = (high ? (1 + c) / 2 : (1 - c) / 2) / a0;
    b1_ = (high ? -(1 + c) : 1 - c) / a0;
    b2_ = b0_;
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
  }

  double Next(double x) {
    if (!active_) return x;
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  bool active_ = false;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

// Attack and decay while held; from the level reached, a straight fall to
// silence over the release. Every stage takes at least a millisecond or so,
// since a jump in level is heard as a click.
class Envelope {
 public:
  Envelope(const Instrument& in, double held)
      : attack_(std::max(in.attack, 0.001)),
        decay_(std::max(in.decay, 0.005)),
        sustain_(in.sustain),
        release_(std::max(in.release, 0.003)),
        held_(held),
        releaseFrom_(HeldLevel(held)) {}

  double Seconds() const { return held_ + release_; }
  double At(double t) const {
    if (t < held_) return HeldLevel(t);
    return std::max(0.0, releaseFrom_ * (1 - (t - held_) / release_));
  }

 private:
  double HeldLevel(double t) const {
    if (t < attack_) return t / attack_;
    return sustain_ + (1 - sustain_) * std::exp(-4.6 * (t - attack_) / decay_);
  }

  double attack_, decay_, sustain_, release_, held_, releaseFrom_;
};

// Adds the repeats of an echo in place, growing the sound by their length.
void AddEcho(std::vector<float>& sound, const Instrument& in, double secondsPerBeat, int rate) {
  if (in.echoBeats <= 0 || in.echoFeedback <= 0) return;
  const size_t delay = static_cast<size_t>(std::lround(in.echoBeats * secondsPerBeat * rate));
  const int repeats = static_cast<int>(std::ceil(std::log(0.01) / std::log(in.echoFeedback)));
  const size_t dry = sound.size();
  sound.resize(dry + delay * repeats);
  for (size_t n = delay; n < sound.size(); ++n) sound[n] += static_cast<float>(in.echoFeedback * sound[n - delay]);
  // The last repeat fades out rather than stopping short.
  const size_t fade = std::min(delay, dry);
  for (size_t i = 0; i < fade; ++i) sound[sound.size() - 1 - i] *= static_cast<float>(i) / fade;
}

}  // namespace

double Frequency(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

std::vector<float> RenderVoice(const Instrument& in, double frequency, double heldSeconds, double secondsPerBeat,
                               int rate, std::uint32_t seed) {
  const Envelope envelope(in, heldSeconds * in.gate);
  const size_t length = static_cast<size_t>(std::ceil(envelope.Seconds() * rate)) + 1;
  std::vector<float> sound(length);
  Oscillator first(in.wave, in.duty, seed), second(in.wave, in.duty, seed + 7919);
  Biquad low(in.lowpass, false, rate), high(in.highpass, true, rate);
  const double spread = std::pow(2.0, in.detuneCents / 2400);
  for (size_t n = 0; n < length; ++n) {
    const double t = static_cast<double>(n) / rate;
    double semitones = in.vibratoDepth * std::sin(kTwoPi * in.vibratoRate * t);
    if (in.sweepSeconds > 0) semitones += in.sweepSemitones * std::min(t / in.sweepSeconds, 1.0);
    const double f = frequency * std::pow(2.0, semitones / 12);
    double x =
        in.detuneCents > 0 ? (first.Next(f * spread, rate) + second.Next(f / spread, rate)) / 2 : first.Next(f, rate);
    x = high.Next(low.Next(x * envelope.At(t)));
    sound[n] = static_cast<float>(x * in.volume);
  }
  AddEcho(sound, in, secondsPerBeat, rate);
  return sound;
}

}  // namespace synth
