/*
 * Stretches the finish line over the corridor once, then waits for the role to touch it. The touch
 * is first offered to the RoleManager, which may refuse it; once accepted, the line latches,
 * announces the finish, records the pass, and asks for the main scene, the win sound and an
 * advertisement.
 */
#include "level/FinalCon.h"

#include <cmath>

#include "actor/ActorManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleManager.h"
#include "services/PXSDK.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GGameConfig.h"
#include "shell/GSceneKey.h"
#include "shell/GSceneManager.h"
#include "userdata/GUserData.h"

namespace sw {

void FinalCon::Reflect(TypeBuilder<FinalCon>& t) {
  ActorBase::Reflect(t);
  t.Field("_box", &FinalCon::_box).Field("_renderer", &FinalCon::_renderer);
}

void FinalCon::SetPositionY(float y) { SetPosition(Vec3(GetPosition().x, y, 0)); }

void FinalCon::OnEnable() {
  // Enabling the line again leaves its sizes as they are.
  if (_sized) return;
  _sized = true;
  const GGameConfig& config = GGameConfig::Instance();
  // Adds distances from x = 0, so edges at -4 and 4 give a width of 8.
  const float width = std::abs(config.WallLeft) + std::abs(config.WallRight);
  BoxCollider* box = _box ? _box.Get() : Object().GetComponent<BoxCollider>();
  if (box) box->SetSize({width, box->Size().y});
  if (SpriteRenderer* look = _renderer.Get()) look->size.x = width;
}

void FinalCon::OnTriggerEnter(const ContactEvent& ev) {
  if (_isPass) return;
  ActorManager* registry = ActorManager::Existing();
  ActorBase* actor = registry ? registry->GetActor(ev.objectId) : nullptr;
  if (!actor || actor->ActorType != Type::Role) return;
  // One outcome per battle: a dead role, or a battle already ended, passes nothing.
  if (RoleManager* roles = RoleManager::Instance(); roles && !roles->MarkBattlePassed()) return;
  // Latched only after the battle accepted the pass, so a refused touch leaves IsPass false.
  // Without a RoleManager the touch counts as accepted.
  _isPass = true;
  GEventManager::Instance().PostEvent(GEventKey::BATTLE_FINISH);
  GUserData* data = GUserData::Running();
  // A missing service skips only its own step; the others still run.
  if (data) data->DBattle().LevelPass();
  if (GSceneManager* scenes = GSceneManager::Instance()) scenes->LoadSceneAsync(GSceneKey::MainScene, false);
  if (data) data->DAudio().PlaySound(GTable::AudioID::Win);
  if (PXSDK* sdk = PXSDK::Existing()) sdk->ADS.ShowInterstitialAd(1.0f);
}

SW_REGISTER_COMPONENT(FinalCon);

}  // namespace sw
