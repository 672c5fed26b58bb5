#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/enum_names.h"
#include "core/game_types.h"
#include "e2e/run_tumo.h"
#include "engine/core/device_clock.h"
#include "tumo_build_paths.h"

// The patient player of the shipped content (assets/), shared by the bots that
// play whole days: in every phase it does the critical work the phase waits
// for (critical events, finished waits), taps a few other events on the way,
// and once nothing critical is left moves the device clock on to the next part
// of the day. It goes between scenes either by the Driver's `load` (quick) or
// by taps as a player does (the HUD's home button to the map, the map's
// buildings, each scene's back sign). What it could not do, the errors logged
// and the actions of the first days that showed nothing are kept for the
// test's failure messages, each naming the day, the phase and the event.
// 2026-06-01 is a Monday; June has no daylight-saving change in any time zone
// the tests run in.

namespace town_bot {

using nlohmann::json;

constexpr int kPhaseChangeFrames = 600;  // frames a phase may take to move on once nothing holds it
constexpr double kFrameTime = 0.05;      // seconds per frame while the bot waits
constexpr int kDaysWatched = 3;          // days on which every answer and tap must show an outcome
constexpr std::size_t kLogTail = 12;     // log lines kept for a failure message

// Local wall-clock time as seconds from 1970-01-01T00:00:00 local, and back to the Driver's text.
inline std::string LocalText(std::int64_t local) { return engine::SettableClock::FormatLocalTime(local); }

inline const std::int64_t kStartLocal = *engine::SettableClock::ParseLocalTime("2026-06-01T06:30:00");

inline bool IsStartPhase(const std::string& phase) { return phase.size() > 5 && phase.ends_with("Start"); }

inline std::string SceneName(int id) { return tumo::EnumNameString(static_cast<tumo::SceneId>(id)); }

// The scene objects of every layout: which scene holds each, and which are doors to other scenes.
struct Town {
  std::map<std::string, std::string> sceneOf;
  std::map<std::string, bool> onRightHalf;  // the object stands right of its scene's centre
  std::map<std::string, bool> childOnRightHalf;  // by scene: the child's slot stands right of the centre
  std::set<std::string> doors;
  std::set<std::string> scenes;                    // every scene with a layout
  std::map<std::string, std::string> doorTo;       // (scene, target) as "scene>target" -> the door's id
  std::set<std::string> doorEvents;                // the events whose source is a door

  Town() {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TUMO_TEST_ASSETS) / "scenes")) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      const json layout = json::parse(in, nullptr, false);
      if (!layout.is_object()) continue;
      for (const json& object : layout.value("objects", json::array())) {
        const std::string id = object.value("Id", "");
        sceneOf[id] = layout.value("Id", "");
        onRightHalf[id] = object.value("x", 0.0) > layout.value("width", 1080.0) / 2;
        if (object.value("kind", "") == "SceneButtonObject") {
          doors.insert(id);
          doorTo[layout.value("Id", "") + ">" + object.value("sceneId", "")] = id;
        }
      }
      for (const json& slot : layout.value("slots", json::array()))
        if (slot.value("Id", "") == "child_0")
          childOnRightHalf[layout.value("Id", "")] = slot.value("x", 0.0) > layout.value("width", 1080.0) / 2;
      scenes.insert(layout.value("Id", ""));
    }
    // The events of the doors: a walk between scenes, not a happening in the town.
    std::ifstream table(std::filesystem::path(TUMO_SOURCE_DIR) / "assets/tables/events.csv");
    static const std::regex row("^(\\w+),[^,]*,[^,]*so\\[(\\w+)\\]");
    for (std::string line; std::getline(table, line);) {
      std::smatch m;
      if (std::regex_search(line, m, row) && doors.contains(m[2])) doorEvents.insert(m[1]);
    }
  }

  // The door in `scene` that leads to `target`, or empty.
  std::string Door(const std::string& scene, const std::string& target) const {
    const auto it = doorTo.find(scene + ">" + target);
    return it == doorTo.end() ? "" : it->second;
  }
};

