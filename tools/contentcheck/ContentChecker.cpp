/*
 * Checks the game's content folder and gathers what is wrong as a list of problems instead of
 * stopping at the first. Run indexes the template, sprite and audio files, loads the scenes in a
 * real engine, reads the tables through the game's own readers, and then compares the tables with
 * each other and with the files. References to absent files collect in missing_ and are judged
 * last by ResolveMissing, against the exceptions read by LoadExpectedMissing, which therefore has
 * to be called before Run. Report turns the outcome into text.
 */
#include "ContentChecker.h"

#include <algorithm>
#include <optional>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <unistd.h>

#include "platform/core/ContentError.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "shell/GGameConfig.h"

namespace contentcheck {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace GTable;

// Language keys the game's code asks for by name.
const char* const kCodeTextKeys[] = {"box_combo", "combo_tip", "enter"};
// Bonus monsters: flowers and the bead carrier, placed only through a level's Flower and Bead lists.
const std::set<int> kBonusMonsters = {101, 102, 103, 201};
// Locked-entry texts shown without the progress argument.
const std::set<UnlockID> kUnformattedUnlocks = {UnlockID::Weapon2, UnlockID::Weapon5};

// The overlay and default an attribute must have to suit the code that reads it; why ends up at
// the tail of the problem message.
struct AttributeRule {
  AttributeOverlay overlay;
  float defaultValue;
  const char* why;
};
// What each reader's formula needs: factors multiply from 1, additions add from 0.
const std::map<AttributeID, AttributeRule> kAttributeRules = {
    {AttributeID::MoveDownSpeedAdd, {AttributeOverlay::Add, 0, "the downward speed adds from 0"}},
    {AttributeID::ComboTimeSlow, {AttributeOverlay::Mul, 1, "the combo-time factor multiplies from 1"}},
    {AttributeID::SpeedUpPecent, {AttributeOverlay::Add, 0, "the speed percentage adds from 0"}},
    {AttributeID::RoleScale, {AttributeOverlay::Mul, 1, "the role scale multiplies from 1"}},
    {AttributeID::WpeaponSpeedUp, {AttributeOverlay::Mul, 1, "the weapon speed factor multiplies from 1"}},
    {AttributeID::RoleSpeedUp, {AttributeOverlay::Mul, 1, "the role speed factor multiplies from 1"}},
};

// Lists the field names of a record.
class NameCollector final : public GTableFieldVisitor {
 public:
  using GTableFieldVisitor::Field;
  // The overrides keep the name and ignore the value, so a blank record is enough to learn a
  // table's field names.
  void Field(const char* n, int&) override { names.push_back(n); }
  void Field(const char* n, float&) override { names.push_back(n); }
  void Field(const char* n, bool&) override { names.push_back(n); }
  void Field(const char* n, std::string&) override { names.push_back(n); }
  void Field(const char* n, std::vector<int>&) override { names.push_back(n); }
  void Field(const char* n, std::vector<float>&) override { names.push_back(n); }
  std::vector<std::string> names;
};

// Gets the names from the record's own Visit, so LoadTable's spelling check follows the record
// when a field is added to it.
template <class R>
std::vector<std::string> FieldNames() {
  R record{};
  NameCollector c;
  record.Visit(c);
  return c.names;
}

// Binary mode keeps the bytes as they are on disk. When the file cannot be opened, out keeps its
// former content.
bool ReadFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

std::string Id(int v) { return std::to_string(v); }
template <class E>
  requires std::is_enum_v<E>
std::string Id(E v) {
  // Gives the number followed by the name, as in "3 Foo", or the number alone when the enumeration
  // has no name for it.
  std::string_view name = EnumName(v);
  return std::to_string(static_cast<int>(v)) + (name.empty() ? "" : " " + std::string(name));
}

std::string List(const std::vector<int>& v) {
  std::string out;
  for (int x : v) out += (out.empty() ? "" : ", ") + std::to_string(x);
  return out;
}

// The placeholders of a text ({0}, {1:D2} -> 0, 1), or false when a brace is stray.
bool Placeholders(const std::string& text, std::set<int>& out) {
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A doubled brace is an escaped literal, so both characters are skipped: "{{0}}" has no
    // placeholder.
    if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
      ++i;
      continue;
    }
    if (c == '}') return false;
    if (c != '{') continue;
    size_t close = text.find('}', i);
    if (close == std::string::npos) return false;
    std::string body = text.substr(i + 1, close - i - 1);
    // Alignment and format parts are cut off before the index is read: "{1:D2}" has the body
    // "1:D2" and the index "1". Without a comma or colon, end is npos and the whole body is the
    // index.
    size_t end = body.find_first_of(",:");
    std::string index = body.substr(0, end);
    // An empty or non-numeric index, as in "{}" or "{name}", counts as a stray brace. Indexes
    // found earlier in the text stay in out.
    if (index.empty() || index.find_first_not_of("0123456789") != std::string::npos) return false;
    out.insert(std::stoi(index));
    i = close;
  }
  return true;
}

// Shows a set in the form the texts use, such as {0}{1}, in ascending order.
std::string SetText(const std::set<int>& s) {
  std::string out;
  for (int v : s) {
    out += '{';
    out += std::to_string(v);
    out += '}';
  }
  return out.empty() ? "none" : out;
}

}  // namespace

// Leaves out the empty parts: a full problem reads "Monster row 7: HP: must be above 0", one about
// a whole table just "Monster: message".
std::string Problem::Text() const {
  std::string out = table;
  if (!row.empty()) out += " row " + row;
  if (!field.empty()) out += ": " + field;
  return out + ": " + message;
}

