/*
 * Loads the translated texts and finds them by language and key. Each row is split into one map
 * entry per column, so a lookup needs no row. InitData fills the map through AddText, which also
 * accepts single texts later, and Text reads from it.
 */
#include "tables/GTableLanguage.h"

#include <unordered_set>

namespace GTable {

void Language::Visit(GTableFieldVisitor& v) {
  v.Field("Key", Key);
  v.Field("ChineseSimplified", ChineseSimplified);
  v.Field("English", English);
  v.Field("Russian", Russian);
  v.Field("Spanish", Spanish);
  v.Field("Portuguese", Portuguese);
  v.Field("German", German);
  v.Field("Japanese", Japanese);
  v.Field("French", French);
  v.Field("Korean", Korean);
}

const std::vector<GTableLanguage::Column>& GTableLanguage::Columns() {
  using L = sw::SystemLanguage;
  // A new language needs an entry here and a field in Visit; without the entry its text is read
  // but never stored.
  static const std::vector<Column> columns = {
      {L::ChineseSimplified, &Language::ChineseSimplified, "ChineseSimplified"},
      {L::English, &Language::English, "English"},
      {L::Russian, &Language::Russian, "Russian"},
      {L::Spanish, &Language::Spanish, "Spanish"},
      {L::Portuguese, &Language::Portuguese, "Portuguese"},
      {L::German, &Language::German, "German"},
      {L::Japanese, &Language::Japanese, "Japanese"},
      {L::French, &Language::French, "French"},
      {L::Korean, &Language::Korean, "Korean"},
  };
  return columns;
}

void GTableLanguage::InitData(const std::string& _data) {
  TableLanguage table{ReadItems<Language>(_data, TableKey())};
  // Parsed into a local first, so the old texts stay until ReadItems has returned.
  _dic_languages.clear();
  _keys.clear();
  std::unordered_set<std::string> seen;
  for (const Language& row : table.Items) {
    for (const Column& c : Columns()) AddText(c.language, row.Key, row.*(c.text));
    // A repeated key keeps its first position here, while its later texts replace the earlier
    // ones.
    if (seen.insert(row.Key).second) _keys.push_back(row.Key);
  }
}

const std::string& GTableLanguage::Text(sw::SystemLanguage lan, std::string_view key) const {
  static const std::string empty;
  auto it = _dic_languages.find(LanguageKey{lan, std::string(key)});
  return it == _dic_languages.end() ? empty : it->second;
}

void GTableLanguage::AddText(sw::SystemLanguage lan, std::string_view key, std::string_view text) {
  std::string value;
  value.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The length test lets a lone backslash at the end be copied as it is.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      value += '\n';
      ++i;
    } else {
      value += text[i];
    }
  }
  // Does not touch _keys, so a key added only through AddText is not counted by KeyCount.
  _dic_languages.insert_or_assign(LanguageKey{lan, std::string(key)}, std::move(value));
}

}  // namespace GTable
