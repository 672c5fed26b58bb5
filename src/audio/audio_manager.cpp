/*
 * Starts, fades and stops the game's sounds and keeps track of the pooled players that carry them.
 * Music and voice share one path: a clip is found or loaded, StartPlayer takes a player from the
 * pool and lists it by name, and StopPlayer unlists it at once but returns it to the pool only
 * when its fade has ended. Until then taken_ alone remembers the player, which is how the
 * destructor reaches those still fading. Music whose clip is not decoded yet waits in a single
 * slot that a step of each frame looks at. Effects bypass the players and leave only their names
 * for a later reader.
 */
#include "audio/audio_manager.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "audio/audio_source_object.h"
#include "core/game_services.h"
#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "localization/localization_manager.h"
#include "widgets/object_pool.h"

namespace tumo {

namespace {

constexpr float kFadeSeconds = 1.f;
// The effects list waits for the Driver to read it; a run without a Driver
// keeps only the latest.
constexpr std::size_t kMaxEffectsKept = 256;

// The clips that PlayAudioId plays as music.
constexpr std::array<std::string_view, 5> kMusicClips{"bgm_morning", "bgm_afternoon", "bgm_evening", "bgm_minigame",
                                                      "mini_game_final_five_second_tick"};

// Removes the player from both containers, which must always agree. The list goes first because
// its search still needs the map entry that is erased after it.
template <class List, class Dict>
void Unlist(const std::string& aid, Dict& dict, List& list) {
  const auto found = dict.find(aid);
  if (found == dict.end()) return;
  list.erase(std::remove(list.begin(), list.end(), found->second), list.end());
  dict.erase(found);
}

}  // namespace

AudioManager::AudioManager(GameServices& game) : game_(game) {
  engine::Engine& engine = game_.Engine();
  root_ = engine.World().Add<engine::Node>("AudioManager");
  if (ObjectPool* pool = ObjectPool::ins()) {
    engine::AudioDevice& device = engine.Audio();
    pool->SetTemplate(ObjectType::BGMSource, [&device] { return std::make_unique<AudioSourceObject>(device); });
  }
  wiring_ = game_.Connect(*this);
  // Asks for the running manager: a step of a game whose manager is gone does nothing.
  engine.AddFrameStep([] {
    if (AudioManager* self = Instance()) self->StartWaitingMusic();
  });
  soundChanged_ = GameSystem::OnSoundChanged.Connect([this] { OnSoundChanged(); });
  // The signal reports only later changes, so the switches' present state is read once here.
  OnSoundChanged();
}

AudioManager::~AudioManager() {
  GameSystem::OnSoundChanged.Disconnect(soundChanged_);
  // Unhooked before the teardown, so that no hook reaches a manager that is half gone.
  wiring_.Clear();
  engine::TweenManager& tweens = game_.Engine().Tweens();
  ObjectPool* pool = ObjectPool::ins();
  // Covers fading players too. Their fades are killed first because the completion callback uses
  // this manager and changes taken_, the map being walked.
  for (auto& [player, object] : taken_) {
    tweens.KillTweensOf(player);
    player->Stop();
    if (pool && object) pool->SaveInPool(object.Get());
  }
  taken_.clear();
  if (engine::Node* root = root_.Get()) root->Destroy();
}

AudioManager* AudioManager::Instance() {
  GameServices* game = GameServices::Current();
  return game ? game->GetAudioManager() : nullptr;
}

engine::AudioClipPtr AudioManager::FindAudioClip(const std::string& audioId, const std::string& folder) {
  // The name alone is the key, so one name must not stand for different clips in two folders: the
  // first loaded would answer for both. A failed search is not stored and is repeated on the next
  // call.
  if (const auto cached = AudioClipDict.find(audioId); cached != AudioClipDict.end()) return cached->second;
  const std::string path = "AudioClip/" + folder + "/" + audioId;
  // Asked first so that a missing clip logs the manager's own line alone.
  if (game_.Engine().Assets().Exists(path)) {
    if (engine::AudioClipPtr clip = game_.Engine().Audio().LoadClip(path)) {
      AudioClipDict[audioId] = clip;
      return clip;
    }
  }
  // Voice lines are optional: most sentences have none, so their absence is not worth a line.
  if (folder != "dialogue") engine::Log::Warning("AudioManager: Audio with Key [" + audioId + "] does not exist");
  return nullptr;
}

// Expects that audioId is not listed yet, which both callers check: a second start under the same
// name would replace the map entry but leave the old player in the list.
void AudioManager::StartPlayer(const std::string& audioId, const engine::AudioClipPtr& clip, engine::AudioBus bus,
                               bool loop, bool paused, PlayerDict& dict, PlayerList& list) {
  ObjectPool* pool = ObjectPool::ins();
  engine::Node* object = pool ? pool->GetInstance(ObjectType::BGMSource, root_.Get()) : nullptr;
  auto* source = dynamic_cast<AudioSourceObject*>(object);
  if (!source) {
    // Not an audio player: nothing to play it on.
    if (object) pool->SaveInPool(object);
    return;
  }
  const std::shared_ptr<engine::AudioPlayer> player = source->Player(bus);
  engine::TweenManager& tweens = game_.Engine().Tweens();
  player->SetClip(clip);
  // A pooled player may have served before, so an old fade is ended before the volume is set;
  // otherwise two tweens could move the same volume.
  tweens.KillTweensOf(player.get());
  player->SetVolume(0);
  tweens.Volume(player, VolumeOfAudioId(audioId), kFadeSeconds);
  player->SetLoop(loop);
  player->Play();
  // Started and then paused rather than left unstarted, so that turning the switch on later needs
  // only UnPause.
  if (paused) player->Pause();
  taken_[player.get()] = object;
  list.push_back(player);
  dict[audioId] = player;
}

void AudioManager::StopPlayer(const std::string& aid, PlayerDict& dict, PlayerList& list) {
  const auto found = dict.find(aid);
  if (found == dict.end()) return;
  // Held by its own pointer, since Unlist erases the map entry that found refers to.
  const std::shared_ptr<engine::AudioPlayer> player = found->second;
  Unlist(aid, dict, list);
  engine::TweenManager& tweens = game_.Engine().Tweens();
  // Ends a fade-in still under way, which would work against the fade-out.
  tweens.KillTweensOf(player.get());
  // The name is already free during this second, so the same track may start again on another
  // player while this one dies away.
  tweens.Volume(player, 0, kFadeSeconds).OnComplete([this, raw = player.get()] {
    const auto taken = taken_.find(raw);
    if (taken == taken_.end()) return;
    raw->Stop();
    if (ObjectPool* pool = ObjectPool::ins(); pool && taken->second) pool->SaveInPool(taken->second.Get());
    taken_.erase(taken);
  });
}

void AudioManager::PlayMusic(AudioId audioId, bool stopOther) { PlayMusic(EnumNameString(audioId), stopOther); }

void AudioManager::PlayMusic(const std::string& audioId, bool stopOther) {
  if (bgmSourceDict.contains(audioId)) {
    waitingMusic_.reset();  // asked last, it goes on
    return;
  }
  // Returns before anything is stopped, so the current music plays on until the new track is
  // decoded. A later request overwrites the slot.
  if (!ClipReady(audioId, "bgm")) {
    waitingMusic_ = WaitingMusic{audioId, stopOther};
    return;
  }
  waitingMusic_.reset();
  // Has to come before StartPlayer, or the new track would be stopped with the others.
  if (stopOther) StopMusic();
  const engine::AudioClipPtr clip = FindAudioClip(audioId, "bgm");
  if (!clip) return;
  StartPlayer(audioId, clip, engine::AudioBus::Music, true, !MusicOn, bgmSourceDict, bgmSources);
}

bool AudioManager::ClipReady(const std::string& audioId, const std::string& folder) {
  if (AudioClipDict.contains(audioId)) return true;
  const std::string path = "AudioClip/" + folder + "/" + audioId;
  // A missing clip is "ready": FindAudioClip says so at once.
  return !game_.Engine().Assets().Exists(path) || game_.Engine().Audio().PrepareClip(path);
}

void AudioManager::StartWaitingMusic() {
  if (!waitingMusic_ || !ClipReady(waitingMusic_->audioId, "bgm")) return;
  // Copied because PlayMusic takes the name by reference and resets waitingMusic_ while it still
  // needs that name.
  const WaitingMusic music = *waitingMusic_;
  PlayMusic(music.audioId, music.stopOther);
}

void AudioManager::StopMusic() {
  waitingMusic_.reset();
  // The names are collected first because each stop erases from the map that would otherwise be
  // iterated.
  std::vector<std::string> names;
  for (const auto& [name, player] : bgmSourceDict) names.push_back(name);
  for (const std::string& name : names) StopMusic(name);
}

void AudioManager::StopMusic(const std::string& aid) {
  // Only a waiting track of this name is forgotten; another one still starts when it is ready.
  if (waitingMusic_ && waitingMusic_->audioId == aid) waitingMusic_.reset();
  StopPlayer(aid, bgmSourceDict, bgmSources);
}

// Reaches listed players only; a track already fading out is not paused.
void AudioManager::PauseMusic() {
  for (const auto& player : bgmSources) player->Pause();
}

void AudioManager::PauseMusic(const std::string& aid) {
  if (const auto found = bgmSourceDict.find(aid); found != bgmSourceDict.end()) found->second->Pause();
}

void AudioManager::UnPauseMusic() {
  for (const auto& player : bgmSources) player->UnPause();
}

void AudioManager::UnPauseMusic(const std::string& aid) {
  if (const auto found = bgmSourceDict.find(aid); found != bgmSourceDict.end()) found->second->UnPause();
}

bool AudioManager::IsThereAnyMusic() const {
  return std::any_of(bgmSources.begin(), bgmSources.end(), [](const auto& p) { return p->IsPlaying(); });
}

void AudioManager::PlaySoundEffect(AudioId audioId, float volume) { PlaySoundEffect(EnumNameString(audioId), volume); }

void AudioManager::PlaySoundEffect(const std::string& audioId, float volume) {
  // Looked up before the switch is tested, so an effect asked for with sound off is still loaded,
  // and PlayAudioId can find it later.
  const engine::AudioClipPtr clip = FindAudioClip(audioId, "sf");
  if (!clip || !SoundOn) return;
  game_.Engine().Audio().PlayOneShot(clip, volume);
  effectsPlayed_.push_back(audioId);
  // Past the limit the oldest name goes: the 257th effect pushes out the first.
  if (effectsPlayed_.size() > kMaxEffectsKept) effectsPlayed_.erase(effectsPlayed_.begin());
}

void AudioManager::PlayDialogue(const std::string& audioId, bool stopOther) {
  if (dialogueSourceDict.contains(audioId)) return;
  // Comes before the clip search, so a sentence without a voice line still silences the previous
  // one.
  if (stopOther) StopDialogue();
  engine::AudioClipPtr clip = FindAudioClip(audioId, "dialogue");
  if (!clip) {
    const LocalizationManager* localization = LocalizationManager::Instance();
    const bool cantonese = localization && localization->CurrentLanguage == Language::Cantonese;
    // For a key "hello" this tries "hello_z" in Cantonese and "hello_c" otherwise, also when no
    // localization manager exists. The player is still listed as "hello", the name by which it
    // must be stopped.
    clip = FindAudioClip(audioId + (cantonese ? "_z" : "_c"), "dialogue");
  }
  if (!clip) return;
  StartPlayer(audioId, clip, engine::AudioBus::Voice, false, !SoundOn, dialogueSourceDict, dialogueSources);
}

void AudioManager::StopDialogue() {
  std::vector<std::string> names;
  for (const auto& [name, player] : dialogueSourceDict) names.push_back(name);
  for (const std::string& name : names) StopDialogue(name);
}

void AudioManager::StopDialogue(const std::string& aid) { StopPlayer(aid, dialogueSourceDict, dialogueSources); }

void AudioManager::PauseDialogue() {
  for (const auto& player : dialogueSources) player->Pause();
}

void AudioManager::PauseDialogue(const std::string& aid) {
  if (const auto found = dialogueSourceDict.find(aid); found != dialogueSourceDict.end()) found->second->Pause();
}

void AudioManager::UnPauseDialogue() {
  for (const auto& player : dialogueSources) player->UnPause();
}

void AudioManager::UnPauseDialogue(const std::string& aid) {
  if (const auto found = dialogueSourceDict.find(aid); found != dialogueSourceDict.end()) found->second->UnPause();
}

bool AudioManager::IsThereAnyDialogue() const {
  return std::any_of(dialogueSources.begin(), dialogueSources.end(), [](const auto& p) { return p->IsPlaying(); });
}

void AudioManager::PlayAudioId(AudioId audioId, bool stopOther) { PlayAudioId(EnumNameString(audioId), stopOther); }

void AudioManager::PlayAudioId(const std::string& audioId, bool stopOther) {
  // As the clip is cached, PlayMusic finds it ready and never puts it in the waiting slot.
  if (!AudioClipDict.contains(audioId)) return;
  if (std::find(kMusicClips.begin(), kMusicClips.end(), audioId) != kMusicClips.end())
    PlayMusic(audioId, stopOther);
  else
    PlaySoundEffect(audioId, 1);
}

float AudioManager::VolumeOfAudioId(const std::string& audioid) const {
  const auto found = AudioVolume.find(audioid);
  // A name without an entry fades in to full volume, 1. Effects don't ask here; their caller
  // passes the volume.
  return found == AudioVolume.end() ? 1.f : found->second;
}

void AudioManager::OnSoundChanged() {
  const GameSystem* system = GameSystem::ins();
  // Without a game system the header's defaults stay: music on, sound off.
  if (!system) return;
  MusicOn = system->GetMusicToggle();
  SoundOn = system->GetSoundToggle();
  // Resumes every listed track, including one paused by name, so such a pause lasts only until the
  // next change of the switches.
  if (MusicOn) UnPauseMusic();
  else PauseMusic();
  if (SoundOn) UnPauseDialogue();
  else PauseDialogue();
}

std::vector<std::string> AudioManager::TakeEffectsPlayed() {
  std::vector<std::string> taken;
  // The swap empties the list as it hands it over, so each effect is reported once.
  taken.swap(effectsPlayed_);
  return taken;
}

}  // namespace tumo
