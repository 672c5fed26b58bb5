#include "asset_check.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/body_data_manager.h"
#include "content/content_checker.h"
#include "content/csv_reader.h"
#include "core/enum_names.h"
#include "core/game_types.h"
#include "dialogue/answer_words.h"
#include "dialogue/dialogue_keys.h"
#include "engine/assets/picture_size.h"
#include "engine/core/log.h"
#include "events/condition_words.h"
#include "events/effect_keys.h"
#include "localization/localization_manager.h"
#include "localization/localization_package.h"
#include "world/scene_layout_file.h"
#include "world/scene_manager.h"

namespace tumo {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Fault = ContentChecker::TablesFault;

constexpr std::string_view kTermsCsv = "localization/terms.csv";
// The languages every text must be written in, as the terms file heads their columns.
constexpr std::array<std::string_view, 4> kLanguages{"English", "ChineseTrad", "Cantonese", "ChineseSimp"};
constexpr std::array<std::string_view, 2> kSpriteExtensions{".svg", ".png"};
constexpr std::array<std::string_view, 3> kClipExtensions{".ogg", ".wav", ".mp3"};
// A "wait" may store a "wait": deeper nesting than this is not looked into.
constexpr int kMaxWaitNesting = 8;

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

// Where a table row names something.
struct Site {
  std::string_view csv;
  std::int32_t line = 0;
};

bool AnyFileExists(const fs::path& withoutExtension, std::span<const std::string_view> extensions) {
  for (std::string_view extension : extensions) {
    fs::path file = withoutExtension;
    file += extension;
    if (fs::is_regular_file(file)) return true;
  }
  return false;
}

std::optional<std::string> ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::int32_t LineAt(const std::string& text, std::size_t pos) {
  pos = std::min(pos, text.size());
  return 1 + static_cast<std::int32_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

// --- The terms file ---

struct Term {
  std::int32_t line = 0;
  std::array<std::string, kLanguages.size()> texts;
};

// The rows of the terms file by key; nothing when it cannot be read.
std::optional<std::map<std::string, Term, std::less<>>> ReadTerms(const fs::path& assets, const Fault& fault) {
  const std::optional<std::string> text = CSVReader::ReadCSVfile(assets / kTermsCsv);
  if (!text) {
    fault(kTermsCsv, 0, true, "cannot read the terms; the game shows no text");
    return std::nullopt;
  }
  const CSVTable table = CSVTable::FromText(*text);
  if (table.rows.empty() || table.rows[0].cells.empty() ||
      table.rows[0].cells[0] != LocalizationPackage::KeyColumn) {
    fault(kTermsCsv, 1, true, "the first column must be \"Key\"");
    return std::nullopt;
  }
  const std::vector<std::string>& heading = table.rows[0].cells;
  std::array<std::size_t, kLanguages.size()> column{};  // 0: the file has no such column
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    const auto it = std::find(heading.begin(), heading.end(), kLanguages[i]);
    if (it == heading.end())
      fault(kTermsCsv, table.rows[0].Line, true, "no column \"" + std::string(kLanguages[i]) + "\"");
    else
      column[i] = static_cast<std::size_t>(it - heading.begin());
  }
  std::map<std::string, Term, std::less<>> terms;
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const CSVTable::Row& row = table.rows[r];
    if (row.cells.empty() || row.cells[0].empty() || row.cells[0] == LocalizationPackage::EnabledRow) continue;
    Term term{row.Line, {}};
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
      if (column[i] != 0 && column[i] < row.cells.size()) term.texts[i] = row.cells[column[i]];
    const auto [it, added] = terms.emplace(row.cells[0], std::move(term));
    if (!added)
      fault(kTermsCsv, row.Line, false,
            "key " + Quote(row.cells[0]) + " is repeated (first at line " + std::to_string(it->second.line) +
                "); the game keeps the first");
  }
  return terms;
}

// Holds each key that the content forms to the terms: a missing key is told
// at the row that forms it, an empty text once at the key's own line.
class KeyCheck {
 public:
  KeyCheck(const std::map<std::string, Term, std::less<>>* terms, const Fault& fault) : terms_(terms), fault_(fault) {}

  // Whether the terms could be read.
  bool Known() const { return terms_ != nullptr; }
  bool Has(std::string_view key) const { return terms_ && terms_->contains(key); }
  const Term* Find(std::string_view key) const {
    if (!terms_) return nullptr;
    const auto it = terms_->find(key);
    return it == terms_->end() ? nullptr : &it->second;
  }

  void Use(const std::string& key, Site site) {
    if (!terms_) return;  // the unreadable file is told once
    const auto it = terms_->find(key);
    if (it == terms_->end()) {
      if (missing_.insert(std::string(site.csv) + ":" + std::to_string(site.line) + ":" + key).second)
        fault_(site.csv, site.line, true, "localization key " + Quote(key) + " is not in " + std::string(kTermsCsv));
      return;
    }
    if (!checked_.insert(key).second) return;
    const Term& term = it->second;
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
      if (term.texts[i].empty())
        fault_(kTermsCsv, term.line, true, Quote(key) + " has no " + std::string(kLanguages[i]) + " text");
      // The names its markup shows are looked up in turn.
      for (const std::string& named : LocalizationManager::MarkupKeys(term.texts[i]))
        Use(named, {kTermsCsv, term.line});
    }
  }

 private:
  const std::map<std::string, Term, std::less<>>* terms_;
  const Fault& fault_;
  std::set<std::string> missing_;
  std::set<std::string> checked_;
};

// --- Scene layouts ---

// The object ids of each scene's layout, by the scene's value name (the layout's file name).
using LayoutObjects = std::map<std::string, std::set<std::string>, std::less<>>;

struct Context {
  fs::path assets;
  const Fault& fault;
  KeyCheck keys;
  LayoutObjects layouts;
};

