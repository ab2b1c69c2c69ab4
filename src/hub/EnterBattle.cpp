/*
 * Turns a hub building into the way into battle and keeps its label in the player's language.
 * OnStart launches ShowName, which waits for the player data, fills the label and then subscribes
 * to language changes; both routes end in UpdateName, which sets the string that LabelText builds
 * afresh. DoRoleIn stands apart from this and needs the player data just for the sound.
 */
#include "hub/EnterBattle.h"

#include "platform/core/Reflect.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GSceneKey.h"
#include "shell/GSceneManager.h"
#include "shell/ZKString.h"
#include "tables/GTableData.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(EnterBattle);

void EnterBattle::Reflect(sw::TypeBuilder<EnterBattle>& t) { t.Field("_textName", &EnterBattle::_textName); }

void EnterBattle::OnStart() { StartRoutine(ShowName()); }

sw::Routine EnterBattle::ShowName() {
  co_await sw::WaitUntil{[] {
    GUserData* data = GUserData::Running();
    return data && data->IsInit();
  }};
  UpdateName();
  // The flag outlives the routine, so running it again refreshes the label without adding a second
  // subscription.
  if (!_listening) {
    _listening = true;
    sw::GEventManager::Instance().AddAction(sw::GEventKey::LANGUAGE_CHANGE,
                                            sw::ZKAction(this, &EnterBattle::OnLanguageChange));
  }
}

void EnterBattle::OnLanguageChange(const sw::ZKEventArg&) { UpdateName(); }

std::string EnterBattle::LabelText() {
  GUserData* data = GUserData::Running();
  GTableData* tables = GTableData::Instance();
  // Data or tables that are not ready give an empty label rather than a half-filled one.
  if (!data || !data->IsInit() || !tables || !tables->IsInit()) return {};
  const GUserLanguage& language = data->DLanguage();
  // A key without text shows itself, as every label does.
  auto text = [&language](const std::string& key) {
    const std::string& found = language.Text(key);
    return found.empty() ? key : found;
  };
  const int level = data->DBattle().Level();
  // A level without a row gives an empty name, so the result is the "enter" text and a trailing
  // space.
  const std::string name = tables->DLevel().Contains(level) ? text(tables->DLevel().LevelName(level)) : std::string();
  return ZKString::Format("{0} {1}", text("enter"), name);
}

void EnterBattle::UpdateName() {
  if (ZKText* label = _textName.Get()) label->SetText(LabelText());
}

void EnterBattle::DoRoleIn() {
  sw::GSceneManager* scenes = sw::GSceneManager::Instance();
  // Tested before the event is posted, so an entry during a load does not reach the listeners.
  if (!scenes || scenes->IsInLoad()) return;
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::BATTLE_ENTER);
  scenes->LoadSceneAsync(sw::GSceneKey::BattleScene, false);
  if (GUserData* data = GUserData::Running(); data && data->IsInit()) {
    data->DAudio().PlaySound(GTable::AudioID::EnterBattle);
  }
}
