#pragma once

#include <string>

#include "render.h"

namespace synth {

// The sound as a 16-bit PCM WAV file; samples beyond -1..1 are clipped.
std::string EncodeWav(const Audio& audio);
// Writes it to path, making its folder; false with the reason in `why`.
bool WriteWav(const std::string& path, const Audio& audio, std::string& why);

}  // namespace synth
