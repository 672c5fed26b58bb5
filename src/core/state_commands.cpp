/*
 * Lets a driver look at and steer a running game through named commands. Pause and resume act on
 * the engine, the others on the GameSystem. Each handler looks its target up when it is called, so
 * registering needs no running game, and a command sent without one gets a failure reply.
 */
#include "core/state_commands.h"

#include <string>

#include "core/game_constant.h"
#include "core/game_system.h"
#include "engine/app/driver.h"
#include "engine/app/engine.h"

namespace tumo {

namespace {

using engine::DriverReply;
using nlohmann::json;

DriverReply NoGame() { return DriverReply::Fail("no game is running"); }

json StateFields(GameSystem& system) {
  json resources = json::object();
  json maxima = json::object();
  // These three ids are in the reply whatever the player's own map holds, since each is asked of
  // the system.
  for (std::string_view id : {GameConstant::RIdMoney, GameConstant::RIdEnergy, GameConstant::RIdGold}) {
    resources[std::string(id)] = system.GetResource(id);
    maxima[std::string(id)] = system.GetMaxResource(id);
  }
  return {
      {"player", ToJson(system.playerData)},
      {"phase", EnumNameString(system.GetCurrentGameTime())},
      {"gameDay", system.GetGameDay()},
      {"resources", resources},
      {"maxResources", maxima},
  };
}

}  // namespace

void RegisterStateCommands(engine::Driver& driver) {
  driver.AddCommand("pause", [](const json&) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return NoGame();
    engine->Pause();
    return DriverReply::Ok();
  });

  driver.AddCommand("resume", [](const json&) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return NoGame();
    engine->Resume();
    return DriverReply::Ok();
  });

  driver.AddCommand("state", [](const json&) {
    GameSystem* system = GameSystem::ins();
    if (!system) return NoGame();
    return DriverReply::Ok(StateFields(*system));
  });

  // A test aid: stores the phase, begun long ago (so only the clock holds it),
  // and nothing else happens.
  driver.AddCommand("phase", [](const json& args) {
    GameSystem* system = GameSystem::ins();
    if (!system) return NoGame();
    const auto it = args.find("set");
    // The end test has to come first, because an end iterator can't be read. Arguments that aren't
    // an object land here too, as find gives end() for them, and so does a set of 5, on which get
    // would throw.
    if (it == args.end() || !it->is_string()) return DriverReply::Fail("phase wants set: a GameTime name");
    const auto phase = TryParseEnum<GameTime>(it->get<std::string>());
    if (!phase) return DriverReply::Fail("unknown GameTime " + it->get<std::string>());
    // The fields are written directly, so the step that forceNext asks of the system doesn't run.
    system->playerData.CurrentGameTime = *phase;
    system->playerData.PhaseBeganAt = 0;
    return DriverReply::Ok({{"phase", EnumNameString(*phase)}});
  });

  driver.AddCommand("forceNext", [](const json&) {
    GameSystem* system = GameSystem::ins();
    if (!system) return NoGame();
    system->ForceNextGameTime();
    // Read after the step, so the reply names the phase the game is in now.
    return DriverReply::Ok({{"phase", EnumNameString(system->GetCurrentGameTime())}});
  });
}

}  // namespace tumo
