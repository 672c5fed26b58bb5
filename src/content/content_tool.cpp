/*
 * Implements a command line over the content parsers and the content checker. Run picks a branch
 * by the command word and the exact argument count. Building and checking go through a
 * ContentChecker, which holds its own faults; the text commands call CSVReader directly and share
 * one fault list that is printed at the end. Table rows and command cells become JSON through the
 * ToJson overloads.
 */
#include "content/content_tool.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/content_checker.h"
#include "content/csv_reader.h"

namespace tumo {

namespace {

using json = nlohmann::ordered_json;

// Content may hold any bytes; bad UTF-8 is shown as U+FFFD rather than failing.
std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// A braced list of pairs that each start with a string becomes a JSON object, and the ordered type
// keeps the keys as written here.
json ToJson(const SubCommand& sub) { return {{"command", sub.command}, {"parameters", sub.parameters}}; }

// The operator is written as a word, so the output can be read without knowing the enum's numbers.
json ToJson(const MultipleCommand& cell) {
  json lines = json::array();
  for (const SingleCommand& command : cell.line) {
    json subs = json::array();
    for (const SubCommand& sub : command.subCommands) subs.push_back(ToJson(sub));
    const char* op = command.op == BooleanOp::And ? "And" : command.op == BooleanOp::OR ? "OR" : "None";
    lines.push_back({{"mainCommand", ToJson(command.mainCommand)}, {"subCommands", subs}, {"op", op}});
  }
  return {{"line", lines}};
}

// TriggerTime is written as a number because it is a set that can hold several phases at once,
// which no single enum name would describe.
json ToJson(const EventTriggerData& e) {
  return {{"EventId", e.EventId},
          {"TriggerTime", static_cast<std::int32_t>(e.TriggerTime)},
          {"TriggerSource", ToJson(e.TriggerSource)},
          {"TriggerEffect", ToJson(e.TriggerEffect)},
          {"TriggerCondition", ToJson(e.TriggerCondition)},
          {"IsCritical", e.IsCritical},
          {"IsSpecial", ToJson(e.IsSpecial)},
          {"TriggerChance", e.TriggerChance},
          {"Priority", e.Priority},
          {"Repeatable", e.Repeatable},
          {"IsAuto", e.IsAuto},
          {"LockByDefault", e.LockByDefault},
          {"SourceLine", e.SourceLine}};
}

// The numbered choices are added after the first keys and before SourceLine, so the output lists
// Choice1, EffectC1, Choice2 and so on in that place.
json ToJson(const SingleDialogue& d) {
  json row = {{"DialogueId", d.DialogueId},
              {"MustPickTriggerCount", d.MustPickTriggerCount},
              {"type", EnumNameString(d.type)},
              {"Condition", ToJson(d.Condition)},
              {"PreEffect", ToJson(d.PreEffect)},
              {"Effect", ToJson(d.Effect)}};
  // The getters count from 1 and their results are dereferenced unchecked, so the loop must stay
  // within the indices they accept.
  for (int i = 1; i <= 4; ++i) {
    row["Choice" + std::to_string(i)] = ToJson(*d.GetChoice(i));
    row["EffectC" + std::to_string(i)] = ToJson(*d.GetChoiceEffect(i));
  }
  row["SourceLine"] = d.SourceLine;
  return row;
}

json ToJson(const SingleIAPData& p) {
  return {{"ProductId", p.ProductId},
          {"productType", EnumNameString(p.productType)},
          {"OrderPriorityInPanel", p.OrderPriorityInPanel},
          {"AvailableByDefault", p.AvailableByDefault},
          {"OneTimeOnly", p.OneTimeOnly},
          {"SourceLine", p.SourceLine}};
}

// RewardRange holds two bare numbers, so its braces give a JSON array such as [1,5] and not an
// object.
json ToJson(const SingleMiniGameData& m) {
  return {{"MiniGameId", m.MiniGameId},
          {"EnergyCost", m.EnergyCost},
          {"RewardRange", {m.RewardRange.x, m.RewardRange.y}},
          {"UnlockedByDefault", m.UnlockedByDefault},
          {"SourceLine", m.SourceLine}};
}

// Works for a table with a datas list whose row type has a ToJson overload declared above.
template <class Table>
json RowsToJson(const Table& table) {
  json rows = json::array();
  for (const auto& row : table.datas) rows.push_back(ToJson(row));
  return rows;
}

std::string ReadAll(std::istream& in) {
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Content faults are printed but leave the status at 0; only a folder or file that cannot be
// written gives 1. The check command is the one whose status follows fatal faults.
int Build(const std::filesystem::path& assets, const std::filesystem::path& outDir, std::ostream& out,
          std::ostream& err, ContentChecker& checker) {
  const ContentChecker::Tables tables = checker.Run(assets);
  for (const ContentFault& fault : checker.Faults()) err << fault.Text() << "\n";
  std::error_code error;
  // The error code is tested and not the return value, which is also false when the folder already
  // exists.
  std::filesystem::create_directories(outDir / "tables", error);
  bool ok = !error;
  // The chain stops at the first failed save: later tables are not attempted, and those already
  // saved stay on disk.
  ok = ok && tables.events.Save(outDir / ContentChecker::kEventsAsset);
  ok = ok && tables.dialogues.Save(outDir / ContentChecker::kDialoguesAsset);
  ok = ok && tables.products.Save(outDir / ContentChecker::kProductsAsset);
  ok = ok && tables.miniGames.Save(outDir / ContentChecker::kMiniGamesAsset);
  if (!ok) {
    err << "error: cannot write the table assets into " << (outDir / "tables").string() << "\n";
    return 1;
  }
  out << "tumo-content: " << tables.events.datas.size() << " event rows, " << tables.dialogues.datas.size()
      << " dialogue rows, " << tables.products.datas.size() << " products, " << tables.miniGames.datas.size()
      << " mini-games";
  if (!checker.Faults().empty()) out << " (" << checker.Faults().size() << " content faults)";
  out << "\n";
  return 0;
}

// The converted tables are discarded, as only the faults matter here. With five faults, two of
// them fatal, the status is 1; with warnings alone it is 0.
int Check(const std::filesystem::path& assets, std::ostream& out, ContentChecker& checker) {
  checker.Run(assets);
  std::size_t fatal = 0;
  for (const ContentFault& fault : checker.Faults()) {
    out << fault.Text() << "\n";
    fatal += fault.fatal ? 1 : 0;
  }
  out << checker.Faults().size() << " content faults, " << fatal << " that the game cannot run with\n";
  return fatal > 0 ? 1 : 0;
}

int Dump(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  // Binary mode keeps the bytes as stored; text mode would translate line ends on Windows.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << "error: cannot open " << file.string() << "\n";
    return 1;
  }
  const std::string bytes = ReadAll(in);
  // The file's kind is not given by the caller, so each table type is tried in turn and the first
  // that accepts the bytes decides the output.
  if (auto t = EventData::Deserialize(bytes)) {
    out << Dump(RowsToJson(*t)) << "\n";
  } else if (auto t = DialogueData::Deserialize(bytes)) {
    out << Dump(RowsToJson(*t)) << "\n";
  } else if (auto t = IAPData::Deserialize(bytes)) {
    out << Dump(RowsToJson(*t)) << "\n";
  } else if (auto t = MiniGameData::Deserialize(bytes)) {
    out << Dump(RowsToJson(*t)) << "\n";
  } else {
    err << "error: " << file.string() << " is not a table asset of this version\n";
    return 1;
  }
  return 0;
}

}  // namespace

const char* ContentTool::Usage() {
  return "usage: tumo-content COMMAND ...\n"
         "  build ASSETS OUT     convert ASSETS/tables/*.csv into OUT/tables/*.tbl\n"
         "  check ASSETS         list every content fault as file:line: message\n"
         "  csv [SEPARATOR]      read standard input as a table; print its rows\n"
         "  command              parse standard input as one command cell\n"
         "  gametime TEXT        the set of phases TEXT names, as a number\n"
         "  bracket TEXT         the leading bracket group of TEXT, or null\n"
         "  split TEXT CHARS     TEXT split after each of CHARS outside brackets\n"
         "  dump FILE            print a table asset as JSON\n"
         "  voices ASSETS        write the babble scores of the child's sentences (assets/audio/README.md)\n";
}

// The optional checker lets a caller bring one with its own checks already added; without it a
// default one with no added checks is used. The status is 0 for success, 1 for a failed build,
// check or dump, and 2 for arguments that match no branch.
int ContentTool::Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                     ContentChecker* checker) {
  ContentChecker defaultChecker;
  ContentChecker& use = checker ? *checker : defaultChecker;
  ParseFaults faults;
  int status = 0;
  const std::string command = args.empty() ? "" : args[0];
  const std::size_t n = args.size();
  if (command == "build" && n == 3) {
    status = Build(args[1], args[2], out, err, use);
  } else if (command == "check" && n == 2) {
    status = Check(args[1], out, use);
  } else if (command == "csv" && (n == 1 || (n == 2 && args[1].size() == 1))) {
    // Standard input gets the same clean-up as a table file, so both read alike.
    const std::string text = CSVReader::TextFromFileBytes(ReadAll(in));
    out << Dump(json(CSVReader::ReadCSV(text, n == 2 ? args[1][0] : ',', faults))) << "\n";
  } else if (command == "command" && n == 1) {
    // The line number -1 marks text that has no place in a table. A newline after the last word is
    // left over by the parser and ignored.
    out << Dump(ToJson(CSVReader::ParseCommand(ReadAll(in), -1, faults))) << "\n";
  } else if (command == "gametime" && n == 2) {
    out << static_cast<std::int32_t>(CSVReader::ParseGameTime(args[1], -1, faults)) << "\n";
  } else if (command == "bracket" && n == 2) {
    const std::optional<std::string> group = CSVReader::ParseBracket(args[1]);
    out << (group ? Dump(json(*group)) : "null") << "\n";
  } else if (command == "split" && n == 3) {
    out << Dump(json(CSVReader::ParseSpilt(args[1], -1, args[2], faults))) << "\n";
  } else if (command == "dump" && n == 2) {
    status = Dump(args[1], out, err);
  } else {
    err << Usage();
    return 2;
  }
  // Faults from the text commands go to err but do not change the status. For build and check this
  // list stays empty.
  for (const ParseFault& fault : faults.List()) err << (fault.error ? "error: " : "warning: ") << fault.message << "\n";
  return status;
}

}  // namespace tumo