void CheckPicture(Context& c, const std::string& file, const std::string& text, std::size_t at,
                  const std::string& object, const std::string& name, std::span<const std::string> sets) {
  for (const std::string& set : sets)
    if (AnyFileExists(c.assets / "sprites" / set / name, kSpriteExtensions)) return;
  std::string where;
  for (const std::string& set : sets) where += (where.empty() ? "sprites/" : " nor in sprites/") + set + "/";
  const std::size_t named = text.find("\"" + name + "\"", at);
  c.fault(file, LineAt(text, named == std::string::npos ? at : named), true,
          "sprite " + Quote(name) + " of object " + Quote(object) + " is not in " + where + " (.svg or .png)");
}

// The line of a JSON file where a field fault stands: at the object's id,
// then at each name of the field's path after it.
std::int32_t LineOf(const std::string& text, const FieldFault& fault) {
  std::size_t at = 0;
  if (!fault.id.empty())
    if (const std::size_t found = text.find("\"" + fault.id + "\""); found != std::string::npos) at = found;
  std::string_view path = fault.field;
  while (!path.empty()) {
    const std::size_t dot = path.find('.');
    const std::size_t found = text.find("\"" + std::string(path.substr(0, dot)) + "\"", at);
    if (found != std::string::npos) at = found;
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
  }
  return LineAt(text, at);
}

// The file's JSON; nothing, after a fault, when it is no valid JSON.
std::optional<json> ParseJsonFile(Context& c, const std::string& file, const std::string& text) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    c.fault(file, LineAt(text, e.byte), true, "the file is no valid JSON");
    return std::nullopt;
  }
}

// What the game's own reader found in a JSON file, as warnings at their lines.
void ReportFieldFaults(Context& c, const std::string& file, const std::string& text,
                       const std::vector<FieldFault>& faults) {
  for (const FieldFault& fault : faults) c.fault(file, LineOf(text, fault), false, fault.message);
}

// A touch area of a layout, in the layout's pixels (y down).
struct TouchArea {
  const SceneLayoutFile::Object* object;
  float left, top, right, bottom;
  float Area() const { return (right - left) * (bottom - top); }
};

// Where a touchable object of the layout is hit: its picture's box, scaled,
// around its pivot (from the set's sprites.json; the middle when unlisted).
std::optional<TouchArea> TouchAreaOf(Context& c, const SceneLayoutFile& layout, const SceneLayoutFile::Object& o) {
  if (o.kind == "StaticSceneObject" || o.kind == "WallClock" || !o.enabled || !o.touchable.value_or(true))
    return std::nullopt;
  const std::string name = o.sprite.value_or(o.Id);
  const fs::path set = c.assets / "sprites" / "SceneObject";
  std::optional<engine::Vec2> size;
  for (std::string_view extension : kSpriteExtensions)
    if (!size) size = engine::ReadPictureSize((set / (name + std::string(extension))).string());
  if (!size) return std::nullopt;
  engine::Vec2 pivot{0.5f, 0.5f};
  if (const std::optional<std::string> text = ReadText(set / "sprites.json")) {
    const json pivots = json::parse(*text, nullptr, false);
    if (pivots.is_object() && pivots.contains(name) && pivots[name].is_object()) {
      const json& p = pivots[name].value("pivot", json());
      if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
        pivot = {p[0].get<float>(), p[1].get<float>()};
    }
  }
  const float w = size->x * o.scale, h = size->y * o.scale;
  const float x = o.x.value_or(layout.width / 2), y = o.y.value_or(960);
  return TouchArea{&o, x - pivot.x * w, y - (1 - pivot.y) * h, x + (1 - pivot.x) * w, y + pivot.y * h};
}

bool Meant(const SceneLayoutFile::Object& a, const SceneLayoutFile::Object& b) {
  return std::find(a.overlapMeant.begin(), a.overlapMeant.end(), b.Id) != a.overlapMeant.end() ||
         std::find(b.overlapMeant.begin(), b.overlapMeant.end(), a.Id) != b.overlapMeant.end();
}

// Two touch areas that share more than a quarter of the smaller one take each
// other's taps (unless the layout says the overlap is meant), and an area that
// runs past the scene's edges is cut off where the camera stops.
void CheckTouchAreas(Context& c, const std::string& file, const std::string& text, const SceneLayoutFile& layout) {
  constexpr float kMostShared = 0.25f;
  constexpr float kSceneHeight = 1920;
  std::vector<TouchArea> areas;
  for (const SceneLayoutFile::Object& o : layout.objects)
    if (const std::optional<TouchArea> area = TouchAreaOf(c, layout, o)) areas.push_back(*area);
  auto lineOf = [&](const SceneLayoutFile::Object& o) {
    const std::size_t at = text.find("\"" + o.Id + "\"");
    return LineAt(text, at == std::string::npos ? 0 : at);
  };
  for (const TouchArea& a : areas) {
    if (a.left < 0 || a.right > layout.width || a.top < 0 || a.bottom > kSceneHeight)
      c.fault(file, lineOf(*a.object), false,
              "object " + Quote(a.object->Id) + " is touched beyond the scene's edges, where it is cut off");
  }
  for (std::size_t i = 0; i < areas.size(); ++i)
    for (std::size_t j = i + 1; j < areas.size(); ++j) {
      const TouchArea& a = areas[i];
      const TouchArea& b = areas[j];
      const float w = std::min(a.right, b.right) - std::max(a.left, b.left);
      const float h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
      if (w <= 0 || h <= 0 || Meant(*a.object, *b.object)) continue;
      const float shared = w * h / std::min(a.Area(), b.Area());
      if (shared <= kMostShared) continue;
      c.fault(file, lineOf(*b.object), false,
              "the touch areas of " + Quote(a.object->Id) + " and " + Quote(b.object->Id) + " overlap by " +
                  std::to_string(static_cast<int>(shared * 100 + 0.5f)) +
                  "% of the smaller one; move one, or mark the overlap as meant with \"overlapMeant\"");
    }
}

