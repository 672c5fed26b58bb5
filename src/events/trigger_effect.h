#pragma once

#include <string>

#include "content/command.h"
#include "engine/task/task.h"

namespace tumo {

// The effect runner: runs the lines of an effect cell one after another. Most
// words finish at once; words that show a pop-up or a dialogue suspend the
// runner until it ends, and the change they announce is applied after it.
// A line that cannot be run logs a warning and the runner goes on with the
// next line, so a runner always ends. ObjectId is the scene object on whose
// behalf the effects run (an event's source, a dialogue's speaker); may be empty.
// EventManager::RunEvent starts it and waits for it.
engine::Task CommandToTriggerEffect(MultipleCommand commands, std::string ObjectId);

// Parses effectString as a cell (line -1), names the scene object soid in the
// log when the loaded scene has it, and runs the cell; ends with the runner.
engine::Task SetupLineEffectAsync(std::string effectString, std::string soid);

// Starts SetupLineEffectAsync as a sequence of its own and returns at once.
void SetupLineEffect(std::string effectString, std::string soid);

}  // namespace tumo
