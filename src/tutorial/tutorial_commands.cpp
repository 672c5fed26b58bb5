/*
 * Answers the driver's "tutorial" command with the step number, the target and whether a step is
 * running, after first ending the tutorial if the caller asks for a skip.
 */
#include "tutorial/tutorial_commands.h"

#include "core/enum_names.h"
#include "engine/app/driver.h"
#include "tutorial/tutorial_system.h"

namespace tumo {

void RegisterTutorialCommands(engine::Driver& driver) {
  driver.AddCommand("tutorial", [](const nlohmann::json& args) {
    TutorialSystem* tutorial = TutorialSystem::ins();
    if (!tutorial) return engine::DriverReply::Fail("no tutorial is running");
    const auto skip = args.find("skip");
    // Without skip, or with skip false, the command only reads; a value of another type is refused
    // before anything changes.
    if (skip != args.end()) {
      if (!skip->is_boolean()) return engine::DriverReply::Fail("skip must be true or false");
      if (skip->get<bool>()) tutorial->SkipTutorial();
    }
    // Read after the skip, so the reply to a skip already shows ended as true and an empty
    // targetArrow.
    const TutorialSystem::TutorialPivot& tp = tutorial->tp;
    return engine::DriverReply::Ok({{"pointer", tp.pointer},
                                    {"ended", tp.ended},
                                    {"inTutorial", tutorial->InTutorial},
                                    {"targetScene", EnumNameString(tp.TargetScene)},
                                    {"targetArrow", tp.TargetArrow}});
  });
}

}  // namespace tumo