ContentChecker::ContentChecker(fs::path contentDir) : content_(std::move(contentDir)) {}

// Only records the problem and returns, so a check goes on after it and one run can list many
// problems. Callers that cannot continue have to return themselves.
void ContentChecker::Fail(const std::string& table, const std::string& row, const std::string& field,
                          const std::string& message) {
  problems_.push_back({table, row, field, message});
}

// Reads the list of files that are allowed to be absent for now. A malformed list throws instead
// of becoming a problem, since the verdicts of ResolveMissing would mean nothing without it.
void ContentChecker::LoadExpectedMissing(const fs::path& file) {
  std::string text;
  if (!ReadFile(file, text)) throw std::runtime_error(file.string() + ": cannot read");
  // With exceptions turned off, a syntax error gives a discarded value, which the next test
  // handles together with a wrong shape.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("entries") || !doc["entries"].is_array()) {
    throw std::runtime_error(file.string() + ": expected {\"entries\": [...]}");
  }
  for (size_t i = 0; i < doc["entries"].size(); ++i) {
    const Json& e = doc["entries"][i];
    std::string where = file.string() + ": /entries/" + std::to_string(i);
    ExpectedMissing m;
    // All three members are required, so an exception cannot be listed without saying until when
    // it holds.
    for (auto [name, out] : {std::pair{"kind", &m.kind}, std::pair{"prefix", &m.prefix}, std::pair{"until", &m.until}}) {
      if (!e.is_object() || !e.contains(name) || !e[name].is_string() || e[name].get<std::string>().empty()) {
        throw std::runtime_error(where + ": \"" + name + "\" must be a non-empty string");
      }
      *out = e[name].get<std::string>();
    }
    if (m.kind != "template" && m.kind != "sprite" && m.kind != "audio") {
      throw std::runtime_error(where + ": kind must be template, sprite or audio");
    }
    // An absent list and an empty one must not be confused: Covers and ResolveMissing take an
    // empty names as "anything under the prefix". An empty list in the file is therefore refused.
    if (e.contains("names")) {
      const Json& names = e["names"];
      if (!names.is_array() || names.empty()) throw std::runtime_error(where + ": \"names\" must be a non-empty list");
      for (const Json& n : names) {
        if (!n.is_string() || n.get<std::string>().empty()) {
          throw std::runtime_error(where + ": \"names\" must hold non-empty strings");
        }
        m.names.push_back(n.get<std::string>());
      }
    }
    expected_.push_back(std::move(m));
  }
}

// Reads one table the way the game does, then looks at the same text more strictly. A missing or
// unreadable source returns false and stops Run's later checks; an unknown field is recorded but
// still counts as loaded.
bool ContentChecker::LoadTable(GTableBase& table, const std::vector<std::string>& fieldNames) {
  const std::string key = table.TableKey();
  fs::path source = content_ / "tables" / (key + ".json");
  std::string text;
  if (!ReadFile(source, text)) {
    Fail(key, "", "", "the source " + source.filename().string() + " is missing");
    return false;
  }
  try {
    table.InitData(text);
  } catch (const sw::ContentError& e) {
    Fail(key, "", "", std::string("the game cannot read it: ") + e.what());
    return false;
  }
  // The game ignores members it does not know; here they are misspellings.
  Json doc = Json::parse(text);
  // Language rows are identified by a text key, the other tables by ID. This only serves to name
  // the row in a problem.
  const std::string idField = key == "Language" ? "Key" : "ID";
  for (const Json& row : doc["Items"]) {
    // A numeric identifier is dumped to its digits, and a row without one appears as "?".
    std::string id = row.contains(idField) ? (row[idField].is_string() ? row[idField].get<std::string>() : row[idField].dump())
                                           : "?";
    for (const auto& [name, value] : row.items()) {
      if (std::find(fieldNames.begin(), fieldNames.end(), name) == fieldNames.end()) {
        Fail(key, id, name, "no such field in the record (the game ignores it)");
      }
    }
  }
  // NeedText consults this set before it looks up a language key.
  loaded_.insert(key);
  return true;
}

// Fills the three name sets that the Need methods search, so it has to run before them. Templates
// are known by their path below the folder, sprites and audio by bare file name, which makes two
// sprites of the same name in different subfolders count as one.
void ContentChecker::CollectContent() {
  std::error_code ec;
  auto walk = [&](const fs::path& root, const char* extension, bool relativePath, std::set<std::string>& out) {
    // A folder that does not exist leaves its set empty, and each reference into it then counts as
    // missing.
    if (!fs::is_directory(root, ec)) return;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
      if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
      if (relativePath) {
        fs::path rel = fs::relative(entry.path(), root, ec);
        // templates/Prefab/Pet/A.json becomes "Prefab/Pet/A", with forward slashes on each
        // platform, which is the form the Prefab fields are compared in.
        rel.replace_extension();
        out.insert(rel.generic_string());
      } else {
        out.insert(entry.path().stem().string());
      }
    }
  };
  walk(content_ / "templates", ".json", true, templates_);
  walk(content_ / "sprites", ".svg", false, sprites_);
  walk(content_ / "audio", ".json", false, audio_);
}

// An empty path is a problem at once, because no exception can excuse it. An absent file is only
// noted with the place that asks for it, and ResolveMissing decides later whether it was expected.
// NeedSprite and NeedAudio work the same way.
void ContentChecker::NeedTemplate(const std::string& table, const std::string& row, const std::string& field,
                                  const std::string& path) {
  if (path.empty()) {
    Fail(table, row, field, "no template path");
  } else if (!templates_.count(path)) {
    missing_["template"].emplace(path, Place{table, row, field});
  }
}

