/*
 * Lets the Driver start a dialogue and read back what the open chat pop-up shows. Both commands
 * look the dialogue system up on each call and fail when no game is running.
 */
#include "dialogue/dialogue_commands.h"

#include <string>

#include "dialogue/chat_pop_up.h"
#include "dialogue/dialogue_system.h"
#include "engine/app/driver.h"

namespace tumo {

using engine::Driver;
using engine::DriverReply;
using nlohmann::json;

void RegisterDialogueCommands(engine::Driver& driver) {
  driver.AddCommand("dialogue", [](const json& args) {
    DialogueSystem* dialogue = DialogueSystem::ins();
    if (!dialogue) return DriverReply::Fail("no game is running");
    const auto id = args.find("id");
    if (id == args.end() || !id->is_string()) return DriverReply::Fail("dialogue wants id: a dialogue id");
    std::string soid;
    if (!Driver::OptionalText(args, "soid", soid)) return DriverReply::Fail("soid must be a text");
    // Ok means that Popup was called, not that a variant was found or that the dialogue has ended;
    // use "popup" to follow its progress.
    dialogue->Popup(id->get<std::string>(), soid);
    return DriverReply::Ok();
  });

  driver.AddCommand("popup", [](const json&) {
    DialogueSystem* dialogue = DialogueSystem::ins();
    if (!dialogue) return DriverReply::Fail("no game is running");
    const ChatPopUp* popUp = dialogue->OpenPopUp();
    // A closed pop-up is a normal reply with open false, so a caller can poll through the gaps
    // between dialogues.
    if (!popUp) return DriverReply::Ok({{"open", false}});
    return DriverReply::Ok({
        {"open", true},
        {"layout", EnumNameString(dialogue->OpenLayout())},
        {"speaker", popUp->SpeakerName()},
        {"text", popUp->CurrentText()},
        {"revealed", popUp->Revealed()},
        {"choices", popUp->ShownChoices()},
        {"fontSize", popUp->Content->ShownFontSize()},
    });
  });
}

}  // namespace tumo