// How the bot goes from scene to scene.
enum class Travel { ByLoad, ByTaps };

// The bot: one game played through the Driver, and what it saw.
class TownBot {
 public:
  TownBot(TumoSession& game, int seed, Travel travel = Travel::ByLoad, int otherEventsPerPhase = 3)
      : game_(game), rng_(seed), travel_(travel), otherEventsPerPhase_(otherEventsPerPhase) {}

  TumoSession& game_;
  Town town_;
  std::mt19937 rng_;
  Travel travel_;
  int otherEventsPerPhase_;       // non-critical events tapped in each phase
  std::int64_t clockOffset_ = 0;  // Unix seconds minus local seconds
  std::set<std::string> played_;  // every event that ran
  std::vector<std::string> dayEvents_;  // the events that ran since the last day's end, in order
  std::set<std::string> dayOffered_;    // the events offered since the last day's end
  std::set<std::string> visited_;       // every scene the bot stood in
  std::string lastEvent_;               // the event that ran last, for failure messages
  std::deque<std::string> logTail_;     // the last lines logged
  std::vector<std::string> errors_;
  // Called once a phase's own start has settled (a player's errands of the phase).
  std::function<void(const std::string& phase)> onPhase;
  // Called at the end of each game day: after the evening's work, before the clock moves to the morning.
  std::function<void(int day)> onDayEnd;
  std::vector<std::string> faults_;  // what the bot could not do, for the failure message
  // Answers and taps of the watched days that showed nothing: no message, no
  // change on screen, no other scene.
  std::vector<std::string> noOutcome_;
  int watchedActions_ = 0;
  bool leaveByHome_ = false;  // the way out of a scene taken last
  int daysEnded_ = 0;         // the last day whose end was reported
  int loads_ = 0;             // scenes loaded by the Driver's `load`, not by a player's taps
  std::set<std::string> meantTexts_ = MeantAnswerTexts();