void ContentChecker::NeedTemplateId(const std::string& table, const std::string& row, const std::string& path,
                                    const std::string& field, int id, std::string_view name) {
  // Callers pass the same path to NeedTemplate first, which has already noted the absent file, so
  // it is not reported twice.
  if (!templates_.count(path)) return;
  const std::string file = "templates/" + path + ".json";
  std::ifstream in(content_ / file);
  Json doc = Json::parse(in, nullptr, false);
  // Indexing the non-const document creates null for an absent member, so a template without root
  // or components reaches the array test below and fails there.
  const Json* components = doc.is_object() ? &doc["root"]["components"] : nullptr;
  if (!components || !components->is_array()) {
    Fail(file, "", "/root/components", "expected the root's component list");
    return;
  }
  for (size_t i = 0; i < components->size(); ++i) {
    const Json& c = (*components)[i];
    auto it = c.find(field);
    if (it == c.end()) continue;
    // A template may give the identifier by enumeration name or by number; either has to agree
    // with the table row.
    const bool same = (it->is_string() && *it == name) || (it->is_number_integer() && *it == id);
    if (!same) {
      Fail(file, "", "/root/components/" + std::to_string(i) + "/" + field,
           "says " + it->dump() + " but the " + table + " table lists it under row " + row);
    }
    // The first component that has the field decides, whether it agreed or not; later ones are not
    // looked at.
    return;
  }
  Fail(file, "", "/root/components", "no component on the root sets " + field + " (the " + table +
                                          " table lists it under row " + row + ")");
}

// The name is compared without folder or extension, matching how CollectContent stores sprites.
void ContentChecker::NeedSprite(const std::string& table, const std::string& row, const std::string& field,
                                const std::string& name) {
  if (name.empty()) {
    Fail(table, row, field, "no sprite name");
  } else if (!sprites_.count(name)) {
    missing_["sprite"].emplace(name, Place{table, row, field});
  }
}

void ContentChecker::NeedAudio(const std::string& table, const std::string& row, const std::string& field,
                               const std::string& key) {
  if (key.empty()) {
    Fail(table, row, field, "no clip name");
  } else if (!audio_.count(key)) {
    missing_["audio"].emplace(key, Place{table, row, field});
  }
}

void ContentChecker::NeedText(const std::string& table, const std::string& row, const std::string& field,
                              const std::string& key) {
  if (key.empty()) {
    Fail(table, row, field, "no language key");
    return;
  }
  if (!loaded_.count("Language")) return;
  // A key has to have text in each language column, so one key can add several problems, one per
  // column without text.
  for (const auto& column : GTableLanguage::Columns()) {
    if (language_.Text(column.language, key).empty()) {
      Fail(table, row, field, "the language key \"" + key + "\" has no " + column.name + " text");
    }
  }
}

// Compares a row's JSON parameters with what their reader expects, in both directions: members the
// schema does not list, then schema fields that are absent, of the wrong kind or out of range.
// Finally it checks the pairs that must be in order.
void ContentChecker::CheckParam(const std::string& table, const std::string& row, const std::string& field,
                                const std::string& text, const ParamSchema& schema) {
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Fail(table, row, field, "the parameters of " + schema.reader + " are not a JSON object");
    return;
  }
  for (const auto& [name, value] : doc.items()) {
    bool known = false;
    for (const ParamField& f : schema.fields) known = known || name == f.name;
    if (!known) Fail(table, row, field, schema.reader + " has no parameter " + name);
  }
  for (const ParamField& f : schema.fields) {
    std::string at = std::string(f.name) + " of " + schema.reader;
    auto it = doc.find(f.name);
    if (it == doc.end()) {
      Fail(table, row, field, at + " is missing (it would read as 0)");
      continue;
    }
    const Json& v = *it;
    // An Int field refuses 2.0, while a Float field takes both 2 and 2.0. The last branch is the
    // list of numbers, which must not be empty.
    bool kindOk = f.kind == Kind::Int      ? v.is_number_integer()
                  : f.kind == Kind::Float  ? v.is_number()
                  : f.kind == Kind::String ? v.is_string()
                                           : v.is_array() && !v.empty();
    // One element that is not a number makes the whole list the wrong kind.
    if (f.kind == Kind::FloatList && kindOk) {
      for (const Json& e : v) kindOk = kindOk && e.is_number();
    }
    if (!kindOk) {
      static const char* kinds[] = {"an integer", "a number", "a string", "a non-empty list of numbers"};
      // The kind's numeric value indexes the array above, so its wording must stay in the order of
      // the Kind enumeration.
      Fail(table, row, field, at + " must be " + std::string(kinds[static_cast<int>(f.kind)]) + ", got " + v.dump());
      // The rules below convert the value with get, which throws on a wrong type, so they must not
      // see it.
      continue;
    }
    switch (f.rule) {
      case Rule::Any: break;
      case Rule::Positive:
        // A list cannot be converted to one double, so this rule looks at single numbers only.
        if (f.kind != Kind::FloatList && v.get<double>() <= 0) Fail(table, row, field, at + " must be above 0, got " + v.dump());
        break;
      case Rule::Probability:
        if (v.get<double>() < 0 || v.get<double>() > 1) Fail(table, row, field, at + " must be within 0..1, got " + v.dump());
        break;
      // The sprite is noted under the column and the parameter name together, so a missing image
      // can be traced to the parameter inside the JSON text.
      case Rule::Sprite: NeedSprite(table, row, field + " " + f.name, v.get<std::string>()); break;
      case Rule::WeaponRow:
        if (!roleWeapon_.Contains(v.get<int>())) Fail(table, row, field, at + ": no role weapon " + v.dump());
        break;
      case Rule::MonsterRow:
        if (!monster_.Contains(v.get<int>())) Fail(table, row, field, at + ": no monster " + v.dump());
        break;
    }
  }
  // Equal values pass: 3 and 3 are accepted, 4 before 3 is reported. Pairs with an absent or
  // non-numeric member are skipped, as the loop above covers those.
  for (auto [smaller, larger] : schema.ordered) {
    if (doc.contains(smaller) && doc.contains(larger) && doc[smaller].is_number() && doc[larger].is_number() &&
        doc[smaller].get<double>() > doc[larger].get<double>()) {
      Fail(table, row, field, std::string(smaller) + " of " + schema.reader + " is above " + larger);
    }
  }
}

