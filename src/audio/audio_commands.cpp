#include "audio/audio_commands.h"

#include <string>

#include "audio/audio_manager.h"
#include "core/game_system.h"
#include "engine/app/driver.h"

namespace tumo {

namespace {

using engine::DriverReply;
using nlohmann::json;

// The listed players, in start order, under the clip names they were started by.
json Players(const std::map<std::string, std::shared_ptr<engine::AudioPlayer>>& dict,
             const std::vector<std::shared_ptr<engine::AudioPlayer>>& list) {
  json players = json::array();
  for (const auto& player : list) {
    std::string clip;
    for (const auto& [name, listed] : dict)
      if (listed == player) clip = name;
    // "path": the clip it really plays, which for a voice line may be the language's fall-back.
    const std::string path = player->Clip() ? player->Clip()->Path() : std::string();
    players.push_back({{"clip", clip}, {"path", path}, {"volume", player->Volume()}, {"paused", player->IsPaused()},
                       {"loop", player->Loop()}});
  }
  return players;
}

}  // namespace

void RegisterAudioCommands(engine::Driver& driver) {
  driver.AddCommand("audio", [](const json& args) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return DriverReply::Fail("no audio manager is running");
    // The switches of the settings pop-up, for scripts that set them before they listen.
    for (const char* name : {"music", "sound"})
      if (args.contains(name) && !args[name].is_boolean())
        return DriverReply::Fail(std::string(name) + " must be true or false");
    if (GameSystem* system = GameSystem::ins()) {
      if (args.contains("music")) system->ToggleMusic(args["music"].get<bool>());
      if (args.contains("sound")) system->ToggleSound(args["sound"].get<bool>());
    }
    return DriverReply::Ok({
        {"musicOn", audio->MusicOn},
        {"soundOn", audio->SoundOn},
        {"music", Players(audio->bgmSourceDict, audio->bgmSources)},
        {"voice", Players(audio->dialogueSourceDict, audio->dialogueSources)},
        {"effects", audio->TakeEffectsPlayed()},
    });
  });
}

}  // namespace tumo
