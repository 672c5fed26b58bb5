#pragma once

namespace engine {
class Driver;
}

namespace tumo {

// The Driver's localization commands: text, markup and language.
void RegisterLocalizationCommands(engine::Driver& driver);

}  // namespace tumo