// Reads every layout as the game does: its faults, its object ids, and the
// sprites its objects show, which must exist.
void CheckLayouts(Context& c) {
  std::error_code error;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(c.assets / "scenes", error))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    const std::string file = "scenes/" + path.filename().string();
    const std::string scene = path.stem().string();
    const std::string text = ReadText(path).value_or("");
    std::set<std::string>& ids = c.layouts[scene];
    const std::optional<json> parsed = ParseJsonFile(c, file, text);
    if (!parsed) continue;
    std::vector<FieldFault> faults;
    const std::optional<SceneLayoutFile> layout = SceneLayoutFile::Read(*parsed, faults);
    ReportFieldFaults(c, file, text, faults);
    if (!layout) continue;
    const std::string sceneSet = "Scene" + EnumNameString(layout->Id);
    std::size_t cursor = 0;
    for (const SceneLayoutFile::Object& o : layout->objects) {
      ids.insert(o.Id);
      const std::size_t at = text.find("\"" + o.Id + "\"", cursor);
      if (at != std::string::npos) cursor = at;
      if (o.kind == "StaticSceneObject") {
        const std::string sets[] = {sceneSet, "GeneralScene"};
        for (const std::string& name : {o.sceneMorningImageName, o.sceneAfternoonImageName, o.sceneEvenImageName})
          if (!name.empty()) CheckPicture(c, file, text, cursor, o.Id, name, sets);
      } else if (o.kind == "WallClock") {
        // Its hands, in each time of day, from the scene's own set.
        const std::string sets[] = {sceneSet, "GeneralScene"};
        for (const char* hand : {"HourHand", "MinuteHand"})
          for (const char* time : {"Morning", "Afternoon", "Evening"})
            CheckPicture(c, file, text, cursor, o.Id, std::string(hand) + time, sets);
      } else {
        const std::string name = o.sprite.value_or(o.Id);
        const std::string sets[] = {"SceneObject"};
        if (!name.empty()) CheckPicture(c, file, text, cursor, o.Id, name, sets);
      }
    }
    CheckTouchAreas(c, file, text, *layout);
  }
}

// The body layout table, read as the game reads it.
void CheckBodyDatas(Context& c) {
  const std::string file(BodyDataManager::TablePath);
  const std::optional<std::string> text = ReadText(c.assets / file);
  if (!text) return;
  const std::optional<json> parsed = ParseJsonFile(c, file, *text);
  if (!parsed) return;
  std::vector<FieldFault> faults;
  BodyDatas::FromJson(*parsed, faults);
  ReportFieldFaults(c, file, *text, faults);
}

// A scene object that a source or a position names: a warning when the scene's
// layout lacks it. A character's object stands in a slot, in no layout.
void CheckSceneObject(Context& c, const std::string& sceneText, const std::string& object, Site site) {
  const std::optional<SceneId> scene = TryParseEnum<SceneId>(sceneText);
  if (!scene || *scene == SceneId::None || object.empty() || CharacterIndex(object)) return;
  const std::string name = EnumNameString(*scene);
  const auto it = c.layouts.find(name);
  if (it == c.layouts.end())
    c.fault(site.csv, site.line, false, "scene object " + Quote(object) + " is named, but " + name + " has no layout scenes/" + name + ".json");
  else if (!it->second.contains(object))
    c.fault(site.csv, site.line, false, "scene object " + Quote(object) + " is not in scenes/" + name + ".json");
  for (const auto& [other, ids] : c.layouts)
    if (other != name && ids.contains(object))
      c.fault(site.csv, site.line, false,
              "scene object " + Quote(object) + " is also in scenes/" + other +
                  ".json: events are kept by object id, so the two objects' events push each other out");
}

// The object of a "s[SceneId]:so[id]" line.
void CheckSourceLine(Context& c, const SingleCommand& line, Site site) {
  const SubCommand* object = line.GetSubCommand(0);
  if (line.mainCommand.command != "s" || !object || object->command != "so") return;
  CheckSceneObject(c, line.mainCommand.GetParameter(0), object->GetParameter(0), site);
}

// --- Effect words that name files ---

void CheckClip(Context& c, const SingleCommand& line, Site site) {
  const std::optional<AudioId> id = TryParseEnum<AudioId>(line.mainCommand.GetParameter(0));
  if (!id) return;  // the vocabulary check tells this
  const std::string_view folder = AudioFolderOf(AudioKindOf(*id));
  if (folder.empty()) return;
  const std::string name = EnumNameString(*id);
  const fs::path audio = c.assets / "audio";
  if (fs::is_regular_file(audio / "scores" / folder / (name + ".txt")) ||
      AnyFileExists(audio / folder / name, kClipExtensions))
    return;
  c.fault(site.csv, site.line, true,
          "clip " + Quote(name) + " has no score audio/scores/" + std::string(folder) + "/" + name +
              ".txt nor a sound file in audio/" + std::string(folder) + "/");
}

void CheckSceneLayout(Context& c, const SingleCommand& line, Site site) {
  const std::optional<SceneId> scene = TryParseEnum<SceneId>(line.mainCommand.GetParameter(0));
  if (!scene || *scene == SceneId::None) return;
  const std::string name = EnumNameString(*scene);
  if (!fs::is_regular_file(c.assets / "scenes" / (name + ".json")))
    c.fault(site.csv, site.line, true, "scene " + Quote(name) + " has no layout scenes/" + name + ".json");
}

void CheckWaitPosition(Context& c, const SingleCommand& line, Site site) {
  ParseFaults ignored;  // a bad position is the vocabulary check's fault
  const MultipleCommand position = CSVReader::ParseCommand(line.mainCommand.GetParameter(2), -1, ignored);
  if (!position.line.empty()) CheckSourceLine(c, position.line.front(), site);
}

