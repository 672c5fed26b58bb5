/*
 * Lets the Driver show or hide the debug read-out and replies with its state and visible lines.
 */
#include "debug/debug_commands.h"

#include "debug/debug_readout.h"
#include "engine/app/driver.h"

namespace tumo {

void RegisterDebugCommands(engine::Driver& driver) {
  driver.AddCommand("debug", [](const nlohmann::json& args) {
    DebugReadout* readout = DebugReadout::ins();
    if (!readout) return engine::DriverReply::Fail("no debug read-out is on the screen");
    const auto show = args.find("show");
    // "show" is optional: without it the command only reports.
    if (show != args.end()) {
      if (!show->is_boolean()) return engine::DriverReply::Fail("show must be true or false");
      readout->SetShown(show->get<bool>());
    }
    // Hidden, it draws nothing.
    nlohmann::json lines = nlohmann::json::array();
    // SetShown(true) refreshes the label first, so a reply that shows the read-out already carries
    // current lines.
    if (readout->Shown())
      for (const std::string& line : readout->Lines()) lines.push_back(line);
    return engine::DriverReply::Ok({{"shown", readout->Shown()}, {"lines", lines}});
  });
}

}  // namespace tumo