// Goes through the raw source instead of the loaded table, so that repeated keys and empty columns
// can be seen row by row. The parse needs no guard, because LoadTable has already parsed the same
// file successfully.
void ContentChecker::CheckLanguage() {
  for (const char* key : kCodeTextKeys) NeedText("Language", key, "Key", key);
  fs::path source = content_ / "tables" / "Language.json";
  std::string text;
  ReadFile(source, text);
  Json doc = Json::parse(text);
  std::set<std::string> seen;
  for (const Json& row : doc["Items"]) {
    std::string key = row.value("Key", "");
    if (key.empty()) {
      Fail("Language", "?", "Key", "a text without a key");
      continue;
    }
    // A repeated row is still checked for its own texts after this problem.
    if (!seen.insert(key).second) Fail("Language", key, "Key", "the key appears twice");
    std::set<int> english;
    bool englishOk = Placeholders(row.value("English", ""), english);
    for (const auto& column : GTableLanguage::Columns()) {
      std::string value = row.value(column.name, "");
      std::set<int> places;
      if (value.empty()) {
        Fail("Language", key, column.name, "no text");
      } else if (!Placeholders(value, places)) {
        // When the English text itself has a stray brace, its set is incomplete and the comparison
        // below is left out, so that one mistake does not show up against each translation.
        Fail("Language", key, column.name, "a stray brace: Format would show the text as written");
      } else if (englishOk && places != english) {
        // Sets are compared, so a translation may reorder or repeat placeholders. With "{0} of
        // {1}" in English, a text using only {0} is reported as "placeholders {0} differ from the
        // English {0}{1}".
        Fail("Language", key, column.name,
             "placeholders " + SetText(places) + " differ from the English " + SetText(english));
      }
    }
  }
}

namespace {

// Calls `found` with the JSON pointer and key of every label component carrying a language key.
void FindLabelKeys(const Json& node, const std::string& where,
                   const std::function<void(const std::string&, const std::string&)>& found) {
  if (node.is_object()) {
    if (node.value("type", "") == "ZKText") {
      if (auto key = node.find("_languageKey"); key != node.end() && key->is_string() && !key->get<std::string>().empty()) {
        found(where + "/_languageKey", key->get<std::string>());
      }
    }
    // The search goes on below a label too, since its children may hold further labels. The path
    // grows by member name or array index, as in "/root/children/0/_languageKey".
    for (const auto& [name, child] : node.items()) FindLabelKeys(child, where + "/" + name, found);
  } else if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i) FindLabelKeys(node[i], where + "/" + std::to_string(i), found);
  }
}

}  // namespace

// Labels in templates and scenes name language keys directly, outside the tables. The file's name
// stands in for the table and the JSON path for the field, with no row.
void ContentChecker::CheckContentTexts() {
  for (const char* folder : {"templates", "scenes"}) {
    const fs::path root = content_ / folder;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
      if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory iteration has no set order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::string text;
      ReadFile(file, text);
      Json doc = Json::parse(text, nullptr, false);
      if (doc.is_discarded()) continue;  // the engine's loaders report what does not parse
      const std::string name = std::string(folder) + "/" + fs::relative(file, root, ec).generic_string();
      FindLabelKeys(doc, "", [&](const std::string& where, const std::string& key) { NeedText(name, "", where, key); });
    }
  }
}

namespace {

// Compares an enumeration with its table both ways: each value but None needs a row, and None must
// not have one.
template <class E, class Table>
void CheckRowsForEveryValue(ContentChecker& c, const Table& table, const char* name) {
  for (const auto& [value, valueName] : EnumInfo<E>::entries) {
    if (value != E::None && !table.Contains(value)) {
      c.Fail(name, Id(value), "ID", "the game looks this value up; the table has no row");
    }
  }
  for (E id : table.Ids()) {
    // The reader already rejects numbers the enumeration does not list.
    if (id == E::None) c.Fail(name, Id(id), "ID", "not a value the game knows");
  }
}

}  // namespace

// Covers the tables whose identifiers are enumeration values. Those with plain integer
// identifiers, such as Monster or Level, have no list of values to compare with and get their own
// checks.
void ContentChecker::CheckEnumerationRows() {
  CheckRowsForEveryValue<AttributeID>(*this, attribute_, "Attribute");
  CheckRowsForEveryValue<AudioID>(*this, audioTable_, "Audio");
  CheckRowsForEveryValue<BeadID>(*this, bead_, "Bead");
  CheckRowsForEveryValue<BulletID>(*this, bullet_, "Bullet");
  CheckRowsForEveryValue<DropID>(*this, drop_, "Drop");
  CheckRowsForEveryValue<EffectID>(*this, effect_, "Effect");
  CheckRowsForEveryValue<EquipID>(*this, equip_, "Equip");
  CheckRowsForEveryValue<UnlockID>(*this, unlock_, "Unlock");
}