using LineCheck = void (*)(Context&, const SingleCommand&, Site);
// Effect words whose parameters name files or scene objects, with their parameter count.
constexpr struct {
  std::string_view word;
  std::size_t parameters;
  LineCheck check;
} kEffectFileChecks[] = {
    {"PlayAudio", 1, &CheckClip},
    {"goScene", 1, &CheckSceneLayout},
    {"wait", 5, &CheckWaitPosition},
};

// Each line of an effect cell, and of the effects that its "wait" lines store.
void CheckEffectCell(Context& c, const MultipleCommand& cell, Site site, int nesting = 0) {
  for (const SingleCommand& line : cell.line) {
    for (const std::string& key : KeysOfEffectLine(line)) c.keys.Use(key, site);
    const SubCommand& main = line.mainCommand;
    for (const auto& row : kEffectFileChecks)
      if (main.command == row.word && main.parameters.size() == row.parameters) row.check(c, line, site);
    if (main.command == "wait" && main.parameters.size() == 5 && nesting < kMaxWaitNesting) {
      ParseFaults ignored;
      CheckEffectCell(c, CSVReader::ParseCommand(main.parameters[3], -1, ignored), site, nesting + 1);
    }
  }
}

// --- The rows ---

// The keys of a row's sentences as the terms hold them: its one sentence, or
// its numbered ones up to the first gap.
std::vector<std::string> SentenceKeys(const KeyCheck& keys, const std::string& rowId) {
  if (std::string single = DialogueSentenceKey(rowId); keys.Has(single)) return {single};
  std::vector<std::string> sentences;
  for (int n = 0; n < kMaxSentences && keys.Has(DialogueSentenceKey(rowId, n)); ++n)
    sentences.push_back(DialogueSentenceKey(rowId, n));
  return sentences;
}

// Whether an answer line is of the answer word `name` (the chat pop-up reads them in any case).
bool IsAnswerWord(const SingleCommand& line, std::string_view name) {
  const AnswerWord* word = FindAnswerWord(line.mainCommand.command);
  return word && word->word.word == name;
}

// The keys of a row's answer texts.
std::vector<std::string> ChoiceKeys(const SingleDialogue& d) {
  std::vector<std::string> keys;
  for (int i = 1; i <= 4; ++i) {
    for (const SingleCommand& line : d.GetChoice(i)->line)
      if (IsAnswerWord(line, "text") && line.mainCommand.parameters.size() == 1)
        keys.push_back(DialogueChoiceKey(line.mainCommand.parameters[0]));
  }
  return keys;
}

// An answer with a fixed price ("icon" with a negative amount); a share
// ("iconpercent") is always affordable.
bool HasFixedPrice(const MultipleCommand& choice) {
  return std::any_of(choice.line.begin(), choice.line.end(), [](const SingleCommand& line) {
    const std::vector<std::string>& p = line.mainCommand.parameters;
    if (!IsAnswerWord(line, "icon") || p.size() != 2) return false;
    const std::optional<std::int32_t> amount = CSVReader::TryParseInt(p[1]);
    return amount && *amount < 0;
  });
}

// The chat pop-up asks again when the player cannot pay the chosen answer: a
// row whose every answer has a price keeps a player short of them there.
void CheckWayOut(Context& c, const SingleDialogue& d, Site site) {
  bool anyAnswer = false;
  for (int i = 1; i <= 4; ++i) {
    const MultipleCommand& choice = *d.GetChoice(i);
    const bool blank = std::all_of(choice.line.begin(), choice.line.end(),
                                   [](const SingleCommand& line) { return line.mainCommand.command.empty(); });
    if (blank) continue;
    if (!HasFixedPrice(choice)) return;
    anyAnswer = true;
  }
  if (anyAnswer)
    c.fault(site.csv, site.line, false,
            "dialogue " + Quote(d.DialogueId) +
                ": every answer has a price, so a player who can pay none of them cannot close the chat; add a free answer");
}

void CheckDialogue(Context& c, const SingleDialogue& d) {
  const Site site{ContentChecker::kDialoguesCsv, d.SourceLine};
  const std::vector<std::string> sentences = SentenceKeys(c.keys, d.DialogueId);
  if (c.keys.Known() && sentences.empty())
    c.fault(site.csv, site.line, true,
            "dialogue " + Quote(d.DialogueId) + " has no text: neither " + Quote(DialogueSentenceKey(d.DialogueId)) +
                " nor " + Quote(DialogueSentenceKey(d.DialogueId, 0)) + " is in " + std::string(kTermsCsv));
  for (const std::string& key : sentences) c.keys.Use(key, site);
  for (const std::string& key : ChoiceKeys(d)) c.keys.Use(key, site);
  for (int i = 1; i <= 4; ++i) CheckEffectCell(c, *d.GetChoiceEffect(i), site);
  CheckEffectCell(c, d.PreEffect, site);
  CheckEffectCell(c, d.Effect, site);
  CheckWayOut(c, d, site);
}

// Whether any language's text of a key shows "@source".
bool ShowsSpeaker(const KeyCheck& keys, const std::string& key) {
  const Term* term = keys.Find(key);
  return term && std::any_of(term->texts.begin(), term->texts.end(),
                             [](const std::string& text) { return text.find("@source") != std::string::npos; });
}

// The variant rows of each dialogue that an event's object speaks
// ("dialogueN", "dialogueO"), grouped by the effect that asks for it: the rows
// B_0, B_1, ... up to the first missing number, as the game selects them.
std::vector<std::vector<const SingleDialogue*>> SpokenVariants(const DialogueData& dialogues,
                                                               const EventTriggerData& e) {
  std::vector<std::vector<const SingleDialogue*>> groups;
  for (const SingleCommand& effect : e.TriggerEffect.line) {
    const SubCommand& main = effect.mainCommand;
    if ((main.command != "dialogueN" && main.command != "dialogueO") || main.parameters.size() != 1) continue;
    std::vector<const SingleDialogue*>& rows = groups.emplace_back();
    for (int n = 0; n < kMaxVariants; ++n) {
      const std::string rowId = DialogueVariantId(main.parameters[0], n);
      const auto row = std::find_if(dialogues.datas.begin(), dialogues.datas.end(),
                                    [&](const SingleDialogue& d) { return d.DialogueId == rowId; });
      if (row == dialogues.datas.end()) break;
      rows.push_back(&*row);
    }
  }
  return groups;
}

