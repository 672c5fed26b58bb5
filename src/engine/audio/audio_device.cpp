/*
 * Keeps the state of players and clips that does not depend on the output, and leaves the sounding
 * itself to virtual hooks that a device overrides. A clip is decoded either inside LoadClip or
 * ahead of time on a thread started by PrepareClip; both ways end in Adopt, which records
 * failures. The map of pending decodes and the set of bad paths have no lock: the background
 * threads run Decode and touch neither.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace engine {

// Stops first, while the old clip is still held, since the assignment may drop its last reference.
void AudioPlayer::SetClip(AudioClipPtr clip) {
  Stop();
  clip_ = std::move(clip);
}

void AudioPlayer::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  ApplyVolume();
}

// Restarts a clip that is still sounding, because the channel is halted first. playing_ stays true
// after the clip runs out, until Stop; IsPlaying asks StillSounding to notice the end.
void AudioPlayer::Play() {
  if (!clip_) return;
  HaltChannel();
  playing_ = true;
  paused_ = false;
  StartChannel();
}

void AudioPlayer::Stop() {
  if (playing_) HaltChannel();
  playing_ = false;
  paused_ = false;
}

void AudioPlayer::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  PauseChannel(true);
}

void AudioPlayer::UnPause() {
  if (!playing_ || !paused_) return;
  paused_ = false;
  PauseChannel(false);
}

AudioClipPtr AudioDevice::LoadClip(std::string_view path) {
  if (badClips_.contains(path)) return nullptr;
  if (auto preparing = preparing_.find(path); preparing != preparing_.end()) {
    // get() waits for the thread and empties the future, so the entry has to go; a later load of
    // this path decodes afresh.
    const Decoded decoded = preparing->second.get();
    preparing_.erase(preparing);
    return Adopt(path, decoded);
  }
  const auto file = resources_.Resolve(path);  // warns once itself
  if (!file) return nullptr;
  Decoded decoded{*file, nullptr, {}};
  decoded.clip = Decode(std::string(path), decoded.file, decoded.why);
  return Adopt(path, decoded);
}

AudioClipPtr AudioDevice::Adopt(std::string_view path, const Decoded& decoded) {
  if (!decoded.clip) {
    badClips_.emplace(path);
    Log::Warning("Audio: [" + std::string(path) + "] could not be loaded from " + decoded.file + ": " + decoded.why);
  }
  return decoded.clip;
}

bool AudioDevice::PrepareClip(std::string_view path) {
  if (!DecodesInBackground() || badClips_.contains(path)) return true;
  if (auto preparing = preparing_.find(path); preparing != preparing_.end())
    return preparing->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  const auto file = resources_.Resolve(path);  // on this thread: resources are not shared
  if (!file) return true;
  // The path is copied because the caller's view may be gone before the thread reads it. The
  // captured `this` must outlive the thread.
  preparing_.emplace(path, std::async(std::launch::async, [this, path = std::string(path), file = *file] {
                       Decoded decoded{file, nullptr, {}};
                       decoded.clip = Decode(path, file, decoded.why);
                       return decoded;
                     }));
  return false;
}

void AudioDevice::FinishPreparing() {
  for (auto& [path, decoding] : preparing_) decoding.wait();
}

void AudioDevice::PlayOneShot(const AudioClipPtr& clip, float volume) {
  if (!clip) return;
  ++oneShots_;
  lastOneShot_ = clip->Path();
  StartOneShot(*clip, std::clamp(volume, 0.f, 1.f));
}

void AudioDevice::SetBusVolume(AudioBus bus, float volume) {
  busVolume_[static_cast<int>(bus)] = std::clamp(volume, 0.f, 1.f);
  BusVolumeChanged(bus);
}

// Made on first use, since CreatePlayer is pure virtual and cannot be called from the base
// constructor.
AudioPlayer& AudioDevice::Music() {
  if (!music_) music_ = CreatePlayer(AudioBus::Music);
  return *music_;
}

AudioPlayer& AudioDevice::Voice() {
  if (!voice_) voice_ = CreatePlayer(AudioBus::Voice);
  return *voice_;
}

namespace {

// Keeps every answer a real device would give, and makes no sound.
class SilentAudio : public AudioDevice {
 public:
  using AudioDevice::AudioDevice;
  bool Silent() const override { return true; }
  std::shared_ptr<AudioPlayer> CreatePlayer(AudioBus bus) override { return std::make_shared<AudioPlayer>(bus); }

 protected:
  AudioClipPtr Decode(const std::string& path, const std::string& file, std::string& why) override {
    // Nothing is decoded, but a file that cannot be read is as bad here as on a real device.
    std::ifstream in(file, std::ios::binary);
    // Opening an empty file succeeds, so one byte is read to tell.
    char byte;
    if (!in || !in.get(byte)) {
      why = "the file cannot be read or is empty";
      return nullptr;
    }
    return std::make_shared<AudioClip>(path);
  }
};

}  // namespace

std::unique_ptr<AudioDevice> MakeSilentAudio(Resources& resources) { return std::make_unique<SilentAudio>(resources); }

}  // namespace engine