void ContentChecker::CheckAttributes() {
  for (AttributeID id : attribute_.Ids()) {
    const Attribute& a = attribute_.Info(id);
    auto rule = kAttributeRules.find(id);
    // The general rule comes first: an overlay that is neither Add nor Mul gives one problem, not
    // a second one from the attribute's own rule.
    if (a.Overlay != AttributeOverlay::Add && a.Overlay != AttributeOverlay::Mul) {
      Fail("Attribute", Id(id), "Overlay", "must be Add (1) or Mul (2)");
    } else if (rule != kAttributeRules.end() && (a.Overlay != rule->second.overlay || a.Default != rule->second.defaultValue)) {
      // Exact float comparison is sound here because the expected defaults, 0 and 1, have exact
      // representations. The cast to int prints them as "1" instead of "1.000000".
      Fail("Attribute", Id(id), "Overlay", std::string("must be ") + (rule->second.overlay == AttributeOverlay::Add ? "Add" : "Mul") +
                                               " with Default " + std::to_string(int(rule->second.defaultValue)) + ": " +
                                               rule->second.why);
    }
    NeedText("Attribute", Id(id), "Name", a.Name);
    NeedSprite("Attribute", Id(id), "Icon", a.Icon);
  }
}

void ContentChecker::CheckAudio() {
  for (AudioID id : audioTable_.Ids()) NeedAudio("Audio", Id(id), "Key", audioTable_.Key(id));
}

void ContentChecker::CheckBeadsAndEquipment() {
  for (BeadID id : bead_.Ids()) {
    const Bead& b = bead_.Info(id);
    NeedTemplate("Bead", Id(id), "Prefab", b.Prefab);
    NeedSprite("Bead", Id(id), "Icon", b.Icon);
    NeedText("Bead", Id(id), "Name", b.Name);
    NeedText("Bead", Id(id), "Describe", b.Describe);
    // An item without a schema has its Param text left unchecked.
    if (const ParamSchema* s = BeadSchema(static_cast<int>(id))) CheckParam("Bead", Id(id), "Param", b.Param, *s);
  }
  for (EquipID id : equip_.Ids()) {
    const Equip& e = equip_.Info(id);
    NeedTemplate("Equip", Id(id), "Prefab", e.Prefab);
    NeedSprite("Equip", Id(id), "Icon", e.Icon);
    NeedText("Equip", Id(id), "Name", e.Name);
    NeedText("Equip", Id(id), "Describe", e.Describe);
    if (const ParamSchema* s = EquipSchema(static_cast<int>(id))) CheckParam("Equip", Id(id), "Param", e.Param, *s);
  }
}

// Bullets and drops carry their identifier inside the template as well, so the two copies are
// compared. Effects and pets are checked only for a template that exists, and pets also for their
// texts.
void ContentChecker::CheckPrefabTables() {
  for (BulletID id : bullet_.Ids()) {
    NeedTemplate("Bullet", Id(id), "Prefab", bullet_.Info(id).Prefab);
    NeedTemplateId("Bullet", Id(id), bullet_.Info(id).Prefab, "BulletID", static_cast<int>(id), EnumName(id));
  }
  for (DropID id : drop_.Ids()) {
    NeedTemplate("Drop", Id(id), "Prefab", drop_.Info(id).Prefab);
    NeedTemplateId("Drop", Id(id), drop_.Info(id).Prefab, "DropID", static_cast<int>(id), EnumName(id));
  }
  for (EffectID id : effect_.Ids()) NeedTemplate("Effect", Id(id), "Prefab", effect_.Info(id).Prefab);
  for (int id : pet_.Ids()) {
    const Pet& p = pet_.Info(id);
    NeedTemplate("Pet", Id(id), "Prefab", p.Prefab);
    NeedText("Pet", Id(id), "Name", p.Name);
    NeedText("Pet", Id(id), "Describe", p.Describe);
  }
}

void ContentChecker::CheckMonsters() {
  for (int id : monster_.Ids()) {
    const Monster& m = monster_.Info(id);
    NeedTemplate("Monster", Id(id), "Prefab", m.Prefab);
    if (m.HP <= 0) Fail("Monster", Id(id), "HP", "must be above 0");
    if (m.Star < 0 || m.Star > m.StarMax) Fail("Monster", Id(id), "Star", "must be within 0..StarMax");
    // The schema depends on the monster's identifier, so two monsters sharing one parameter row
    // are each checked against their own schema.
    const ParamSchema* schema = MonsterSkillSchema(id);
    if (!schema) {
      Fail("Monster", Id(id), "ID", "no monster family serves this identifier");
      continue;
    }
    // Zero means no parameter row, which is fine only when the monster's skill reads no
    // parameters.
    if (m.SkillParam == 0) {
      if (!schema->fields.empty()) Fail("Monster", Id(id), "SkillParam", schema->reader + " reads parameters; name a row");
      continue;
    }
    if (!skillParam_.Contains(m.SkillParam)) {
      Fail("Monster", Id(id), "SkillParam", "no skill parameter row " + Id(m.SkillParam));
      continue;
    }
    // Problems inside the parameters are filed under the SkillParam row, where the text has to be
    // edited, not under the monster.
    CheckParam("SkillParam", Id(m.SkillParam), "Param", skillParam_.Param(m.SkillParam), *schema);
  }
}

void ContentChecker::CheckObstacles() {
  // These two rows are needed by number, whatever the levels refer to.
  for (int fixed : {GTableObstacle::FinalID, GTableObstacle::BoxID}) {
    if (!obstacle_.Contains(fixed)) Fail("Obstacle", Id(fixed), "ID", "the game looks this row up; the table has none");
  }
  for (int id : obstacle_.Ids()) {
    const Obstacle& o = obstacle_.Info(id);
    NeedTemplate("Obstacle", Id(id), "Prefab", o.Prefab);
    if (o.Star < 0 || o.Star > o.StarMax) Fail("Obstacle", Id(id), "Star", "must be within 0..StarMax");
  }
}