// A dialogue that an event's object speaks ("dialogueN", "dialogueO") and that
// shows "@source" names the object: its name must be a term.
void CheckSpeakerNames(Context& c, const DialogueData& dialogues, const EventTriggerData& e, Site site) {
  for (const std::vector<const SingleDialogue*>& rows : SpokenVariants(dialogues, e)) {
    bool shows = false;
    for (const SingleDialogue* row : rows) {
      for (const std::string& key : SentenceKeys(c.keys, row->DialogueId)) shows = shows || ShowsSpeaker(c.keys, key);
      for (const std::string& key : ChoiceKeys(*row)) shows = shows || ShowsSpeaker(c.keys, key);
    }
    if (!shows) continue;
    for (const SingleCommand& source : e.TriggerSource.line) {
      const SubCommand* object = source.GetSubCommand(0);
      if (source.mainCommand.command != "s" || !object || object->command != "so") continue;
      const std::optional<SceneId> scene = TryParseEnum<SceneId>(source.mainCommand.GetParameter(0));
      if (!scene || CharacterIndex(object->GetParameter(0))) continue;
      c.keys.Use(LocalizationManager::SceneObjectKey(EnumNameString(*scene), object->GetParameter(0)), site);
    }
  }
}

// The chat pop-up shows an object that speaks in a "dialogueO" as the picture
// "DialogIcon/<id>" with the name "sceneObject_name_<id>"; without the picture
// it shows neither. A character shows its own face and name.
void CheckDialogIcon(Context& c, const EventTriggerData& e, Site site) {
  const std::vector<SingleCommand>& effects = e.TriggerEffect.line;
  if (e.TriggerSource.line.empty() || std::none_of(effects.begin(), effects.end(), [](const SingleCommand& line) {
        return line.mainCommand.command == "dialogueO";
      }))
    return;
  const SingleCommand& source = e.TriggerSource.line.front();
  const SubCommand* object = source.GetSubCommand(0);
  if (source.mainCommand.command != "s" || !object || object->command != "so") return;
  const std::string& id = object->GetParameter(0);
  if (id.empty() || CharacterIndex(id)) return;
  if (AnyFileExists(c.assets / "sprites" / "DialogIcon" / id, kSpriteExtensions))
    c.keys.Use(SpeakerNameKey(id), site);
  else
    c.fault(site.csv, site.line, false,
            "scene object " + Quote(id) + " speaks in 'dialogueO' but has no icon sprites/DialogIcon/" + id +
                " (.svg or .png); the chat shows neither picture nor name");
}

// A message on the phone (a dialogue of type M or G) shows its sender's face
// and name. Spoken by "dialogueN" or "dialogueO", its sender is the event's
// object, and an event on "none" or on a whole scene has none: the phone would
// show an empty portrait.
void CheckPhoneSender(Context& c, const DialogueData& dialogues, const EventTriggerData& e, Site site) {
  if (e.TriggerSource.line.empty()) return;
  const SingleCommand& source = e.TriggerSource.line.front();
  const SubCommand* object = source.GetSubCommand(0);
  const bool noSender = source.mainCommand.command == "none" || (source.mainCommand.command == "s" && !object);
  if (!noSender) return;
  for (const std::vector<const SingleDialogue*>& rows : SpokenVariants(dialogues, e))
    for (const SingleDialogue* row : rows)
      if (row->type == SingleDialogue::Type::M || row->type == SingleDialogue::Type::G) {
        c.fault(site.csv, site.line, false,
                "the phone message " + Quote(row->DialogueId) + " of event " + Quote(e.EventId) +
                    " has no sender: the event's source has no object, so the phone shows an empty portrait "
                    "(speak it with 'dialogueC', or put the event on a character)");
        return;
      }
}

// "dialogueN" and "dialogueO" speak as the event's object; a variant's
// condition sees the character standing on it. On anything but a character
// ("none", a whole scene, a scene object) a line that reads the character is
// false, so such a variant never shows there.
void CheckVariantConditions(Context& c, const DialogueData& dialogues, const EventTriggerData& e) {
  if (e.TriggerSource.line.empty()) return;
  const SingleCommand& source = e.TriggerSource.line.front();
  const SubCommand* object = source.GetSubCommand(0);
  const std::string& word = source.mainCommand.command;
  if (word == "anyCharacter" || word == "oneCharacter" || (object && CharacterIndex(object->GetParameter(0)))) return;
  for (const std::vector<const SingleDialogue*>& rows : SpokenVariants(dialogues, e))
    for (const SingleDialogue* row : rows)
      for (const SingleCommand& line : row->Condition.line)
        if (ReadsCharacter(line.mainCommand.command)) {
          c.fault(ContentChecker::kDialoguesCsv, row->SourceLine, false,
                  "dialogue " + Quote(row->DialogueId) + " never shows in event " + Quote(e.EventId) +
                      ": its condition " + Quote(line.mainCommand.command) +
                      " reads the speaker's character, and the event's source has none");
          break;
        }
}

// --- Lines about the child ---

// Dialogues whose lines speak of the child while it is elsewhere ("say hi to
// @child"), one id a line: a dialogue as the effects name it, or one row.
constexpr std::string_view kChildElsewhere = "tables/child_elsewhere.txt";
// Dialogues that start dialogues are followed this deep.
constexpr int kMaxDialogueNesting = 8;

// The scenes a character is ever brought to: by moving the child, or by a new character placed there.
using Scenes = std::set<std::string, std::less<>>;

struct ChildMarks {
  std::map<std::string, std::int32_t, std::less<>> lines;  // id, and the line of the file it stands at
};

