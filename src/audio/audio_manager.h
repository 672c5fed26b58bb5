#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "core/hook_registration.h"
#include "engine/audio/audio_device.h"
#include "engine/core/signal.h"
#include "engine/scene/node.h"

namespace tumo {

class GameServices;

// Plays the game's sounds: looping music (one track per day phase, one for
// the mini-games), one-shot effects and the voice lines of chat bubbles.
// Clips are found by name in the folders "bgm", "sf" and "dialogue" and kept
// once loaded. Music and voice run on pooled players (BGMSource) that fade in
// and out over a second; effects are fire-and-forget. It follows the player's
// music and sound switches, and fills the audio hooks of its game while it
// lives.
class AudioManager {
 public:
  explicit AudioManager(GameServices& game);
  ~AudioManager();
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;

  // The running game's audio manager, or null.
  static AudioManager* Instance();

  // The cached clip of that name (whatever the folder), else the one loaded
  // from "AudioClip/<folder>/<audioId>"; null when there is none.
  engine::AudioClipPtr FindAudioClip(const std::string& audioId, const std::string& folder);

  // Starts a looping track unless it plays already; with stopOther the other
  // tracks fade out. A track not yet decoded is decoded in the background and
  // started, as asked, by the first frame that finds it ready (the last track
  // asked for wins; a stop forgets it).
  void PlayMusic(AudioId audioId, bool stopOther = true);
  void PlayMusic(const std::string& audioId, bool stopOther = true);
  // Fades out and gives back every music player, or the one of aid.
  void StopMusic();
  void StopMusic(const std::string& aid);
  void PauseMusic();
  void PauseMusic(const std::string& aid);
  void UnPauseMusic();
  void UnPauseMusic(const std::string& aid);
  bool IsThereAnyMusic() const;

  // Plays an effect once, when the sound switch is on.
  void PlaySoundEffect(AudioId audioId, float volume = 1.0f);
  void PlaySoundEffect(const std::string& audioId, float volume = 1.0f);

  // Starts the voice line of a sentence key, falling back to the key with
  // "_z" (Cantonese) or "_c" (any other language).
  void PlayDialogue(const std::string& audioId, bool stopOther = true);
  void StopDialogue();
  void StopDialogue(const std::string& aid);
  void PauseDialogue();
  void PauseDialogue(const std::string& aid);
  void UnPauseDialogue();
  void UnPauseDialogue(const std::string& aid);
  bool IsThereAnyDialogue() const;

  // Plays an already loaded clip as music or as an effect, by its name; a
  // clip never loaded plays nothing.
  void PlayAudioId(AudioId audioId, bool stopOther = true);
  void PlayAudioId(const std::string& audioId, bool stopOther = true);

  float VolumeOfAudioId(const std::string& audioid) const;

  // Applies the player's music and sound switches.
  void OnSoundChanged();

  // The effects played since the last call, oldest first (the Driver).
  std::vector<std::string> TakeEffectsPlayed();

  std::map<std::string, engine::AudioClipPtr> AudioClipDict;
  std::map<std::string, float> AudioVolume;
  std::map<std::string, std::shared_ptr<engine::AudioPlayer>> bgmSourceDict;
  std::map<std::string, std::shared_ptr<engine::AudioPlayer>> dialogueSourceDict;
  std::vector<std::shared_ptr<engine::AudioPlayer>> bgmSources;
  std::vector<std::shared_ptr<engine::AudioPlayer>> dialogueSources;
  bool MusicOn = true;
  bool SoundOn = false;

 private:
  using PlayerDict = std::map<std::string, std::shared_ptr<engine::AudioPlayer>>;
  using PlayerList = std::vector<std::shared_ptr<engine::AudioPlayer>>;

  // Takes a pooled player, fades it in from silence and lists it.
  void StartPlayer(const std::string& audioId, const engine::AudioClipPtr& clip, engine::AudioBus bus, bool loop,
                   bool paused, PlayerDict& dict, PlayerList& list);
  // Unlists the player of aid at once and gives it back once it has faded out.
  void StopPlayer(const std::string& aid, PlayerDict& dict, PlayerList& list);
  // True when the clip is loaded, or loads without waiting (else its decoding is started).
  bool ClipReady(const std::string& audioId, const std::string& folder);
  // Starts the track waiting for its decoding once it is ready (each frame).
  void StartWaitingMusic();

  struct WaitingMusic {
    std::string audioId;
    bool stopOther = true;
  };

  GameServices& game_;
  engine::NodeRef<engine::Node> root_;
  // Every player taken from the pool and not yet given back, with its object;
  // fading-out players are here but no longer in the lists.
  std::map<engine::AudioPlayer*, engine::NodeRef<engine::Node>> taken_;
  std::vector<std::string> effectsPlayed_;
  engine::SignalConnection soundChanged_{};
  std::optional<WaitingMusic> waitingMusic_;
  // The hooks the game connected for it.
  HookRegistration wiring_;
};

}  // namespace tumo
