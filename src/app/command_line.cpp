/*
 * Turns the program's arguments into one CommandLine value and holds the usage text that goes with
 * it. The parser starts from the game's own options, lets the arguments overwrite them, and
 * settles what depends on several arguments, such as the clock and the save path, only after the
 * last one is read. Nothing is printed here: a bad argument ends the parsing at once and comes
 * back as ok = false with a message, which the caller must check before it uses the rest.
 */
#include "app/command_line.h"

#include <charconv>
#include <cstring>

#include "engine/save/record_table.h"

namespace tumo {

const char* Usage() {
  return "usage: tumo [--headless] [--offscreen] [--save PATH] [--assets DIR] [--seed N]\n"
         "            [--locale ID] [--clock YYYY-MM-DDTHH:MM:SS] [--script FILE|-]\n"
         "            [--ads offline] [--store online|offline]\n"
         "       tumo --analytics [--save PATH]   (prints the save's analytics reports as JSON lines)\n"
         "       tumo --export FILE [--save PATH] (writes the save to one export file)\n"
         "       tumo --import FILE [--save PATH] (replaces the save by an export file, keeping a backup)\n"
         "       tumo --help\n";
}

CommandLine ParseCommandLine(int argc, char** argv, const engine::EngineOptions& game) {
  CommandLine line;
  line.engine = game;
  engine::EngineOptions& o = line.engine;
  o.backend = engine::Backend::Window;
  o.settableClock = false;
  bool savePathGiven = false;
  // Returns a copy of line as filled in so far, so what earlier arguments set is still there
  // beside the error.
  auto fail = [&](std::string error) {
    line.ok = false;
    line.error = std::move(error);
    return line;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument whatever it looks like: "--save --headless" stores "--headless" as
    // the path. Moving i here keeps the loop from reading the value as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      // Offscreen wins over headless, whichever comes first.
      if (o.backend != engine::Backend::Offscreen) o.backend = engine::Backend::Headless;
    } else if (arg == "--offscreen") {
      o.backend = engine::Backend::Offscreen;
    } else if (arg == "--save") {
      if (!value(o.savePath)) return fail("--save needs a path");
      savePathGiven = true;
    } else if (arg == "--assets") {
      if (!value(o.assetsDir)) return fail("--assets needs a folder");
    } else if (arg == "--seed") {
      if (!value(v)) return fail("--seed needs a number");
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
      // from_chars stops at the first character it can't use, so "12x" yields 12 but leaves end
      // short of the string's end and is refused. An empty value or one too large for the seed
      // fails through ec.
      if (ec != std::errc() || end != v.data() + v.size()) return fail("--seed needs a whole number, not " + v);
      o.seeded = true;
    } else if (arg == "--locale") {
      if (!value(o.localeOverride)) return fail("--locale needs an identifier such as en-US");
    } else if (arg == "--clock") {
      if (!value(v)) return fail("--clock needs a local time");
      auto parsed = engine::SettableClock::ParseLocalTime(v);
      if (!parsed) return fail("--clock wants YYYY-MM-DDTHH:MM:SS, not " + v);
      o.clockStart = *parsed;
      o.settableClock = true;
    } else if (arg == "--script") {
      if (!value(line.script)) return fail("--script needs a file or -");
    } else if (arg == "--ads") {
      if (!value(v) || v != "offline") return fail("--ads wants offline");
      line.services.adsOffline = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a bad argument after --help still fails the whole line.
      line.showHelp = true;
    } else if (arg == "--analytics") {
      line.printAnalytics = true;
    } else if (arg == "--export") {
      if (!value(line.exportFile)) return fail("--export needs a file");
    } else if (arg == "--import") {
      if (!value(line.importFile)) return fail("--import needs a file");
    } else if (arg == "--store") {
      if (!value(v) || (v != "online" && v != "offline")) return fail("--store wants online or offline");
      line.services.storeOffline = v == "offline";
    } else {
      return fail("unknown option " + arg);
    }
  }
  if (!line.exportFile.empty() && !line.importFile.empty()) return fail("--export and --import go one at a time");
  // The Driver always runs on a settable clock, from the real local time unless --clock says.
  if (!line.script.empty() && !o.settableClock) {
    o.clockStart = engine::RealClock().LocalUnixSeconds();
    o.settableClock = true;
  }
  // The binary's settable clock reads local time through the time zone, as a device does.
  o.zonedClock = true;
  // The game in a window keeps its save in the user's data folder; the
  // headless game keeps it in memory unless --save names a file.
  const bool readsSave = line.printAnalytics || !line.exportFile.empty() || !line.importFile.empty();
  // Jobs on the save need its file even without a window: "--headless --analytics" gets the
  // default path, "--headless" alone does not.
  if (!savePathGiven && (o.backend == engine::Backend::Window || readsSave)) o.savePath = engine::DefaultSavePath(o.saveFolder);
  return line;
}

}  // namespace tumo