  // The texts (in English, as the bot plays) of the answers that the tables
  // mark as meant to show nothing: a decline, whose answer cell is one of the
  // decline terms ("not_now", "just_watch", a key ending in "_later").
  static std::set<std::string> MeantAnswerTexts() {
    std::map<std::string, std::string> english;
    {
      std::ifstream terms(std::filesystem::path(TUMO_SOURCE_DIR) / "assets/localization/terms.csv");
      static const std::regex row("^([^,]+),(\"[^\"]*\"|[^,]*),");
      for (std::string line; std::getline(terms, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        std::string text = m[2];
        if (text.size() > 1 && text.front() == '"') text = text.substr(1, text.size() - 2);
        english[m[1]] = text;
      }
    }
    std::set<std::string> meant;
    std::ifstream table(std::filesystem::path(TUMO_SOURCE_DIR) / "assets/tables/dialogues.csv");
    static const std::regex key("^text\\[(\\w+)\\]$");
    for (std::string line; std::getline(table, line);) {
      std::vector<std::string> cells;
      std::stringstream in(line);
      for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
      if (cells.size() < 10) continue;
      for (int c = 0; c < 4; ++c) {
        std::smatch m;
        if (!std::regex_match(cells[6 + c], m, key)) continue;
        const std::string k = m[1];
        if (k == "not_now" || k == "just_watch" || k.ends_with("_later")) meant.insert(english["dialogue_choice_" + k]);
      }
    }
    return meant;
  }

  // What a player sees change: the scene and its objects, and the counters.
  json Seen() {
    const json scene = Cmd({{"cmd", "scene"}});
    // The objects as drawn (the slots are the save's record, not the picture).
    return {{"scene", scene["id"]}, {"objects", scene["objects"]},
            {"resources", State()["resources"]}, {"layers", Cmd({{"cmd", "ui"}})["openLayers"]}};
  }
  bool Watched() { return State()["gameDay"].get<int>() <= kDaysWatched; }
  // An action of a watched day that showed no outcome, unless it is meant.
  void NoOutcome(const std::string& what, const std::string& answer) {
    if (!answer.empty() && meantTexts_.contains(StripTags(answer))) return;
    noOutcome_.push_back(Where() + ": " + what);
  }
  // Where the bot is, for a failure message: the day, the phase and the event that ran last.
  std::string Where() {
    const json state = State();
    return "day " + std::to_string(state["gameDay"].get<int>()) + ", " + state["phase"].get<std::string>() +
           ", last event " + (lastEvent_.empty() ? "none" : lastEvent_);
  }
  std::string LogTail() const {
    std::string text;
    for (const std::string& line : logTail_) text += "\n    | " + line;
    return text;
  }
  // Something the bot could not do, with where it happened and the last log lines.
  void Fault(const std::string& what) { faults_.push_back(Where() + ": " + what + LogTail()); }
  static std::string StripTags(const std::string& text) {
    static const std::regex tag("<[^>]*>(-?\\d+)?");
    return std::regex_replace(text, tag, "");
  }

  json Cmd(const json& command) {
    if (command["cmd"] == "load") ++loads_;
    return game_(command);
  }
  std::string Faults() const {
    std::string text;
    for (const std::string& f : faults_) text += f + "\n";
    return text;
  }
  void Frames(int n, double dt = kFrameTime) { Cmd({{"cmd", "frames"}, {"n", n}, {"dt", dt}}); }
  json State() { return Cmd({{"cmd", "state"}}); }
  // The event service's answer; the events it offers are noted for the day.
  json Events() {
    json events = Cmd({{"cmd", "events"}});
    for (const json& id : events["registry"]["events"]) dayOffered_.insert(id.get<std::string>());
    return events;
  }
  std::string Phase() { return State()["phase"].get<std::string>(); }

  std::int64_t LocalNow() { return Cmd({{"cmd", "clock"}})["now"].get<std::int64_t>() - clockOffset_; }
  void SetClock(std::int64_t local) { Cmd({{"cmd", "clock"}, {"at", LocalText(local)}}); }

  // Reads what was logged since the last look: the events that ran and the error lines.
  void Drain() {
    static const std::regex running("Running Event\\(([^)]*)\\)");
    const json log = Cmd({{"cmd", "log"}});
    for (const json& line : log["lines"]) {
      const std::string text = line["text"].get<std::string>();
      logTail_.push_back(line["level"].get<std::string>() + ": " + text);
      if (logTail_.size() > kLogTail) logTail_.pop_front();
      if (line["level"] == "error") errors_.push_back(Where() + ": " + text + LogTail());
      std::smatch m;
      if (std::regex_search(text, m, running)) {
        played_.insert(m[1]);
        dayEvents_.push_back(m[1]);
        lastEvent_ = m[1];
      }
    }
  }

  // Money and energy stay within 0 and their maxima.
  void CheckResources(const std::string& where) {
    const json state = State();
    for (const char* r : {"money", "energy"}) {
      const int amount = state["resources"][r];
      EXPECT_GE(amount, 0) << r << " after " << where << " (" << Where() << ")" << LogTail();
      EXPECT_LE(amount, state["maxResources"][r].get<int>()) << r << " after " << where << " (" << Where() << ")"
                                                              << LogTail();
    }
  }

  // The answer to take: an affordable one (a price shows as the resource's icon and a negative
  // amount), mostly the first, sometimes another one drawn from the seeded source.
  int PickAnswer(const json& choices, const std::set<int>& refused) {
    static const std::regex price("<sprite name=(\\w+)>(-\\d+)");
    const json resources = State()["resources"];
    std::vector<int> affordable;
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
      if (refused.contains(i)) continue;
      const std::string text = choices[i].get<std::string>();
      std::smatch m;
      if (std::regex_search(text, m, price) && resources.value(m[1].str(), 0) < -std::stoi(m[2])) continue;
      affordable.push_back(i);
    }
    if (affordable.empty()) return refused.empty() ? 0 : static_cast<int>(choices.size()) - 1;
    if (affordable.size() == 1 || rng_() % 3 != 0) return affordable.front();
    return affordable[rng_() % affordable.size()];
  }

