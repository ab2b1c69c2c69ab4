#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "tables/GTableEnums.h"

namespace GTable {

// Walks the fields of a record by name. Readers fill the fields from JSON, other visitors list
// or write them. Enumerations travel as their integer values with the names of their values.
class GTableFieldVisitor {
 public:
  virtual ~GTableFieldVisitor() = default;
  virtual void Field(const char* name, int& value) = 0;
  virtual void Field(const char* name, float& value) = 0;
  virtual void Field(const char* name, bool& value) = 0;
  virtual void Field(const char* name, std::string& value) = 0;
  virtual void Field(const char* name, std::vector<int>& value) = 0;
  virtual void Field(const char* name, std::vector<float>& value) = 0;

  // A reader accepts one of `names` or the number of one; the default treats it as an integer.
  virtual void EnumField(const char* name, int& value, sw::EnumNames /*names*/) { Field(name, value); }

  template <class E>
    requires std::is_enum_v<E>
  void Field(const char* name, E& value) {
    int raw = static_cast<int>(value);
    EnumField(name, raw, sw::EnumNamesOf<E>());
    value = static_cast<E>(raw);
  }
};

// Reads every object of the "Items" array of a table's JSON into `row`, in file order. A field
// absent from an object keeps its default; a field of the wrong kind, malformed JSON or a
// missing "Items" array throws sw::ContentError naming "Table/<key>", the JSON pointer of the
// place ("/Items/3/HP") and what was expected. Unknown members are ignored. A packed table
// names its table in "Table"; a document naming another table (two files swapped) is rejected,
// one without the member (packed before tables carried names) is read as it is.
void ForEachItem(std::string_view json, const std::string& tableKey,
                 const std::function<void(GTableFieldVisitor&)>& row);

// Reads one JSON object (a parameter text of a string column) the same way; `where` names the
// place for errors ("Table/Equip/Items/4/Param").
void ReadObject(std::string_view json, const std::string& where, const std::function<void(GTableFieldVisitor&)>& fields);

template <class R>
std::vector<R> ReadItems(std::string_view json, const std::string& tableKey) {
  std::vector<R> items;
  ForEachItem(json, tableKey, [&](GTableFieldVisitor& v) { items.emplace_back().Visit(v); });
  return items;
}

// A parameter text parsed into the reading class's record (one with a Visit member).
template <class R>
R ParseParam(std::string_view text, const std::string& where) {
  R record{};
  ReadObject(text, where, [&](GTableFieldVisitor& v) { record.Visit(v); });
  return record;
}

// A lookup of an identifier the table does not hold: a fault of the data.
class GTableMissingRow : public std::out_of_range {
 public:
  GTableMissingRow(std::string_view tableKey, const std::string& id)
      : std::out_of_range(std::string(tableKey) + ": no row " + id) {}
};

// Base of every table: its key (the resource name) and the loading of its decoded JSON.
class GTableBase {
 public:
  virtual ~GTableBase() = default;
  virtual std::string TableKey() const = 0;
  virtual void InitData(const std::string& _data) = 0;
  // What the game asks of the table that its data lacks ("holds no rows", "no row 1 ..."); the
  // store rejects the package then. Empty when the table serves the game.
  virtual std::string MissingRows() const { return {}; }
  // The names an identifier may be written with; empty when identifiers are plain numbers.
  virtual sw::EnumNames IdNames() const { return {}; }
};

// The common table shape: `_dic_data` from identifier to record, filled in file order so a
// later record with an identifier replaces the earlier one (keeping its place in map order).
template <class R, class Id = int>
class GTableRows : public GTableBase {
 public:
  using Record = R;

  void InitData(const std::string& _data) override {
    std::vector<R> items = ReadItems<R>(_data, TableKey());
    _dic_data.clear();
    _order.clear();
    for (const R& r : items) {
      if (!Accept(r)) continue;
      auto [it, fresh] = _dic_data.insert_or_assign(r.ID, r);
      if (fresh) _order.push_back(r.ID);
    }
    OnLoaded(items);
  }

  sw::EnumNames IdNames() const override {
    if constexpr (sw::NamedEnum<Id>) return sw::EnumNamesOf<Id>();
    return {};
  }

  // The record of `id`; throws GTableMissingRow when the table has none.
  const R& Info(Id id) const {
    auto it = _dic_data.find(id);
    if (it == _dic_data.end()) throw GTableMissingRow(TableKey(), std::to_string(static_cast<long long>(id)));
    return it->second;
  }
  bool Contains(Id id) const { return _dic_data.count(id) != 0; }

  // A table of no rows serves no lookup; a table keyed by an enumeration is asked for every
  // value of it, and some tables for fixed rows (RequiredIds).
  std::string MissingRows() const override {
    if (_order.empty()) return "holds no rows";
    if constexpr (std::is_enum_v<Id>) {
      for (const auto& [value, name] : sw::EnumInfo<Id>::entries) {
        if (static_cast<int>(value) != 0 && !Contains(value)) {
          return "no row " + std::to_string(static_cast<int>(value)) + " (" + std::string(name) +
                 "), which the game looks up";
        }
      }
    }
    for (Id id : RequiredIds()) {
      if (!Contains(id)) {
        return "no row " + std::to_string(static_cast<long long>(id)) + ", which the game looks up";
      }
    }
    return {};
  }
  size_t Count() const { return _order.size(); }
  // The identifiers in map order: first appearance in the file.
  const std::vector<Id>& Ids() const { return _order; }

 protected:
  // Rows the game asks for by a fixed identifier.
  virtual std::vector<Id> RequiredIds() const { return {}; }
  // Records a table drops while loading.
  virtual bool Accept(const R&) const { return true; }
  // Builds further lookups from the records in file order, duplicates included.
  virtual void OnLoaded(const std::vector<R>& /*items*/) {}
  // Whether `index` in `items` is the record that won for its identifier.
  static bool IsLastOf(const std::vector<R>& items, size_t index) {
    for (size_t k = index + 1; k < items.size(); ++k) {
      if (items[k].ID == items[index].ID) return false;
    }
    return true;
  }

  std::unordered_map<Id, R> _dic_data;
  std::vector<Id> _order;
};

}  // namespace GTable
