#pragma once

#include <array>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Resources;

// The three channels of sound, each with its own volume.
enum class AudioBus { Music, Effects, Voice };

// A sound loaded from the asset folder, decoded and ready to play.
class AudioClip {
 public:
  explicit AudioClip(std::string path, float lengthSeconds = 0) : path_(std::move(path)), length_(lengthSeconds) {}
  virtual ~AudioClip() = default;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The resource path it was loaded by ("AudioClip/sf/click").
  const std::string& Path() const { return path_; }
  // Seconds; 0 when the device does not decode (silent).
  float Length() const { return length_; }
  // Bytes of memory its decoded sound takes (0 when nothing is decoded).
  virtual std::size_t BytesHeld() const { return 0; }

 private:
  std::string path_;
  float length_;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Plays one clip at a time on a channel of its own: a music track or a voice
// line. Its volume (0..1) is multiplied by its bus's volume. Fades are volume
// tweens (TweenManager::Volume).
class AudioPlayer {
 public:
  explicit AudioPlayer(AudioBus bus) : bus_(bus) {}
  virtual ~AudioPlayer() = default;
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  AudioBus Bus() const { return bus_; }
  // Stops what was playing and takes the clip for the next Play.
  void SetClip(AudioClipPtr clip);
  const AudioClipPtr& Clip() const { return clip_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Loop() const { return loop_; }
  // Clamped to 0..1.
  void SetVolume(float volume);
  float Volume() const { return volume_; }

  // Plays the clip from its start (nothing without a clip).
  void Play();
  void Stop();
  void Pause();
  // Goes on from where it was paused.
  void UnPause();
  // Started, not yet over, and not paused. A silent device has no time: its
  // players play until stopped.
  bool IsPlaying() const { return playing_ && !paused_ && StillSounding(); }
  bool IsPaused() const { return playing_ && paused_; }

  // The device calls this when its bus volume changes.
  virtual void ApplyVolume() {}

 protected:
  virtual void StartChannel() {}
  virtual void HaltChannel() {}
  virtual void PauseChannel(bool /*paused*/) {}
  virtual bool StillSounding() const { return true; }

  AudioBus bus_;
  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool playing_ = false;
  bool paused_ = false;
};

// The sound output: loads clips by resource path, makes players for music and
// voice, and fires one-shot effects. The silent one (headless, or when no
// output opens) plays nothing but loads, answers and counts like the real one.
class AudioDevice {
 public:
  explicit AudioDevice(Resources& resources) : resources_(resources) {}
  virtual ~AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  virtual bool Silent() const = 0;

  // Loads "AudioClip/<folder>/<name>" (or any file path of the asset folder).
  // Missing or undecodable: one warning naming the path, and null. A clip
  // being prepared is taken from its thread, waiting for what is left of it.
  AudioClipPtr LoadClip(std::string_view path);
  // Starts decoding the clip on a thread of its own, unless it is decoding
  // already: a long sound (a tune takes tens of milliseconds) then costs the
  // frames nothing. True once LoadClip would not wait for it: decoded, known
  // bad, or on a device that decodes at once (silence decodes nothing).
  bool PrepareClip(std::string_view path);
  // Waits until every clip being prepared is decoded (tests; a device's end).
  void FinishPreparing();
  // A new player on the Music or Voice bus; it frees its channel when dropped.
  virtual std::shared_ptr<AudioPlayer> CreatePlayer(AudioBus bus) = 0;
  // Plays a clip once on the effects bus at `volume` (0..1); nothing to stop later.
  void PlayOneShot(const AudioClipPtr& clip, float volume = 1);
  virtual void StopEffects() {}

  // The bus's volume (0..1), which multiplies every player and effect on it.
  void SetBusVolume(AudioBus bus, float volume);
  float BusVolume(AudioBus bus) const { return busVolume_[static_cast<int>(bus)]; }

  // The device's own music track and voice line, for callers that need one of each.
  AudioPlayer& Music();
  AudioPlayer& Voice();
  void StopVoice() { Voice().Stop(); }

  // One-shot effects started so far, and the path of the last one (tests, the Driver).
  std::uint64_t OneShotCount() const { return oneShots_; }
  const std::string& LastOneShot() const { return lastOneShot_; }

 protected:
  // Makes a playable clip of the file; null when it cannot be decoded, with
  // the reason in `why`. A device that decodes in the background has it
  // called from other threads, and calls FinishPreparing in its destructor.
  virtual AudioClipPtr Decode(const std::string& path, const std::string& file, std::string& why) = 0;
  // True when decoding takes long enough to go to a thread of its own.
  virtual bool DecodesInBackground() const { return false; }
  virtual void StartOneShot(const AudioClip&, float /*volume*/) {}
  virtual void BusVolumeChanged(AudioBus) {}

  Resources& resources_;
  std::array<float, 3> busVolume_{1, 1, 1};

 private:
  struct Decoded {
    std::string file;
    AudioClipPtr clip;
    std::string why;
  };
  // The decoded clip; when there is none, the path is known bad from now on, with one warning.
  AudioClipPtr Adopt(std::string_view path, const Decoded& decoded);

  std::map<std::string, std::future<Decoded>, std::less<>> preparing_;
  std::shared_ptr<AudioPlayer> music_;
  std::shared_ptr<AudioPlayer> voice_;
  std::set<std::string, std::less<>> badClips_;
  std::uint64_t oneShots_ = 0;
  std::string lastOneShot_;
};

// Plays nothing (headless runs and tests).
std::unique_ptr<AudioDevice> MakeSilentAudio(Resources& resources);
// SDL_mixer on the default output; falls back to silence, with an error
// logged, when no output opens.
std::unique_ptr<AudioDevice> MakeMixerAudio(Resources& resources);

}  // namespace engine