  // Plays whatever dialogue, message or event runs now to its end; false when it never ends.
  bool Settle() {
    json lastChoices;
    int lastAnswer = -1;
    std::set<int> refused;
    // The answer taken last, while nothing has shown for it yet.
    struct Pending {
      std::string question, answer;
      json seen;
    };
    std::optional<Pending> pending;
    for (int step = 0; step < 400; ++step) {
      const json popup = Cmd({{"cmd", "popup"}});
      if (popup["ok"] != true) return false;
      if (pending && popup["open"] == true && popup["text"] != pending->question) pending.reset();  // a message
      if (popup["open"] != true) {
        // A pop-up of the HUD that an effect opened (the store, the mini-game menu): closed with the Back key.
        if (Cmd({{"cmd", "hud"}})["popup"].is_string()) {
          Cmd({{"cmd", "key"}, {"name", "Back"}});
          Frames(1);
          continue;
        }
        const json ui = Cmd({{"cmd", "ui"}});
        if (Events()["inEvent"] == false && ui["loading"] == false) {
          Frames(2);
          // A job offer opens the mini-game menu; this player closes it.
          if (Cmd({{"cmd", "tapNode"}, {"name", "MiniGameMenuCloseButton"}})["ok"] == true) Frames(1);
          if (Cmd({{"cmd", "popup"}})["open"] == false && Events()["inEvent"] == false &&
              Cmd({{"cmd", "ui"}})["loading"] == false) {
            if (pending && Seen() == pending->seen)
              NoOutcome("\"" + pending->answer + "\" to \"" + pending->question + "\"", pending->answer);
            return true;
          }
          continue;
        }
        Frames(4);
        continue;
      }
      if (popup["revealed"] == true && !popup["choices"].empty()) {
        // The same answers again right after one was taken: it was refused for its price.
        if (popup["choices"] == lastChoices && lastAnswer >= 0) refused.insert(lastAnswer);
        else refused.clear();
        lastChoices = popup["choices"];
        lastAnswer = PickAnswer(lastChoices, refused);
        if (Watched()) {
          ++watchedActions_;
          pending = Pending{popup["text"], lastChoices[lastAnswer], Seen()};
        }
        Cmd({{"cmd", "tapNode"}, {"name", "C" + std::to_string(lastAnswer + 1) + "Obj"}});
        Frames(1);
        continue;
      }
      Cmd({{"cmd", "tap"}, {"x", 540}, {"y", 120}});  // above every scene object
    }
    return false;
  }

  std::string CurrentScene() {
    const std::string id = Cmd({{"cmd", "scene"}})["id"].get<std::string>();
    visited_.insert(id);
    return id;
  }

  // Taps a node; one off the screen of a wide scene is dragged into view first, as far as the
  // scene pans (`seen`, when given, is looked at again after each drag).
  json TapInView(const std::string& name, json* seen = nullptr) {
    json tapped = Cmd({{"cmd", "tapNode"}, {"name", name}});
    for (int drags = 0; drags < 3 && tapped["error"] == "not visible"; ++drags) {
      // The child stands in its scene's child slot; any other object where its layout puts it.
      const bool right = name.starts_with("Character_") ? town_.childOnRightHalf[SceneOfSource(name)]
                                                        : town_.onRightHalf[name];
      Cmd({{"cmd", "drag"}, {"x", right ? 900 : 180}, {"y", 300}, {"toX", right ? 180 : 900}, {"toY", 300}});
      if (seen) *seen = Seen();
      tapped = Cmd({{"cmd", "tapNode"}, {"name", name}});
    }
    return tapped;
  }

