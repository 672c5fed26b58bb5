/*
 * Plays sound through SDL_mixer on 40 channels: 0 to 23 are lent one to each player, and 24 to 39
 * form a group that one-shots share. MakeMixerAudio opens the output and fills a session, which
 * the device, its clips and its players share. A channel's volume is the sound's own volume times
 * its bus's, worked out again when either changes. The session's lists and volumes have no lock,
 * so decoding threads must keep away from them.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kPlayerChannels = 24;  // one per music or voice player alive at once
constexpr int kEffectChannels = 16;  // one-shots share these
constexpr int kEffectGroup = 1;

// The open output. Clips and players hold it, so it closes after the last of them.
class MixerPlayer;
struct MixerSession {
  bool startedAudio = false;
  std::vector<int> freeChannels;
  // Not owned: a player adds itself when constructed and removes itself when destroyed, so no
  // pointer here dangles.
  std::vector<MixerPlayer*> players;
  // A copy of the device's bus volumes, which players can still read after the device is gone.
  std::array<float, 3> busVolume{1, 1, 1};
  // Each one-shot's volume before the bus factor, indexed from the first effect channel.
  std::array<float, kEffectChannels> effectVolume{};

  // Channels halt before the output closes, and SDL's audio subsystem stops only if MakeMixerAudio
  // started it.
  ~MixerSession() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    if (startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  float Bus(AudioBus bus) const { return busVolume[static_cast<int>(bus)]; }
};

// SDL_mixer converts a WAV to the output's format in a buffer sized for
// every step of the conversion, several times the sound (a 22 kHz tune
// played at 44 kHz kept four times its 6 MB): the sound alone is kept.
void FitToSound(Mix_Chunk* chunk) {
  // A chunk that does not own its buffer must not have it resized. If the realloc fails, the old
  // buffer is still valid and stays.
  if (!chunk->allocated || !chunk->abuf || chunk->alen == 0) return;
  if (auto* fitted = static_cast<Uint8*>(SDL_realloc(chunk->abuf, chunk->alen))) chunk->abuf = fitted;
}

// Scales 0..1 to SDL_mixer's 0..128, rounding to nearest: 0.7 gives 89.6, so 90.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

class MixerClip : public AudioClip {
 public:
  MixerClip(std::string path, float length, Mix_Chunk* chunk, std::shared_ptr<MixerSession> session)
      : AudioClip(std::move(path), length), chunk_(chunk), session_(std::move(session)) {}
  // This body runs before session_ is released, so the chunk is freed while the output is still
  // open.
  ~MixerClip() override { Mix_FreeChunk(chunk_); }  // halts any channel still playing it
  Mix_Chunk* Chunk() const { return chunk_; }
  std::size_t BytesHeld() const override { return malloc_usable_size(chunk_->abuf); }

 private:
  Mix_Chunk* chunk_;
  std::shared_ptr<MixerSession> session_;
};

// A player on a reserved channel of its own; without one it stays silent.
class MixerPlayer : public AudioPlayer {
 public:
  MixerPlayer(AudioBus bus, std::shared_ptr<MixerSession> session) : AudioPlayer(bus), session_(std::move(session)) {
    if (session_->freeChannels.empty()) {
      Log::Warning("Audio: every player channel is taken; a new player stays silent");
    } else {
      channel_ = session_->freeChannels.back();
      session_->freeChannels.pop_back();
    }
    session_->players.push_back(this);
  }
  // The channel is halted before it goes back on the list, so its next owner gets it quiet.
  ~MixerPlayer() override {
    std::erase(session_->players, this);
    if (channel_ < 0) return;
    Mix_HaltChannel(channel_);
    session_->freeChannels.push_back(channel_);
  }

  void ApplyVolume() override {
    if (channel_ >= 0) Mix_Volume(channel_, MixVolume(volume_ * session_->Bus(bus_)));
  }

 protected:
  void StartChannel() override {
    // The cast holds only for clips made by a mixer device; a clip from the silent one must not
    // reach this player.
    const auto* clip = static_cast<const MixerClip*>(clip_.get());
    if (channel_ < 0 || !clip) return;
    ApplyVolume();
    if (Mix_PlayChannel(channel_, clip->Chunk(), loop_ ? -1 : 0) < 0)
      Log::Warning("Audio: [" + clip->Path() + "] could not start: " + Mix_GetError());
  }
  void HaltChannel() override {
    if (channel_ >= 0) Mix_HaltChannel(channel_);
  }
  void PauseChannel(bool paused) override {
    if (channel_ < 0) return;
    if (paused) Mix_Pause(channel_);
    else Mix_Resume(channel_);
  }
  // False without a channel, so a player that got none never reports that it is playing. SDL_mixer
  // counts a paused channel as playing; IsPlaying rules that out beforehand.
  bool StillSounding() const override { return channel_ >= 0 && Mix_Playing(channel_) != 0; }

 private:
  std::shared_ptr<MixerSession> session_;
  int channel_ = -1;
};

// SDL_mixer on the default output.
class MixerAudio : public AudioDevice {
 public:
  MixerAudio(Resources& resources, std::shared_ptr<MixerSession> session)
      : AudioDevice(resources), session_(std::move(session)) {}
  // The wait has to be here: by the time the base destructor runs, session_ and this class's
  // Decode are gone.
  ~MixerAudio() override { FinishPreparing(); }  // the decoding threads use the session
  bool Silent() const override { return false; }

  std::shared_ptr<AudioPlayer> CreatePlayer(AudioBus bus) override {
    auto player = std::make_shared<MixerPlayer>(bus, session_);
    // The channel may still carry the volume of the player that had it before.
    player->ApplyVolume();
    return player;
  }

  void StopEffects() override { Mix_HaltGroup(kEffectGroup); }

 protected:
  // Decoding reads the output's format alone, never a channel: other threads may do it.
#ifdef __EMSCRIPTEN__
  bool DecodesInBackground() const override { return false; }  // the page runs on one thread
#else
  bool DecodesInBackground() const override { return true; }
#endif

  AudioClipPtr Decode(const std::string& path, const std::string& file, std::string& why) override {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
      why = Mix_GetError();
      return nullptr;
    }
    FitToSound(chunk);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Bytes for one sample on every output channel: 16-bit stereo takes 4, so at 44100 Hz a chunk
    // of 352800 bytes lasts 2 seconds. At least 1, to keep the division below valid.
    const int bytesPerFrame = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8));
    const float length = frequency > 0 ? static_cast<float>(chunk->alen) / (bytesPerFrame * frequency) : 0;
    return std::make_shared<MixerClip>(path, length, chunk, session_);
  }

  void StartOneShot(const AudioClip& clip, float volume) override {
    // With all 16 effect channels busy, the one-shot that started longest ago is cut off for the
    // new one.
    int channel = Mix_GroupAvailable(kEffectGroup);
    if (channel < 0) channel = Mix_GroupOldest(kEffectGroup);
    if (channel < 0) return;
    // Channel 30 is slot 6. Kept without the bus factor, so that a later bus change can work out
    // the product again.
    session_->effectVolume[channel - kPlayerChannels] = volume;
    Mix_Volume(channel, MixVolume(volume * session_->Bus(AudioBus::Effects)));
    Mix_PlayChannel(channel, static_cast<const MixerClip&>(clip).Chunk(), 0);
  }

  void BusVolumeChanged(AudioBus bus) override {
    // Must come before the loops below reach ApplyVolume, which reads the bus volume from the
    // session.
    session_->busVolume = busVolume_;
    if (bus == AudioBus::Effects) {
      for (int i = 0; i < kEffectChannels; ++i)
        Mix_Volume(kPlayerChannels + i, MixVolume(session_->effectVolume[i] * BusVolume(bus)));
      return;
    }
    for (MixerPlayer* player : session_->players)
      if (player->Bus() == bus) player->ApplyVolume();
  }

 private:
  std::shared_ptr<MixerSession> session_;
};

}  // namespace

// Each failure undoes only what was started here, then returns the silent device, so the caller
// never gets null.
std::unique_ptr<AudioDevice> MakeMixerAudio(Resources& resources) {
  bool startedAudio = false;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Error(std::string("Audio: no sound output (") + SDL_GetError() + "); the game plays silently");
      return MakeSilentAudio(resources);
    }
    startedAudio = true;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  // 44.1 kHz stereo with a buffer of 1024 sample frames, about 23 ms of sound.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Error(std::string("Audio: the sound output could not open (") + Mix_GetError() + "); the game plays silently");
    Mix_Quit();
    if (startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return MakeSilentAudio(resources);
  }
  // Made only once the output is open, because its destructor closes it.
  auto session = std::make_shared<MixerSession>();
  session->startedAudio = startedAudio;
  // The channels have to exist before they can be reserved or grouped.
  Mix_AllocateChannels(kPlayerChannels + kEffectChannels);
  Mix_ReserveChannels(kPlayerChannels);  // a one-shot never takes a player's channel
  // The last channel is included in the range, hence the -1: 24 to 39.
  Mix_GroupChannels(kPlayerChannels, kPlayerChannels + kEffectChannels - 1, kEffectGroup);
  // Pushed from high to low because players take from the back: channel 0 is lent first.
  for (int channel = kPlayerChannels - 1; channel >= 0; --channel) session->freeChannels.push_back(channel);
  return std::make_unique<MixerAudio>(resources, std::move(session));
}

}  // namespace engine