// The marks of the list file; none when there is no file.
ChildMarks ReadChildMarks(Context& c, const DialogueData& dialogues) {
  ChildMarks marks;
  const std::optional<std::string> text = ReadText(c.assets / kChildElsewhere);
  if (!text) return marks;
  std::istringstream in(*text);
  std::int32_t number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string id;
    if (!(words >> id)) continue;
    marks.lines.emplace(id, number);
    const bool known = std::any_of(dialogues.datas.begin(), dialogues.datas.end(), [&](const SingleDialogue& d) {
      return d.DialogueId == id || d.DialogueId.rfind(id + "_", 0) == 0;
    });
    if (!known) c.fault(kChildElsewhere, number, false, "dialogue " + Quote(id) + " is in no row of tables/dialogues.csv");
  }
  return marks;
}

bool IsPlaceWord(std::string_view word) {
  return word == "childAtScene" || word == "anyCharacterAtScene" || word == "CharacterAtScene" ||
         word == "characterAtSceneSlot";
}

// Whether a condition holds only while a character is in the scene: a line
// that asks so, joined to all the others by "&" (the cell is read left to
// right, so an "|" before or after it lets the cell hold without it). The
// character words ask about the speaker, so only a character's event can use them.
bool NeedsChildIn(const MultipleCommand& cell, std::string_view scene, bool onCharacter) {
  const std::vector<SingleCommand>& lines = cell.line;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const SubCommand& main = lines[i].mainCommand;
    if (main.command == "0") return false;  // the lines after it are never read
    const bool asks = main.parameters.size() == 1 && main.parameters[0] == scene &&
                      (main.command == "childAtScene" || (onCharacter && IsPlaceWord(main.command)));
    if (!asks || (i > 0 && lines[i - 1].op != BooleanOp::And)) continue;
    bool needed = true;
    for (std::size_t j = i; j + 1 < lines.size() && lines[j + 1].mainCommand.command != "0"; ++j)
      needed = needed && lines[j].op == BooleanOp::And;
    if (needed) return true;
  }
  return false;
}

// Whether any language's text of a row, its sentences or its answers, names the child.
bool SpeaksOfChild(const KeyCheck& keys, const SingleDialogue& d) {
  std::vector<std::string> all = SentenceKeys(keys, d.DialogueId);
  for (std::string& key : ChoiceKeys(d)) all.push_back(std::move(key));
  return std::any_of(all.begin(), all.end(), [&](const std::string& key) {
    const Term* term = keys.Find(key);
    return term && std::any_of(term->texts.begin(), term->texts.end(),
                               [](const std::string& text) { return text.find("@child") != std::string::npos; });
  });
}

// The dialogues that a cell shows over the scene or on its object.
std::vector<std::string> SpokenDialogues(const MultipleCommand& cell) {
  std::vector<std::string> ids;
  for (const SingleCommand& line : cell.line) {
    const SubCommand& main = line.mainCommand;
    if ((main.command == "dialogueN" || main.command == "dialogueO") && main.parameters.size() == 1)
      ids.push_back(main.parameters[0]);
  }
  return ids;
}

// The rows of a dialogue, and of the dialogues its rows start, that name the
// child with nothing to make sure the child is in the scene: neither the
// event's condition (`guarded`), nor the row's own, nor a mark.
void UnplacedChildRows(Context& c, const DialogueData& dialogues, const ChildMarks& marks, const std::string& id,
                       std::string_view scene, bool guarded, int nesting, std::vector<std::string>& rows) {
  if (nesting > kMaxDialogueNesting) return;
  const bool groupMarked = marks.lines.contains(id);
  for (int n = 0; n < kMaxVariants; ++n) {
    const std::string rowId = DialogueVariantId(id, n);
    const auto row = std::find_if(dialogues.datas.begin(), dialogues.datas.end(),
                                  [&](const SingleDialogue& d) { return d.DialogueId == rowId; });
    if (row == dialogues.datas.end()) break;
    const bool placed = guarded || NeedsChildIn(row->Condition, scene, false);
    if (!placed && !groupMarked && !marks.lines.contains(rowId) && SpeaksOfChild(c.keys, *row) &&
        std::find(rows.begin(), rows.end(), rowId) == rows.end())
      rows.push_back(rowId);
    std::vector<const MultipleCommand*> effects{&row->PreEffect, &row->Effect};
    for (int i = 1; i <= 4; ++i) effects.push_back(row->GetChoiceEffect(i));
    for (const MultipleCommand* effect : effects)
      for (const std::string& next : SpokenDialogues(*effect))
        if (next != id) UnplacedChildRows(c, dialogues, marks, next, scene, placed, nesting + 1, rows);
  }
}

// An event placed in a scene away from Home (and the town map) that tells of
// the child ("@child swings") is read over that scene's picture: it must wait
// until the child is there, or the line is marked as speaking of the child elsewhere.
void CheckChildInPicture(Context& c, const DialogueData& dialogues, const ChildMarks& marks,
                         const EventTriggerData& e) {
  if (e.TriggerSource.line.empty()) return;
  const SingleCommand& source = e.TriggerSource.line.front();
  if (source.mainCommand.command != "s" || source.mainCommand.parameters.size() != 1) return;
  const std::string& scene = source.mainCommand.parameters[0];
  if (scene == "Home" || scene == "MainMenu" || !TryParseEnum<SceneId>(scene)) return;
  const SubCommand* object = source.GetSubCommand(0);
  const bool onCharacter = object && CharacterIndex(object->GetParameter(0));
  const bool guarded = NeedsChildIn(e.TriggerCondition, scene, onCharacter);
  std::vector<std::string> rows;
  // An effect that walks the child into the scene places it for the lines after it.
  bool moved = false;
  for (const SingleCommand& line : e.TriggerEffect.line) {
    const SubCommand& word = line.mainCommand;
    if (word.command == "characterChangeSceneSlots" && word.parameters.size() == 1 && word.parameters[0] == scene)
      moved = true;
    if ((word.command == "dialogueN" || word.command == "dialogueO") && word.parameters.size() == 1)
      UnplacedChildRows(c, dialogues, marks, word.parameters[0], scene, guarded || moved, 0, rows);
  }
  if (rows.empty()) return;
  std::string names;
  for (const std::string& row : rows) names += (names.empty() ? "" : ", ") + Quote(row);
  c.fault(ContentChecker::kEventsCsv, e.SourceLine, false,
          "event " + Quote(e.EventId) + " in " + scene + " tells of @child in " + names +
              ", but the child may be elsewhere; add childAtScene[" + scene +
              "] to the event's or the row's condition, or list the dialogue in " + std::string(kChildElsewhere));
}