  // Runs frames until no scene loads and no event runs.
  void WaitLoaded() {
    for (int i = 0; i < 100; ++i) {
      if (Cmd({{"cmd", "ui"}})["loading"] == false && Events()["inEvent"] == false) return;
      Frames(4);
    }
  }

  // Walks to a scene as a player does: out to the map by the HUD's home button or by the
  // scene's back sign (in turn, so both are used), then in by the map's building.
  bool WalkTo(const std::string& scene) {
    for (int leg = 0; leg < 4; ++leg) {
      if (!Settle()) return false;
      const std::string here = CurrentScene();
      if (here == scene) return true;
      std::string door;
      if (here == "MainMenu") {
        door = town_.Door(here, scene);
      } else {
        leaveByHome_ = !leaveByHome_;
        door = leaveByHome_ ? "" : town_.Door(here, "MainMenu");
        if (door.empty()) door = "HomeButtonObj";
      }
      if (door.empty()) {
        Fault("the map has no building for " + scene);
        return false;
      }
      const json tapped = TapInView(door);
      if (tapped["ok"] != true) {
        Fault("could not tap " + door + " in " + here + " on the way to " + scene + ": " + tapped.dump());
        return false;
      }
      Frames(1);
      WaitLoaded();
      Drain();
      if (CurrentScene() == here && Cmd({{"cmd", "popup"}})["open"] != true) {
        Fault("a tap on " + door + " in " + here + " led nowhere on the way to " + scene);
        return false;
      }
    }
    return CurrentScene() == scene;
  }

  // Leaves the scene and comes back to it by taps, so that it is set up again.
  bool Reenter(const std::string& scene) {
    if (CurrentScene() == scene && !WalkTo(scene == "MainMenu" ? "Home" : "MainMenu")) return false;
    return WalkTo(scene);
  }

  // Goes to a scene and plays what starts there by itself.
  bool GoTo(const std::string& scene) {
    if (CurrentScene() != scene) {
      if (travel_ == Travel::ByTaps) {
        if (!WalkTo(scene)) return false;
      } else {
        Cmd({{"cmd", "load"}, {"scene", scene}, {"screen", "None"}});  // without a loading screen
        Frames(2);
      }
    }
    for (int i = 0; i < 50; ++i) {
      if (!Settle()) return false;
      const json ui = Cmd({{"cmd", "ui"}});
      if (CurrentScene() == scene && ui["loading"] == false && ui["lockSceneControl"] == 0) {
        // A call to action is drawn only while an event waits on its object.
        const json shown = Cmd({{"cmd", "scene"}});
        for (const json& o : shown["objects"])
          if (o["sign"] == true && o["event"].is_null() && o["waitLog"].is_null())
            Fault(o["id"].get<std::string>() + " in " + scene + " shows its sign with nothing waiting");
        return true;
      }
      Frames(4);
    }
    return false;
  }

  // Where an event's source is met: an object's scene, a character's scene, a scene itself; empty for "none".
  std::string SceneOfSource(const std::string& source) {
    if (const auto it = town_.sceneOf.find(source); it != town_.sceneOf.end()) return it->second;
    if (source.starts_with("Character_")) {
      const json state = State();
      for (const json& c : state["player"]["Characters"])
        if (c["sceneObjectId"] == source) return SceneName(c["CurrentSceneId"]);
    }
    if (tumo::TryParseEnum<tumo::SceneId>(source)) return source;
    return "";
  }

  const json* FindObject(const json& scene, const std::string& id) {
    for (const json& o : scene["objects"])
      if (o["id"] == id) return &o;
    return nullptr;
  }

