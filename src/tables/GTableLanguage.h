#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/device/Device.h"
#include "tables/GTableBase.h"

namespace GTable {

// One player-visible text in the nine languages.
struct Language {
  std::string Key;
  std::string ChineseSimplified, English, Russian, Spanish, Portuguese, German, Japanese, French, Korean;
  void Visit(GTableFieldVisitor& v);
};

struct TableLanguage {
  std::vector<Language> Items;
};

// The pair a text is found by.
struct LanguageKey {
  sw::SystemLanguage Language = sw::SystemLanguage::English;
  std::string Key;
  bool operator==(const LanguageKey&) const = default;
};

struct LanguageKeyHash {
  size_t operator()(const LanguageKey& k) const {
    return std::hash<std::string>()(k.Key) * 31 + static_cast<size_t>(k.Language);
  }
};

class GTableLanguage : public GTableBase {
 public:
  // The language of each column, as the platform numbers languages.
  struct Column {
    sw::SystemLanguage language;
    std::string Language::*text;
    const char* name;
  };
  static const std::vector<Column>& Columns();

  std::string TableKey() const override { return "Language"; }
  void InitData(const std::string& _data) override;

  // The text, or the empty string when the pair is absent (a language without a column too).
  const std::string& Text(sw::SystemLanguage lan, std::string_view key) const;
  // Adds or replaces a text; each backslash followed by 'n' becomes a line break.
  void AddText(sw::SystemLanguage lan, std::string_view key, std::string_view text);
  size_t KeyCount() const { return _keys.size(); }
  std::string MissingRows() const override { return _keys.empty() ? "holds no rows" : std::string(); }
  const std::vector<std::string>& Keys() const { return _keys; }

 private:
  std::unordered_map<LanguageKey, std::string, LanguageKeyHash> _dic_languages;
  std::vector<std::string> _keys;  // in file order, once each
};

}  // namespace GTable
