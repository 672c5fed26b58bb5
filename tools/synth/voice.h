#pragma once

#include <cstdint>
#include <vector>

#include "score.h"

namespace synth {

// One note of an instrument, from its start until it has died away (release
// and echoes included): `heldSeconds` is the written length, which the
// instrument's gate shortens or stretches. Noise is drawn from `seed`, so the
// same score always renders the same samples.
std::vector<float> RenderVoice(const Instrument& instrument, double frequency, double heldSeconds,
                               double secondsPerBeat, int rate, std::uint32_t seed);

// The frequency in Hz of a MIDI note number (69 is A4, 440 Hz).
double Frequency(int pitch);

}  // namespace synth
