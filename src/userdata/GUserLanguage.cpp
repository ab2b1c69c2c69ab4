/*
 * Picks the language of the run and looks up texts in it. InitData derives it from the device
 * through ChooseLanguage, and Text passes it to the language table on every call, so a switch
 * takes effect at the next lookup.
 */
#include "userdata/GUserLanguage.h"

#include "platform/scene/Engine.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GGameConfig.h"
#include "shell/ZKPrefsX.h"
#include "tables/GTableData.h"

void GUserLanguage::InitData() {
  InitLanguage();
  IsInit = true;
}

sw::SystemLanguage GUserLanguage::ChooseLanguage(sw::SystemLanguage device) {
  using L = sw::SystemLanguage;
  L mapped = device;
  if (device == L::Chinese || device == L::ChineseSimplified || device == L::ChineseTraditional) {
    mapped = L::ChineseSimplified;
  }
  // A Chinese device thus gets ChineseSimplified if the game offers it, and English if not.
  return sw::GGameConfig::Instance().HasLanguage(mapped) ? mapped : L::English;
}

void GUserLanguage::InitLanguage() { _appLanguage = ChooseLanguage(sw::Engine::Get().Device().Language()); }

const std::string& GUserLanguage::Text(std::string_view key) const {
  return GTableData::Instance()->DLanguage().Text(_appLanguage, key);
}

void GUserLanguage::TestSetLanguage(sw::SystemLanguage lan) {
  // Set directly, without the HasLanguage test of ChooseLanguage, and before the event so that
  // listeners already read the new language.
  _appLanguage = lan;
  ZKPrefsX::SetInt("TEST_LANGUAGE", static_cast<int>(lan));
  // Labels showing a language key read it again.
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::LANGUAGE_CHANGE);
}
