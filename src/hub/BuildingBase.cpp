/*
 * Turns raw trigger contacts into role visits. When the role's body enters, its collider id is
 * stored, the BuildManager is told and DoRoleIn runs; the exit of that same collider, or hiding
 * through SetShow, ends the visit in Leave, which normally calls DoRoleOut. The stored id is the
 * only record of a visit, with 0 meaning outside.
 */
#include "hub/BuildingBase.h"

#include "actor/ActorBase.h"
#include "actor/ActorCollider.h"
#include "actor/ActorManager.h"
#include "hub/BuildManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableEnums.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(BuildingBase);

namespace {

// The role's body is the collider its registered actor was built on: the registry knows the
// actor under that collider's object, and the actor's collider component names the collider.
bool IsRoleBody(const sw::ContactEvent& contact) {
  sw::ActorManager* registry = sw::ActorManager::Existing();
  if (!registry || !contact.collider) return false;
  sw::ActorBase* actor = registry->GetActor(contact.objectId);
  if (!actor || actor->ActorType != sw::ActorBase::Type::Role) return false;
  const sw::Collider* body = actor->ActorCollider ? actor->ActorCollider->Collider() : nullptr;
  // An actor that names no collider is matched by its object instead.
  return body ? body == contact.collider : contact.object == &actor->Object();
}

}  // namespace

void BuildingBase::Reflect(sw::TypeBuilder<BuildingBase>&) {}

void BuildingBase::SetShow(bool show) {
  // The leave has to come before the switch-off: OnDisable clears the id without calling
  // DoRoleOut, which would leave a panel open.
  if (!show && IsRoleIn()) Leave();
  Object().SetActive(show);
}

bool BuildingBase::IsLeaveDropped() const {
  if (sw::ActorManager::IsDestroy()) return true;
  const sw::Scene* scene = Object().OwnerScene();
  // An object without an owner scene does not count as unloading, so its leave still goes through.
  return scene && (!scene->IsLoaded() || scene->IsUnloading());
}

void BuildingBase::Leave() {
  // Cleared before DoRoleOut, so a SetShow(false) made from that hook does not start a second
  // leave. The id and the manager's entry go even when the leave is dropped; only the hook is held
  // back.
  _roleColliderId = 0;
  if (BuildManager* manager = BuildManager::Instance()) manager->RoleOut(this);
  if (IsLeaveDropped()) return;
  DoRoleOut();
}

void BuildingBase::PlayOpenSound() {
  // Stays silent until the player data is ready.
  if (GUserData* data = GUserData::Running(); data && data->IsInit()) data->DAudio().PlaySound(GTable::AudioID::UIOpen);
}

void BuildingBase::OnCreate() {
  sw::ActorBase* actor = Object().GetComponent<sw::ActorBase>();
  if (!actor || actor->ActorType != sw::ActorBase::Type::Building) {
    sw::Log::Warning("building '" + Object().Name() +
                     "' needs an ActorBase of type Building on its object, so the role's contacts know it for one");
  }
  const sw::Collider* trigger = Object().GetComponent<sw::Collider>();
  if (!trigger || !trigger->IsTrigger()) {
    sw::Log::Warning("building '" + Object().Name() + "' has no trigger collider on its object: the role never enters it");
  }
}

void BuildingBase::OnDisable() {
  if (_roleColliderId == 0) return;
  _roleColliderId = 0;
  if (BuildManager* manager = BuildManager::Instance()) manager->RoleOut(this);
}

void BuildingBase::OnTriggerEnter(const sw::ContactEvent& contact) {
  // Further enters during a visit are ignored, so DoRoleIn runs once per visit.
  if (_roleColliderId != 0 || !IsRoleBody(contact)) return;
  _roleColliderId = contact.colliderId;
  if (BuildManager* manager = BuildManager::Instance()) manager->RoleIn(this);
  DoRoleIn();
}

void BuildingBase::OnTriggerExit(const sw::ContactEvent& contact) {
  // Only the collider that began the visit can end it: if 7 entered, an exit by 9 changes nothing.
  if (_roleColliderId == 0 || contact.colliderId != _roleColliderId) return;
  Leave();
}