void ContentChecker::CheckRolesAndWeapons() {
  // None stands for an entry with no unlock condition and needs no row.
  auto unlockKnown = [&](UnlockID u) { return u == UnlockID::None || unlock_.Contains(u); };
  for (int id : role_.Ids()) {
    const Role& r = role_.Info(id);
    std::string row = Id(id);
    NeedTemplate("Role", row, "Prefab", r.Prefab);
    NeedSprite("Role", row, "Icon", r.Icon);
    NeedText("Role", row, "Name", r.Name);
    NeedText("Role", row, "Describe", r.Describe);
    if (!unlockKnown(r.UnlockID)) Fail("Role", row, "UnlockID", "no unlock " + Id(r.UnlockID));
    if (r.HP <= 0) Fail("Role", row, "HP", "must be above 0");
    if (r.Speed <= 0) Fail("Role", row, "Speed", "must be above 0");
    const ParamSchema* schema = RoleSkillSchema(id);
    if (!schema) {
      // Unlike a monster, a role has no exemption for a SkillParam of 0: once it has a schema, the
      // number must name an existing row.
      Fail("Role", row, "ID", "no role skill kind for this role (role n carries RoleSkill n, n = 1..4)");
    } else if (!skillParam_.Contains(r.SkillParam)) {
      Fail("Role", row, "SkillParam", "no skill parameter row " + Id(r.SkillParam));
    } else {
      CheckParam("SkillParam", Id(r.SkillParam), "Param", skillParam_.Param(r.SkillParam), *schema);
    }
  }
  for (int id : roleWeapon_.Ids()) {
    const RoleWeapon& w = roleWeapon_.Info(id);
    std::string row = Id(id);
    NeedTemplate("RoleWeapon", row, "Prefab", w.Prefab);
    NeedSprite("RoleWeapon", row, "Icon", w.Icon);
    NeedText("RoleWeapon", row, "Name", w.Name);
    NeedText("RoleWeapon", row, "Describe", w.Describe);
    if (!unlockKnown(w.UnlockID)) Fail("RoleWeapon", row, "UnlockID", "no unlock " + Id(w.UnlockID));
    if (w.ATK <= 0) Fail("RoleWeapon", row, "ATK", "must be above 0");
    if (w.Speed <= 0) Fail("RoleWeapon", row, "Speed", "must be above 0");
    if (w.SpeedUp <= 0) Fail("RoleWeapon", row, "SpeedUp", "must be above 0");
    if (w.UpTime <= 0) Fail("RoleWeapon", row, "UpTime", "must be above 0");
  }
}

// Besides the usual fields, this matches each unlock's description with the way it is shown: with
// the progress filled in as {0}, or as plain text for the entries in kUnformattedUnlocks.
void ContentChecker::CheckUnlocks() {
  for (UnlockID id : unlock_.Ids()) {
    const Unlock& u = unlock_.Info(id);
    std::string row = Id(id);
    if (u.Factor == UnlockFactor::None) {
      Fail("Unlock", row, "Factor", "not a measured quantity the game reports");
    }
    if (u.Value <= 0) Fail("Unlock", row, "Value", "must be above 0");
    NeedText("Unlock", row, "Name", u.Name);
    NeedText("Unlock", row, "Describe", u.Describe);
    NeedText("Unlock", row, "DescribeLate", u.DescribeLate);
    std::set<int> places;
    // Only the English text is examined, because CheckLanguage already holds the translations to
    // its placeholders. The result is ignored, as stray braces are reported there too.
    Placeholders(language_.Text(sw::SystemLanguage::English, u.Describe), places);
    if (kUnformattedUnlocks.count(id) && !places.empty()) {
      Fail("Unlock", row, "Describe", "is shown unformatted, so its text takes no placeholder");
    } else if (!kUnformattedUnlocks.count(id) && places != std::set<int>{0}) {
      // The set must be exactly {0}: a text with no placeholder fails, and so does one with {0}
      // and {1}.
      Fail("Unlock", row, "Describe", "its text takes the progress as {0}");
    }
  }
}

