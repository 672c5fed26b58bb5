#include "audio/audio_commands.h"

#include <string>

#include "audio/audio_manager.h"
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
    players.push_back({{"clip", clip}, {"volume", player->Volume()}, {"paused", player->IsPaused()},
                       {"loop", player->Loop()}});
  }
  return players;
}

}  // namespace

void RegisterAudioCommands(engine::Driver& driver) {
  driver.AddCommand("audio", [](const json&) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return DriverReply::Fail("no audio manager is running");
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