  // Goes to the source of an event and plays it: a tap on its object, or its scene's set-up.
  void PlayEvent(const std::string& id, const std::string& source) {
    const std::string scene = SceneOfSource(source);
    if (source == "none" || scene == source) {  // starts by itself at the next set-up
      if (travel_ == Travel::ByTaps) {
        // Any scene's set-up starts an event of no source; a scene's own, only that scene's.
        const std::string here = CurrentScene();
        if (!(scene.empty() ? WalkTo(here == "MainMenu" ? "Home" : "MainMenu") : Reenter(scene)))
          Fault("could not set up " + (scene.empty() ? here : scene) + " again for " + id);
      } else {
        Cmd({{"cmd", "load"}, {"scene", scene.empty() ? CurrentScene() : scene}, {"screen", "None"}});
        Frames(2);
      }
      if (!Settle()) Fault(id + " never ended");
      Drain();
      return;
    }
    if (scene.empty() || !GoTo(scene)) {
      Fault("could not reach " + source + " of " + id);
      return;
    }
    const json shown = Cmd({{"cmd", "scene"}});
    const json* object = FindObject(shown, source);
    if (!object || (*object)["event"] != id) return;  // another event holds the object, or it went
    json seen = Seen();
    const json tapped = TapInView(source, &seen);
    if (tapped["ok"] != true) {
      Fault("could not tap " + source + " for " + id + ": " + tapped.dump());
      return;
    }
    Frames(1);
    if (Watched()) {
      ++watchedActions_;
      Frames(3);
      if (Cmd({{"cmd", "popup"}})["open"] != true && Events()["inEvent"] == false && Seen() == seen)
        NoOutcome("a tap on " + source + " (" + id + ")", "");
    }
    if (!Settle()) Fault(id + " never ended");
    Drain();
    CheckResources(id);
  }

  // Collects a finished wait: its log above its object is tapped.
  void CollectWait(const json& record) {
    const std::string id = record["WaitingId"];
    if (!GoTo(SceneName(record["SourceScene"]))) {
      Fault("could not reach the log of " + id);
      return;
    }
    const json tapped = Cmd({{"cmd", "tapNode"}, {"name", id}});
    if (tapped["ok"] != true) Fault("could not tap the log of " + id + ": " + tapped.dump());
    Frames(1);
    if (!Settle()) Fault("collecting " + id + " never ended");
    Drain();
    CheckResources(id);
  }

  // The critical events with their sources, in registry order.
  std::vector<std::pair<std::string, std::string>> CriticalWork(const json& events) {
    std::vector<std::pair<std::string, std::string>> work;
    const json& registry = events["registry"];
    for (const json& id : registry["criticalDatas"])
      for (const json& source : registry["datas"].value(id.get<std::string>(), json::array()))
        work.emplace_back(id, source);
    return work;
  }

  // A few events that nothing waits for, drawn from the registry; doors to other scenes are left out.
  void PlayOtherEvents() {
    const json events = Events();
    const json& registry = events["registry"];
    std::set<std::string> critical;
    for (const json& id : registry["criticalDatas"]) critical.insert(id);
    std::vector<std::pair<std::string, std::string>> choices;
    for (const auto& [id, sources] : registry["datas"].items()) {
      if (critical.contains(id)) continue;
      for (const json& source : sources)
        if (!town_.doors.contains(source) && source != "none" && source != SceneOfSource(source))
          choices.emplace_back(id, source);
    }
    std::shuffle(choices.begin(), choices.end(), rng_);
    // Unplayed events first, so the two weeks see as much of the town as a curious player would.
    std::stable_partition(choices.begin(), choices.end(), [&](const auto& c) { return !played_.contains(c.first); });
    const std::string phase = Phase();
    for (int i = 0; i < otherEventsPerPhase_ && i < static_cast<int>(choices.size()); ++i) {
      PlayEvent(choices[i].first, choices[i].second);
      if (Phase() != phase) return;
    }
  }