// Checks each level's own numbers, then the monsters and obstacles its lists name, and last that
// the level numbers have no gaps. It relies on the monster, obstacle and audio tables being
// loaded.
void ContentChecker::CheckLevels() {
  for (int id : level_.Ids()) {
    const Level& l = level_.Info(id);
    std::string row = Id(id);
    NeedTemplate("Level", row, "LevelNode", l.LevelNode);
    NeedTemplate("Level", row, "Map", l.Map);
    NeedText("Level", row, "Name", l.Name);
    if (l.BGM == AudioID::None || !audioTable_.Contains(l.BGM)) Fail("Level", row, "BGM", "no audio row " + Id(l.BGM));
    if (l.Wave < 0) Fail("Level", row, "Wave", "must not be negative");
    if (l.MonsterMin < 0 || l.MonsterMin > l.MonsterMax) {
      Fail("Level", row, "MonsterMin", "must be within 0..MonsterMax (" + Id(l.MonsterMax) + ")");
    }
    if (l.Monster.empty()) Fail("Level", row, "Monster", "a wave draws from this list; it is empty");
    if (l.Stone.empty()) Fail("Level", row, "Stone", "a wave draws one stone from this list; it is empty");
    if (l.RoadSign.size() > 2) Fail("Level", row, "RoadSign", "holds " + List(l.RoadSign) + "; there are two spots");
    // Flower and Bead follow the same rule: a chance within 0..1, and something to draw from when
    // that chance is above 0. An empty list with a chance of 0 is fine.
    for (auto [field, pro, list] : {std::tuple{"Flower", l.FlowerPro, &l.Flower}, std::tuple{"Bead", l.BeadPro, &l.Bead}}) {
      std::string proField = std::string(field) + "Pro";
      if (pro < 0 || pro > 1) Fail("Level", row, proField, "must be within 0..1");
      if (pro > 0 && list->empty()) Fail("Level", row, field, "is empty while " + proField + " is above 0");
    }
    auto monsters = [&](const char* field, const std::vector<int>& ids, bool bonus) {
      for (int m : ids) {
        if (!monster_.Contains(m)) Fail("Level", row, field, "no monster " + Id(m));
        // The bonus flag is true for the Flower and Bead lists, where these monsters belong, and
        // false for the ordinary list.
        if (!bonus && kBonusMonsters.count(m)) {
          Fail("Level", row, field, Id(m) + " is a bonus monster; it belongs in Flower or Bead");
        }
      }
    };
    monsters("Monster", l.Monster, false);
    monsters("Flower", l.Flower, true);
    monsters("Bead", l.Bead, true);
    for (auto [field, ids] : {std::pair{"Grass", &l.Grass}, std::pair{"Stone", &l.Stone}, std::pair{"RoadSign", &l.RoadSign}}) {
      for (int o : *ids) {
        if (!obstacle_.Contains(o)) Fail("Level", row, field, "no obstacle " + Id(o));
      }
    }
  }
  // With levels 1, 2 and 4 the highest is 4, so 3 is reported. An empty table gives a highest
  // level of 0 and skips this loop, hence the separate test after it.
  for (int lv = 1; lv <= level_.MaxLevel(); ++lv) {
    if (!level_.Contains(lv)) Fail("Level", Id(lv), "ID", "levels run from 1 to " + Id(level_.MaxLevel()) + "; this one is missing");
  }
  if (level_.MaxLevel() == 0) Fail("Level", "", "", "no levels");
}

namespace {

// Every bullet and every piece of equipment has its template: a missing one under these folders
// is excused only by an entry that names it, never by the folder.
constexpr const char* kStrictFolders[] = {"Prefab/Bullet/", "Prefab/Equip/"};

bool Covers(const ExpectedMissing& e, const std::string& kind, const std::string& name) {
  // rfind with position 0 can match only at the start, so it tests the prefix without searching
  // further.
  if (e.kind != kind || name.rfind(e.prefix, 0) != 0) return false;
  if (!e.names.empty()) {
    // Listed names are what follows the prefix: "Prefab/Pet/" with the name "A" covers
    // "Prefab/Pet/A" and nothing else.
    return std::find(e.names.begin(), e.names.end(), name.substr(e.prefix.size())) != e.names.end();
  }
  // From here the entry has no list. For sprites and audio the prefix is enough, and a template
  // whose full path equals the prefix counts as named, even in a strict folder.
  if (kind != "template" || name == e.prefix) return true;
  for (const char* folder : kStrictFolders) {
    // A broad prefix such as "Prefab/" thus covers a missing pet but not a missing bullet.
    if (name.rfind(folder, 0) == 0) return false;
  }
  return true;
}

}  // namespace

// Settles the references that the Need methods put aside: covered ones go to their entry for the
// report, the rest become problems. It has to come after all checks that add to missing_, or late
// references would go unjudged and entries could look out of date.
void ContentChecker::ResolveMissing() {
  for (ExpectedMissing& e : expected_) e.covered.clear();
  for (const auto& [kind, names] : missing_) {
    for (const auto& [name, place] : names) {
      ExpectedMissing* cover = nullptr;
      for (ExpectedMissing& e : expected_) {
        // The loop does not stop at a match, so when several entries cover a name, the last one in
        // the list takes it and the others do not count it.
        if (Covers(e, kind, name)) cover = &e;
      }
      if (cover) {
        cover->covered.push_back(name);
      } else {
        Fail(place.table, place.row, place.field, "no " + kind + " \"" + name + "\"");
      }
    }
  }
  // An exception that no longer excuses anything is a problem itself, which keeps the list from
  // hiding a later loss. An entry without names has to cover at least one reference; one with
  // names has to cover each of them.
  for (const ExpectedMissing& e : expected_) {
    if (e.names.empty()) {
      if (e.covered.empty()) {
        Fail("expected-missing", "", e.kind + " " + e.prefix, "nothing under it is missing any more; remove the entry");
      }
      continue;
    }
    for (const std::string& n : e.names) {
      // Covered names are stored in full, so the prefix is put back before comparing.
      if (std::find(e.covered.begin(), e.covered.end(), e.prefix + n) == e.covered.end()) {
        Fail("expected-missing", "", e.kind + " " + e.prefix + n, "it is no longer missing; remove it from the list");
      }
    }
  }
}

// Loads the game configuration through the engine, converts it as the game does, and then checks
// the actor layer mask. Each failed stage returns, as the next needs its result. The engine's
// layer names must be loaded already, which CheckScenes sees to.
void ContentChecker::CheckGameConfig(sw::Engine& engine) {
  const std::string file = "assets/" + sw::GGameConfig::ResourcePath() + ".json";
  std::optional<Json> doc;
  try {
    doc = engine.GetResources().LoadJson(sw::GGameConfig::ResourcePath());
  } catch (const std::exception& e) {
    Fail(file, "", "", e.what());
    return;
  }
  if (!doc) {
    Fail(file, "", "", "missing: the game would run with no languages, audio, atlas or actor layers");
    return;
  }
  sw::GGameConfig config;
  try {
    from_json(*doc, config);
  } catch (const std::exception& e) {
    Fail(file, "", "", e.what());
    return;
  }
  if (config.ActorLayer == 0) {
    Fail(file, "", "ActorLayer", "is empty: the actor registry's queries would find nothing");
  }
  for (int i = 0; i < sw::Layers::kCount; ++i) {
    // ActorLayer holds one bit per layer: a mask of 5 has bits 0 and 2 set, so layers 0 and 2 must
    // have names.
    if ((config.ActorLayer >> i & 1u) && engine.Layers().Name(i).empty()) {
      Fail(file, "", "ActorLayer", "holds layer " + std::to_string(i) + ", which config/layers.json does not name");
    }
  }
}

