/*
 * Lets Driver scripts probe and steer the event engine through named commands. Each handler asks
 * EventManager::ins() at the time of the call and captures nothing, so registering needs no
 * manager and no handler keeps a pointer to one that has gone. Arguments are checked before the
 * manager is asked to do anything; a bad one ends in a Fail reply and leaves the event state as it
 * was.
 */
#include "events/event_commands.h"

#include <string>

#include "engine/app/driver.h"
#include "events/event_manager.h"
#include "events/waiting_manager.h"

namespace tumo {

namespace {

using engine::Driver;
using engine::DriverReply;
using nlohmann::json;

DriverReply NoEvents() { return DriverReply::Fail("no event manager is running"); }

}  // namespace

// The waiting manager's records, or an empty list while none runs.
template <class F>
json WaitingRecords(F records) {
  const WaitingManager* waiting = WaitingManager::ins();
  return waiting ? records(*waiting) : json::array();
}

void RegisterEventCommands(engine::Driver& driver) {
  driver.AddCommand("condition", [](const json& args) {
    EventManager* manager = EventManager::ins();
    if (!manager) return NoEvents();
    const auto text = args.find("text");
    std::string soid;
    if (text == args.end() || !text->is_string() || !Driver::OptionalText(args, "soid", soid))
      return DriverReply::Fail("condition wants text and an optional soid, both strings");
    return DriverReply::Ok({{"result", manager->SetupLineCondition(text->get<std::string>(), soid)}});
  });

  driver.AddCommand("refresh", [](const json& args) {
    EventManager* manager = EventManager::ins();
    if (!manager) return NoEvents();
    const auto time = args.find("time");
    if (time == args.end() || !time->is_string()) return DriverReply::Fail("refresh wants time: a GameTime name");
    const auto phase = TryParseEnum<GameTime>(time->get<std::string>());
    if (!phase) return DriverReply::Fail("unknown GameTime " + time->get<std::string>());
    const auto append = args.find("append");
    if (append != args.end() && !append->is_boolean()) return DriverReply::Fail("append must be true or false");
    // A missing append counts as false, which rebuilds the registry for the phase; true adds the
    // phase's events to those already available.
    manager->RefreshEventAtTime(*phase, append != args.end() && append->get<bool>());
    return DriverReply::Ok();
  });

  driver.AddCommand("register", [](const json& args) {
    EventManager* manager = EventManager::ins();
    if (!manager) return NoEvents();
    const auto id = args.find("id");
    if (id == args.end() || !id->is_string()) return DriverReply::Fail("register wants id: an EventId");
    const std::string eventId = id->get<std::string>();
    // The sequence would only log that the row is missing: tell the script instead.
    if (!manager->eventDict.contains(eventId)) return DriverReply::Fail("unknown event " + eventId);
    // The Ok reply does not mean that the event is set up: RegisterEvent is a task that waits,
    // frame by frame, while another event runs. It takes the id by value, so the local string may
    // go out of scope meanwhile.
    manager->RegisterEvent(eventId);
    return DriverReply::Ok();
  });

  driver.AddCommand("events", [](const json&) {
    EventManager* manager = EventManager::ins();
    if (!manager) return NoEvents();
    // A missing WaitingManager gives empty lists for the last three entries, whereas a missing
    // EventManager fails the command above.
    return DriverReply::Ok({
        {"registry", ToJson(manager->currentEvents)},
        {"inEvent", manager->IsInEvent()},
        {"critical", manager->GetCriticalEventCount()},
        {"waiting", WaitingRecords([](const WaitingManager& w) { return ToJson(w.WaitingEvents().datas); })},
        {"finished", WaitingRecords([](const WaitingManager& w) { return ToJson(w.FinishedEvents().datas); })},
        {"triggers", WaitingRecords([](const WaitingManager& w) { return ToJson(w.TriggerEvents().datas); })},
    });
  });
}

}  // namespace tumo