// Every effect line of a cell, and of the effects its "wait" lines store.
void EachEffectLine(const MultipleCommand& cell, const std::function<void(const SingleCommand&)>& visit,
                    int nesting = 0) {
  for (const SingleCommand& line : cell.line) {
    visit(line);
    const SubCommand& main = line.mainCommand;
    if (main.command == "wait" && main.parameters.size() == 5 && nesting < kMaxWaitNesting) {
      ParseFaults ignored;
      EachEffectLine(CSVReader::ParseCommand(main.parameters[3], -1, ignored), visit, nesting + 1);
    }
  }
}

Scenes ScenesReached(const ContentChecker::Tables& tables) {
  Scenes reached;
  const auto visit = [&](const SingleCommand& line) {
    const SubCommand& main = line.mainCommand;
    if (main.command == "characterChangeSceneSlots" && main.parameters.size() == 1) reached.insert(main.parameters[0]);
    if (main.command == "addNewCharacter" && main.parameters.size() == 4) reached.insert(main.parameters[1]);
  };
  for (const EventTriggerData& e : tables.events.datas) EachEffectLine(e.TriggerEffect, visit);
  for (const SingleDialogue& d : tables.dialogues.datas) {
    EachEffectLine(d.PreEffect, visit);
    EachEffectLine(d.Effect, visit);
    for (int i = 1; i <= 4; ++i) EachEffectLine(*d.GetChoiceEffect(i), visit);
  }
  return reached;
}

// A condition that a character be in a scene no effect ever brings one to never holds.
void CheckPlaceReached(Context& c, const Scenes& reached, const MultipleCommand& cell, Site site) {
  for (const SingleCommand& line : cell.line) {
    const SubCommand& main = line.mainCommand;
    if (!IsPlaceWord(main.command) || main.parameters.size() != 1 || reached.contains(main.parameters[0])) continue;
    c.fault(site.csv, site.line, false,
            Quote(main.command + "[" + main.parameters[0] + "]") + " never holds: no effect brings the child to " +
                main.parameters[0] + " (characterChangeSceneSlots[" + main.parameters[0] + "])");
  }
}

// --- Waits that span a phase ---

// Every dialogue a cell starts, whoever speaks it.
std::vector<std::string> StartedDialogues(const MultipleCommand& cell) {
  std::vector<std::string> ids = SpokenDialogues(cell);
  for (const SingleCommand& line : cell.line)
    if (line.mainCommand.command == "dialogueC" && line.mainCommand.parameters.size() == 1)
      ids.push_back(line.mainCommand.parameters[0]);
  return ids;
}

// Whether the cell, or a dialogue it starts (followed kMaxDialogueNesting deep),
// has a wait that lasts until the next part of the day (mode 1).
bool WaitsForNextPart(const DialogueData& dialogues, const MultipleCommand& cell, int nesting = 0) {
  if (nesting > kMaxDialogueNesting) return false;
  for (const SingleCommand& line : cell.line) {
    const SubCommand& main = line.mainCommand;
    if (main.command == "wait" && main.parameters.size() == 5 && main.parameters[4] == "1") return true;
  }
  for (const std::string& id : StartedDialogues(cell))
    for (int n = 0; n < kMaxVariants; ++n) {
      const std::string rowId = DialogueVariantId(id, n);
      const auto row = std::find_if(dialogues.datas.begin(), dialogues.datas.end(),
                                    [&](const SingleDialogue& d) { return d.DialogueId == rowId; });
      if (row == dialogues.datas.end()) break;
      std::vector<const MultipleCommand*> effects{&row->PreEffect, &row->Effect};
      for (int i = 1; i <= 4; ++i) effects.push_back(row->GetChoiceEffect(i));
      for (const MultipleCommand* effect : effects)
        if (effect && WaitsForNextPart(dialogues, *effect, nesting + 1)) return true;
    }
  return false;
}

// A wait until the next part of the day holds the phase it is taken in, as all
// waits do; taken in a Start phase it holds it past the End phase's hours, and
// that End phase never comes.
void CheckPhaseLongWait(Context& c, const DialogueData& dialogues, const EventTriggerData& e) {
  constexpr std::int32_t kStarts = static_cast<std::int32_t>(GameTime::MorningStart) |
                                   static_cast<std::int32_t>(GameTime::AfternoonStart) |
                                   static_cast<std::int32_t>(GameTime::EveningStart);
  if ((static_cast<std::int32_t>(e.TriggerTime) & kStarts) == 0 || !WaitsForNextPart(dialogues, e.TriggerEffect))
    return;
  c.fault(ContentChecker::kEventsCsv, e.SourceLine, false,
          "event " + Quote(e.EventId) + " starts a wait until the next part of the day (mode 1) in a Start phase: "
          "the wait holds that phase until then, and its End phase is lost; offer it in the End phase only");
}

// --- Events that can never be met ---

