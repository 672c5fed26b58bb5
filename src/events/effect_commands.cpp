/*
 * Adds a driver command that checks its JSON arguments and passes them to SetupLineEffect.
 */
#include "events/effect_commands.h"

#include <string>

#include "engine/app/driver.h"
#include "events/trigger_effect.h"

namespace tumo {

void RegisterEffectCommands(engine::Driver& driver) {
  using nlohmann::json;
  driver.AddCommand("effect", [](const json& args) {
    const auto text = args.find("text");
    if (text == args.end() || !text->is_string()) return engine::DriverReply::Fail("effect needs a text");
    // Stays empty when the caller gives no soid; a soid of another type is refused rather than
    // ignored.
    std::string soid;
    if (const auto s = args.find("soid"); s != args.end()) {
      if (!s->is_string()) return engine::DriverReply::Fail("soid must be a text");
      soid = s->get<std::string>();
    }
    SetupLineEffect(text->get<std::string>(), soid);
    // Says only that the line was handed over, not what the effect did.
    return engine::DriverReply::Ok();
  });
}

}  // namespace tumo
