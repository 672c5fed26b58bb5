/*
 * Turns rendered float samples into a complete WAV image in memory, then saves it in one write.
 * The header comes first because its size fields follow from the sample count, so nothing is
 * patched afterwards.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace synth {

namespace {

// Appends the low `bytes` bytes of value, lowest first, as RIFF requires: 36 in 4 bytes becomes 24
// 00 00 00 hex.
void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::string EncodeWav(const Audio& audio) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(audio.samples.size() * 2);
  const std::uint32_t blockAlign = static_cast<std::uint32_t>(audio.channels * 2);
  std::string out = "RIFF";
  // Counts what follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header, then
  // the samples.
  Put(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, static_cast<std::uint32_t>(audio.channels), 2);
  Put(out, static_cast<std::uint32_t>(audio.rate), 4);
  Put(out, static_cast<std::uint32_t>(audio.rate) * blockAlign, 4);
  Put(out, blockAlign, 2);
  Put(out, 16, 2);
  out += "data";
  Put(out, dataBytes, 4);
  out.reserve(out.size() + dataBytes);
  for (float s : audio.samples) {
    // Scaling by 32767 keeps +1 within int16; -1 gives -32767.
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767));
    Put(out, static_cast<std::uint16_t>(value), 2);
  }
  return out;
}

bool WriteWav(const std::string& path, const Audio& audio, std::string& why) {
  std::error_code ec;
  const auto folder = std::filesystem::path(path).parent_path();
  // An error here is not reported itself; without the folder, opening the stream fails and the
  // check below returns false.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string bytes = EncodeWav(audio);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out) return true;
  why = "cannot write " + path;
  return false;
}

}  // namespace synth