// Copies the sources into a temporary folder laid out as the engine expects and loads each scene
// there, so that the engine's own loaders judge the files. It uses none of the tables and can run
// before they are loaded.
void ContentChecker::CheckScenes() {
  const fs::path scenes = content_ / "scenes";
  // The engine reads the built layout: templates and data assets at the root, Scenes/, Config/.
  const fs::path root = fs::temp_directory_path() / ("spinward-contentcheck-scenes-" + std::to_string(::getpid()));
  // The process number in the name keeps simultaneous runs apart; clearing the folder first
  // removes what an interrupted run with the same number may have left.
  fs::remove_all(root);
  fs::create_directories(root);
  const auto copy = [&](const char* from, const fs::path& to) {
    if (fs::is_directory(content_ / from)) {
      fs::copy(content_ / from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
  };
  // Templates and assets share the root, and existing files are overwritten, so on the same path
  // the asset wins.
  copy("templates", root);
  copy("assets", root);
  copy("scenes", root / "Scenes");
  copy("config", root / "Config");

  std::vector<std::string> names;
  if (fs::is_directory(scenes)) {
    for (const auto& entry : fs::directory_iterator(scenes)) {
      if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
  }
  std::sort(names.begin(), names.end());
  {
    // The engine lives in its own block so that it is destroyed before the folder it reads from is
    // removed.
    sw::Engine engine(sw::EngineOptions{true, root});
    // Sprites and sounds are built later; only the scene files themselves are judged here.
    engine.GetResources().SetWarnOnMissing(false);
    try {
      // Layer names go in before CheckGameConfig, which compares the mask with them, and before
      // the scenes are loaded.
      if (auto layers = engine.GetResources().LoadJson("Config/layers")) engine.Layers().Load(*layers);
    } catch (const std::exception& e) {
      Fail("config/layers.json", "", "", e.what());
    }
    CheckGameConfig(engine);
    for (const std::string& name : names) {
      // Each scene has its own try block, so one that fails to load does not keep the others from
      // being checked.
      try {
        engine.Scenes().LoadNow(name, sw::LoadMode::Single);
      } catch (const std::exception& e) {
        Fail("scene " + name, "", "", e.what());
      }
    }
  }
  fs::remove_all(root);
}

// The order matters: the file sets come first because the later checks search them, then the
// tables, then the checks between them, and ResolveMissing last.
void ContentChecker::Run() {
  CollectContent();
  CheckScenes();
  bool ok = true;
  // The &= operator does not short-circuit, so the remaining tables are still read after a failure
  // and one run reports all the unreadable ones.
  ok &= LoadTable(attribute_, FieldNames<Attribute>());
  ok &= LoadTable(audioTable_, FieldNames<Audio>());
  ok &= LoadTable(language_, FieldNames<Language>());
  ok &= LoadTable(role_, FieldNames<Role>());
  ok &= LoadTable(roleWeapon_, FieldNames<RoleWeapon>());
  ok &= LoadTable(obstacle_, FieldNames<Obstacle>());
  ok &= LoadTable(monster_, FieldNames<Monster>());
  ok &= LoadTable(effect_, FieldNames<Effect>());
  ok &= LoadTable(drop_, FieldNames<Drop>());
  ok &= LoadTable(skillParam_, FieldNames<SkillParam>());
  ok &= LoadTable(bullet_, FieldNames<Bullet>());
  ok &= LoadTable(level_, FieldNames<Level>());
  ok &= LoadTable(equip_, FieldNames<Equip>());
  ok &= LoadTable(unlock_, FieldNames<Unlock>());
  ok &= LoadTable(bead_, FieldNames<Bead>());
  ok &= LoadTable(pet_, FieldNames<Pet>());
  // Cross-table checks need every table; a table the game cannot read is reported alone.
  if (!ok) return;
  CheckLanguage();
  CheckContentTexts();
  CheckEnumerationRows();
  CheckAttributes();
  CheckAudio();
  CheckBeadsAndEquipment();
  CheckPrefabTables();
  CheckMonsters();
  CheckObstacles();
  CheckRolesAndWeapons();
  CheckUnlocks();
  CheckLevels();
  ResolveMissing();
}

// Lists the problems first, then the missing files that an entry covers, with the reason they are
// tolerated. The second part is for information and adds nothing to the problems.
std::string ContentChecker::Report() const {
  std::ostringstream out;
  for (const Problem& p : problems_) out << "  " << p.Text() << "\n";
  bool header = false;
  for (const ExpectedMissing& e : expected_) {
    // The heading is printed just before the first entry that covers something, so it does not
    // appear when there is none.
    if (e.covered.empty()) continue;
    if (!header) out << "still missing, as expected:\n";
    header = true;
    out << "  " << e.covered.size() << " " << e.kind << (e.covered.size() == 1 ? "" : "s") << " \"" << e.prefix
        << "...\" until " << e.until << ":";
    for (const std::string& name : e.covered) out << " " << name;
    out << "\n";
  }
  return out.str();
}

}  // namespace contentcheck