// The source an event claims in the registry: its object, or its scene when it
// has none; "anyCharacter" always claims the child's object. Empty for "none",
// "oneCharacter" (a draw) and what is not a source.
std::string ClaimedSource(const EventTriggerData& e) {
  if (e.TriggerSource.line.empty()) return {};
  const SingleCommand& source = e.TriggerSource.line.front();
  const std::string& word = source.mainCommand.command;
  if (word == "anyCharacter") return "Character_0";
  if (word != "s" && !word.empty()) return {};
  if (const SubCommand* object = source.GetSubCommand(0)) return object->GetParameter(0);
  return source.mainCommand.GetParameter(0);
}

// Whether the cell holds whatever the phase: empty, or the placeholder "0".
bool AlwaysHolds(const MultipleCommand& cell) {
  return cell.line.empty() || (cell.line.size() == 1 && cell.line.front().mainCommand.command == "0" &&
                               cell.line.front().mainCommand.parameters.empty());
}

bool NamesEvent(const MultipleCommand& cell, std::string_view word, const std::string& id) {
  return std::any_of(cell.line.begin(), cell.line.end(), [&](const SingleCommand& line) {
    return line.mainCommand.command == word && line.mainCommand.GetParameter(0) == id;
  });
}

// Every effect cell of the tables: the events' effects and the dialogues' own and answers' effects.
using EffectCells = std::vector<const MultipleCommand*>;
EffectCells AllEffects(const ContentChecker::Tables& tables) {
  EffectCells cells;
  for (const EventTriggerData& e : tables.events.datas) cells.push_back(&e.TriggerEffect);
  for (const SingleDialogue& d : tables.dialogues.datas)
    for (const MultipleCommand* cell : {&d.PreEffect, &d.Effect, &d.EffectC1, &d.EffectC2, &d.EffectC3, &d.EffectC4})
      cells.push_back(cell);
  return cells;
}

// Whether every cell that has the word on `a` has it on `b` too.
bool AlwaysTogether(const EffectCells& cells, std::string_view word, const std::string& a, const std::string& b) {
  return std::all_of(cells.begin(), cells.end(), [&](const MultipleCommand* cell) {
    return !NamesEvent(*cell, word, a) || NamesEvent(*cell, word, b);
  });
}

// Whether `b` takes `a`'s source every time the refresh offers `a`: the same
// source in a shared phase, a higher priority, a sure chance, a condition that
// holds whenever `a`'s does, opened whenever `a` is, and never put away before
// `a` is.
bool AlwaysDisplaces(const EffectCells& cells, const EventTriggerData& b, const EventTriggerData& a) {
  if (&a == &b || b.Priority <= a.Priority || b.TriggerChance < 100) return false;
  if ((static_cast<std::int32_t>(a.TriggerTime) & static_cast<std::int32_t>(b.TriggerTime)) == 0) return false;
  const std::string source = ClaimedSource(a);
  if (source.empty() || source != ClaimedSource(b)) return false;
  if (!AlwaysHolds(b.TriggerCondition) && !(b.TriggerCondition == a.TriggerCondition)) return false;
  if (b.LockByDefault && (!a.LockByDefault || !AlwaysTogether(cells, "UnlockEvent", a.EventId, b.EventId))) return false;
  return AlwaysTogether(cells, "LockEvent", b.EventId, a.EventId);
}

void CheckDisplaced(Context& c, const EffectCells& cells, const EventData& events, const EventTriggerData& a) {
  for (std::size_t i = 1; i < events.datas.size(); ++i) {
    const EventTriggerData& b = events.datas[i];
    if (!AlwaysDisplaces(cells, b, a)) continue;
    c.fault(ContentChecker::kEventsCsv, a.SourceLine, false,
            "event " + Quote(a.EventId) + " is never met: " + Quote(b.EventId) + " (priority " +
                std::to_string(b.Priority) + " over " + std::to_string(a.Priority) + ") takes its source " +
                Quote(ClaimedSource(a)) + " in the same phase every time it is offered");
    return;
  }
}

void CheckEvent(Context& c, const DialogueData& dialogues, const EventTriggerData& e) {
  const Site site{ContentChecker::kEventsCsv, e.SourceLine};
  for (const SingleCommand& line : e.TriggerSource.line) CheckSourceLine(c, line, site);
  CheckEffectCell(c, e.TriggerEffect, site);
  CheckSpeakerNames(c, dialogues, e, site);
  CheckDialogIcon(c, e, site);
  CheckPhoneSender(c, dialogues, e, site);
  CheckVariantConditions(c, dialogues, e);
}

}  // namespace

void AddAssetChecks(ContentChecker& checker) {
  checker.AddAssetsCheck([](const ContentChecker::Tables& tables, const fs::path& assets, const Fault& fault) {
    const auto terms = ReadTerms(assets, fault);
    Context c{assets, fault, KeyCheck(terms ? &*terms : nullptr, fault), {}};
    CheckLayouts(c);
    CheckBodyDatas(c);
    // The event table's first record is the heading row, never an event.
    const EffectCells effects = AllEffects(tables);
    for (std::size_t i = 1; i < tables.events.datas.size(); ++i) {
      CheckEvent(c, tables.dialogues, tables.events.datas[i]);
      CheckDisplaced(c, effects, tables.events, tables.events.datas[i]);
      CheckPhaseLongWait(c, tables.dialogues, tables.events.datas[i]);
    }
    for (const SingleDialogue& d : tables.dialogues.datas) CheckDialogue(c, d);
    const ChildMarks marks = ReadChildMarks(c, tables.dialogues);
    const Scenes reached = ScenesReached(tables);
    for (std::size_t i = 1; i < tables.events.datas.size(); ++i) {
      const EventTriggerData& e = tables.events.datas[i];
      CheckChildInPicture(c, tables.dialogues, marks, e);
      CheckPlaceReached(c, reached, e.TriggerCondition, {ContentChecker::kEventsCsv, e.SourceLine});
    }
    for (const SingleDialogue& d : tables.dialogues.datas)
      CheckPlaceReached(c, reached, d.Condition, {ContentChecker::kDialoguesCsv, d.SourceLine});
  });
}

}  // namespace tumo