  // Does the phase's critical work until none is left or the phase moves on; false when stuck.
  bool DoCriticalWork(const std::string& phase, std::string& stuck) {
    for (int round = 0; round < 40; ++round) {
      if (Phase() != phase) return true;
      const json events = Events();
      if (!events["finished"].empty()) {
        CollectWait(events["finished"][0]);
        continue;
      }
      const auto work = CriticalWork(events);
      if (!work.empty()) {
        PlayEvent(work.front().first, work.front().second);
        continue;
      }
      if (!events["waiting"].empty()) {  // wait on the real clock until the first one is over
        std::int64_t until = INT64_MAX;
        for (const json& w : events["waiting"])
          until = std::min(until, w["StartTime"].get<std::int64_t>() + w["Duration"].get<std::int64_t>());
        SetClock(std::max(LocalNow(), until - clockOffset_ + 1));
        Frames(2);
        continue;
      }
      return true;
    }
    Drain();
    stuck = Where() + ": the critical work of " + phase + " is never done: " + Events().dump() + LogTail() +
            "\n  faults: " + Faults();
    return false;
  }

  // The local time at which the next part of the day starts, seen from a phase.
  std::int64_t NextRangeStart(const std::string& phase, std::int64_t now) {
    const std::int64_t day = now / 86400 * 86400;
    const std::int64_t t = now % 86400;
    if (phase.starts_with("Morning")) return day + 13 * 3600;
    if (phase.starts_with("Afternoon")) return day + 18 * 3600;
    return t < 6 * 3600 ? day + 6 * 3600 : day + 86400 + 6 * 3600;
  }

  // Plays one phase and waits for the next; false (with the reason) when the phase sticks.
  bool PlayPhase(std::string& stuck) {
    const std::string phase = Phase();
    const int day = State()["gameDay"];
    Settle();
    Drain();
    // A day that ended some other way than by its evening's clock still gets its end.
    while (onDayEnd && daysEnded_ + 1 < day) onDayEnd(++daysEnded_);
    if (onPhase) onPhase(phase);
    // A Start phase moves on as soon as its critical work is done: the other events come first.
    if (Phase() == phase) PlayOtherEvents();
    if (Phase() == phase && !DoCriticalWork(phase, stuck)) return false;
    if (Phase() == phase && !IsStartPhase(phase)) {
      if (phase == "EveningEnd" && daysEnded_ < day) {
        Drain();
        daysEnded_ = day;
        if (onDayEnd) onDayEnd(day);
      }
      SetClock(std::max(LocalNow(), NextRangeStart(phase, LocalNow())));
    }
    for (int frames = 0; frames < kPhaseChangeFrames; frames += 10) {
      const json state = State();
      if (state["phase"] != phase || state["gameDay"] != day) return true;
      Frames(10);
      Settle();
    }
    Drain();
    stuck = "day " + std::to_string(day) + ": " + phase + " did not change (last event " + lastEvent_ +
            "): " + Events().dump() + " ui: " + Cmd({{"cmd", "ui"}}).dump() + LogTail();
    return false;
  }

  // Reads the zone's offset from a game started with `--clock` at kStartLocal, before its first frame.
  void ReadClockOffset() { clockOffset_ = Cmd({{"cmd", "clock"}})["now"].get<std::int64_t>() - kStartLocal; }

  // A fresh save past its tutorial: the morning is stored and its events are made, and Home is set up.
  void LeaveTutorial() {
    ReadClockOffset();
    for (const std::string& line : kPastTutorial) Cmd(json::parse(line));
    Frames(kStartFrames, 1.0 / 60);
    // The morning had no work yet and moved on while the start ran: store it again and make its events.
    Cmd({{"cmd", "phase"}, {"set", "MorningStart"}});
    Cmd({{"cmd", "refresh"}, {"time", "MorningStart"}});
    Cmd({{"cmd", "load"}, {"scene", "Home"}, {"screen", "None"}});
    Frames(2);
    GoTo("Home");
    Drain();
  }
};

}  // namespace town_bot
